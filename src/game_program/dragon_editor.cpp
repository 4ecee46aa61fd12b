#include "game_program/dragon_editor.h"

#include <array>
#include <optional>
#include <span>

#include "console/colour_text.h"
#include "fields/editor_frame.h"
#include "game_program/patch_fields.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 15;
constexpr SaveQuestion kSaveQuestion{18, 3};
constexpr std::string_view kQuitLine = "  `2(`5Q`2)uit & Save";

FieldRow TextRow(Key key, std::string_view label, std::string_view name, int row = 0) {
  return {key, label, PatchFieldOf(ProgramEditor::kDragon, name), &field_rules::kCountedText, AnswerFrom::kField, 0,
          row};
}

FieldRow NumberRow(Key key, std::string_view label, std::string_view name) {
  return {key, label, PatchFieldOf(ProgramEditor::kDragon, name), &kPlainNumber16, AnswerFrom::kKeptEntry, 0};
}

// In the order they are drawn and written.
const std::array<FieldRow, 7>& DragonRows() {
  static const std::array<FieldRow, 7> rows = {{
      TextRow('E', "  `2(`5E`2)ncounter : ", "Encounter", 6),
      TextRow('A', "  `2(`5A`2)pproach  : ", "Approach"),
      TextRow('N', "  `2(`5N`2)ame      : ", "Name"),
      TextRow('W', "  `2(`5W`2)eapon    : ", "Weapon"),
      TextRow('D', "  `2(`5D`2)eath     : ", "Death"),
      NumberRow('S', "  `2(`5S`2)trength  : ;", "Strength"),
      NumberRow('H', "  `2(`5H`2)p        : ;", "Hp"),
  }};
  return rows;
}

// Strength and Hp each have an entry of their own; the texts start from
// themselves.
std::span<std::string> KeptEntryOf(DragonEditorMemory& memory, Key key) {
  if (key == 'S') return std::span(&memory.strengthEntry, 1);
  if (key == 'H') return std::span(&memory.hpEntry, 1);
  return {};
}

void DrawDragonScreen(Screen& screen, ByteView image) {
  DrawEditorFrame(screen, kSecondRuleRow);
  DrawFieldRows(screen, DragonRows(), image, ValueEnd::kAsRendered);
  RenderColourText(screen, kQuitLine);
}

}  // namespace

void DragonEditor(Console& console, FileSlot& programFile, DragonEditorMemory& memory) {
  std::optional<ProgramImage> image = ReadProgramImage(programFile);
  if (!image) return;
  while (true) {
    DrawDragonScreen(console.screen, *image);
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (key == 'Q') {
      SaveProgramFields(console, programFile, kSaveQuestion, *image, DragonRows());
      return;
    }
    if (const FieldRow* row = FindFieldRow(DragonRows(), key)) {
      ChangeField(console, *row, *image, KeptEntryOf(memory, key));
    }
  }
}

}  // namespace vyk

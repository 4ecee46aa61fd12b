/*
 * Shows the dragon's fields on one screen and changes the one whose key is pressed, until Q. Edits
 * touch only the image in memory; `loaded` stays as read, and the difference between the two is
 * what V lists and the save writes. The screen is drawn again on every pass, so an unknown key
 * does no more than that.
 */
#include "game_program/dragon_editor.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "console/colour_text.h"
#include "editing/editor_frame.h"
#include "editing/editor_table_load.h"
#include "game_program/patch_fields.h"
#include "game_program/program_texts.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 15;
constexpr SaveQuestion kSaveQuestion{18, 3};
constexpr std::string_view kQuitLine = "  `2(`5Q`2)uit & Save";

// In the order they are drawn and written.
std::span<const FieldRow> DragonRows() {
  // Static, so that the returned span stays valid after the call.
  static const std::vector<FieldRow> rows = ScreenRowsOfPage(TextPartOf(ProgramEditor::kDragon).fields, 0);
  return rows;
}

// Strength and Hp each have an entry of their own; the texts start from
// themselves.
std::span<std::string> KeptEntryOf(DragonEditorMemory& memory, Key key) {
  if (key == 'S') return std::span(&memory.strengthEntry, 1);
  if (key == 'H') return std::span(&memory.hpEntry, 1);
  // For other keys there is no kept entry to pass on.
  return {};
}

void DrawDragonScreen(Screen& screen, ByteView image) {
  DrawEditorFrame(screen, kSecondRuleRow);
  DrawFieldRows(screen, DragonRows(), image, ValueEnd::kAsRendered);
  RenderColourText(screen, kQuitLine);
}

}  // namespace

void DragonEditor(Console& console, FileSlot& programFile, DragonEditorMemory& memory) {
  Result<ProgramImage> image = LoadForEditor(console, programFile, ReadProgramImage);
  if (!image) return;
  const ProgramImage loaded = *image;
  // The lambda reads `loaded` and the image by reference, so both must outlive this object;
  // declaring it after them ensures that.
  const OpenVisit visit([&] { return UnsavedTextsOf(ProgramEditor::kDragon, loaded, *image); });
  while (true) {
    DrawDragonScreen(console.screen, *image);
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (key == 'Q') {
      SaveProgramFields(console, ProgramEditor::kDragon, programFile, kSaveQuestion, loaded, *image, DragonRows());
      return;
    }
    if (key == 'V') {
      ShowUnsavedChanges(console, UnsavedTextsOf(ProgramEditor::kDragon, loaded, *image));
    } else if (const FieldRow* row = FindFieldRow(DragonRows(), key)) {
      ChangeField(console, *row, *image, KeptEntryOf(memory, key));
    }
  }
}

}  // namespace vyk

#include "game_program/disease_editor.h"

#include <array>
#include <optional>
#include <span>

#include "console/colour_text.h"
#include "console/colours.h"
#include "fields/editor_frame.h"
#include "game_program/patch_fields.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 15;
constexpr int kLabelColumn = 3;
constexpr SaveQuestion kSaveQuestion{18, 3};
constexpr int kPageCount = 3;

FieldRow DiseaseRow(Key key, std::string_view label, std::string_view name, int row) {
  return {key, label, PatchFieldOf(ProgramEditor::kDisease, name), &field_rules::kFixedText, AnswerFrom::kSharedEntry,
          0, row};
}

// Page by page, in the order the texts are read and written.
const std::array<FieldRow, 13>& DiseaseRows() {
  static const std::array<FieldRow, 13> rows = {{
      DiseaseRow('1', "`2(`51`2) Disease: ", "Disease 1", 6),
      DiseaseRow('2', "`2(`52`2) Disease: ", "Disease 2", 7),
      DiseaseRow('3', "`2(`53`2) Disease: ", "Disease 3", 8),
      DiseaseRow('4', "`2(`54`2) Disease: ", "Disease 4", 9),
      DiseaseRow('5', "`2(`55`2) Disease: ", "Disease 5", 10),
      DiseaseRow('1', "`2(`51`2) Sick   : ", "Sick", 6),
      DiseaseRow('2', "`2(`52`2) Headto : ", "Headto", 7),
      DiseaseRow('3', "`2(`53`2) Header1: ", "Header1", 8),
      DiseaseRow('4', "`2(`54`2) Header2: ", "Header2", 9),
      DiseaseRow('1', "`2(`51`2) Woah   : ", "Woah", 6),
      DiseaseRow('2', "`2(`52`2) Last1  : ", "Last1", 7),
      DiseaseRow('3', "`2(`53`2) Last2  : ", "Last2", 8),
      DiseaseRow('4', "`2(`54`2) Last3  : ", "Last3", 9),
  }};
  return rows;
}

std::span<const FieldRow> PageRows(int page) {
  constexpr std::array<std::size_t, kPageCount + 1> kFirstRow = {0, 5, 9, 13};
  const auto index = static_cast<std::size_t>(page - 1);
  return std::span(DiseaseRows()).subspan(kFirstRow[index], kFirstRow[index + 1] - kFirstRow[index]);
}

int ValidPage(int page) { return page >= 1 && page <= kPageCount ? page : 1; }

void DrawDiseaseScreen(Screen& screen, int page, ByteView image) {
  DrawEditorFrame(screen, kSecondRuleRow);
  screen.SetColour(kGreen);
  for (const FieldRow& row : PageRows(page)) DrawFieldRowAt(screen, row, kLabelColumn, image);
  screen.MoveTo(12, kLabelColumn);
  RenderColourText(screen, "                  `2(`5[`2)Previous                   `2(`5]`2)Next");
  screen.MoveTo(13, kLabelColumn);
  RenderColourText(screen, "                                `2(`5Q`2)uit & Save      ");
  screen.MoveTo(6, 16);
}

}  // namespace

void DiseaseEditor(Console& console, FileSlot& programFile, DiseaseEditorMemory& memory) {
  std::optional<ProgramImage> image = ReadProgramImage(programFile);
  if (!image) return;
  memory.page = ValidPage(memory.page);
  DrawDiseaseScreen(console.screen, memory.page, *image);
  while (true) {
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (key == 'Q') {
      SaveProgramFields(console, programFile, kSaveQuestion, *image, DiseaseRows());
      return;
    }
    if (key == ']') {
      memory.page = memory.page % kPageCount + 1;
    } else if (key == '[') {
      memory.page = (memory.page + kPageCount - 2) % kPageCount + 1;
    } else if (key >= '1' && key <= '5') {
      // Key 5 exists on the first page only; elsewhere it just draws again.
      if (const FieldRow* row = FindFieldRow(PageRows(memory.page), key)) {
        ChangeField(console, *row, *image, std::span(&memory.entry, 1));
      }
    } else {
      continue;
    }
    DrawDiseaseScreen(console.screen, memory.page, *image);
  }
}

}  // namespace vyk

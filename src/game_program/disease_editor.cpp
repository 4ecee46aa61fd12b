/*
 * Lets the user change the disease texts one page at a time. Edits go into the image in memory and
 * stay there while pages are turned; `loaded` keeps the bytes as read, for the V list and for
 * finding what a save must write. The page and the kept entry live in the caller's memory, so they
 * outlast the visit. A key that means nothing here leaves the screen as it is.
 */
#include "game_program/disease_editor.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "console/colour_text.h"
#include "console/colours.h"
#include "editing/editor_frame.h"
#include "editing/editor_table_load.h"
#include "game_program/patch_fields.h"
#include "game_program/program_texts.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 15;
constexpr int kLabelColumn = 3;
constexpr SaveQuestion kSaveQuestion{18, 3};
constexpr int kPageCount = 3;

// The rows of one page; its texts answer from the one kept entry.
std::span<const FieldRow> PageRows(int page) {
  // Built on the first call and kept for the rest of the run, so the spans handed out stay valid.
  // The page must be 1 to 3, since page - 1 is the index.
  static const std::array<std::vector<FieldRow>, kPageCount> pages = [] {
    std::array<std::vector<FieldRow>, kPageCount> rows;
    for (int k = 1; k <= kPageCount; ++k) {
      rows[static_cast<std::size_t>(k - 1)] = ScreenRowsOfPage(TextPartOf(ProgramEditor::kDisease).fields, k);
    }
    return rows;
  }();
  return pages[static_cast<std::size_t>(page - 1)];
}

// Page by page, in the order the texts are written.
std::vector<FieldRow> DiseaseRows() {
  std::vector<FieldRow> rows;
  for (int page = 1; page <= kPageCount; ++page) {
    const std::span<const FieldRow> more = PageRows(page);
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

// The kept page comes from outside the visit; anything but 1 to 3 would index past the array in
// PageRows.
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
  Result<ProgramImage> image = LoadForEditor(console, programFile, ReadProgramImage);
  if (!image) return;
  const ProgramImage loaded = *image;
  memory.page = ValidPage(memory.page);
  const OpenVisit visit([&] { return UnsavedTextsOf(ProgramEditor::kDisease, loaded, *image); });
  DrawDiseaseScreen(console.screen, memory.page, *image);
  while (true) {
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (key == 'Q') {
      // The rows of all pages, not just the one shown, so edits made before a page was turned are
      // saved too.
      SaveProgramFields(console, ProgramEditor::kDisease, programFile, kSaveQuestion, loaded, *image, DiseaseRows());
      return;
    }
    if (key == 'V') {
      ShowUnsavedChanges(console, UnsavedTextsOf(ProgramEditor::kDisease, loaded, *image));
      continue;
    }
    if (key == ']') {
      memory.page = memory.page % kPageCount + 1;
    } else if (key == '[') {
      // Steps back and wraps: page 1 gives (1 + 3 - 2) % 3 + 1 = 3, page 3 gives 2. Adding the
      // count first keeps the remainder from going negative.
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

/*
 * Builds a row for each looks text from the overlay's bytes, and draws one of them with its number
 * and the key help.
 */
#include "game_program/looks_screen.h"

#include "console/colour_text.h"
#include "editing/editor_frame.h"
#include "editing/field_rules.h"
#include "game_program/program_texts.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 13;
constexpr std::string_view kStepKeys = "`2(`5[`2)Previous               `2(`5]`2)Next";
constexpr std::string_view kQuitKey = "          `2(`5Q`2)uit & Save";

}  // namespace

std::vector<FieldRow> LooksTextRows(ByteView overlay) {
  std::vector<FieldRow> rows;
  // Each row is worked out against this overlay's own bytes, so the rows must not be used with
  // another file's image.
  for (const TableField& text : TextPartOf(ProgramEditor::kLooks).fields) rows.push_back(text.ScreenIn(overlay));
  return rows;
}

void DrawLooksScreen(Screen& screen, const FieldRow& text, ByteView overlay, int number) {
  DrawEditorFrame(screen, kSecondRuleRow);
  // A text ending in ";" is shown without it; the field keeps it.
  screen.MoveTo(7, 3);
  DrawFieldRow(screen, text, overlay, ValueEnd::kAsRendered);
  screen.MoveTo(10, 22);
  RenderColourText(screen, kStepKeys);
  screen.MoveTo(11, 24);
  RenderColourText(screen, kQuitKey);
  // The number comes last, so the cursor waits for the key here and not at the key help.
  screen.SetColour(15);
  screen.MoveTo(5, 39);
  screen.PrintNumber(number);
}

}  // namespace vyk

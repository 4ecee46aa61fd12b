#include "game_program/secret_code_screen.h"

#include <variant>

#include "console/colour_text.h"
#include "console/colours.h"
#include "editing/editor_frame.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 15;
constexpr int kFirstLabelRow = 6;
constexpr int kValueColumn = 14;
constexpr int kPurposeRow = 10;
constexpr int kKeysRow = 12;

constexpr std::string_view kPurposeLabel = "`2(`5P`2)urpose:";
constexpr std::string_view kStepKeys = "                      `2(`5[`2)Previous                  `2(`5]`2)Next";
constexpr std::string_view kQuitKey = "                                   `2(`5Q`2)uit & Save";

bool IsGameCode(const FieldRow& row) { return std::holds_alternative<GameCodeField>(row.field); }

// The labels follow one another from row 6, each ending its row; a code
// stands behind its label and, ending in ";", keeps the next label on its
// row. The code is shown from a copy, so it stays as it is.
void DrawLabels(Screen& screen, const SecretCodePage& page, ByteView image) {
  screen.SetColour(kGreen);
  screen.MoveTo(kFirstLabelRow, 1);
  if (page.permanentCode) RenderColourText(screen, kCodeLabel);
  for (const FieldRow& row : page.rows) {
    RenderColourText(screen, IsGameCode(row) ? std::string(row.label) + ShownAsText(image, row.field)
                                             : std::string(row.label));
  }
}

void DrawValues(Screen& screen, SecretCodeVisit& visit) {
  const SecretCodePage& page = visit.Page();
  screen.SetColour(kWhite);
  if (page.permanentCode) {
    screen.MoveTo(kFirstLabelRow, kValueColumn);
    screen.PrintLine(kPermanentCodeText);
  }
  for (const FieldRow& row : page.rows) {
    if (IsGameCode(row)) continue;
    auto [shown, fresh] = visit.shown.try_emplace(ExtentOf(row.field).first);
    if (fresh) shown->second = ShownAsText(visit.image, row.field);
    screen.MoveTo(row.row, kValueColumn);
    RenderColourCodes(screen, shown->second);
  }
}

}  // namespace

void DrawSecretCodeScreen(Screen& screen, SecretCodeVisit& visit) {
  const SecretCodePage& page = visit.Page();
  DrawEditorFrame(screen, kSecondRuleRow);
  DrawLabels(screen, page, visit.image);
  screen.MoveTo(kPurposeRow, 3);
  RenderColourText(screen, kPurposeLabel);
  screen.MoveTo(kKeysRow, 1);
  RenderColourText(screen, kStepKeys);
  RenderColourText(screen, kQuitKey);
  DrawValues(screen, visit);
  // In the colour the values left set.
  screen.MoveTo(kPurposeRow, kValueColumn);
  screen.PrintLine(page.purpose);
}

}  // namespace vyk

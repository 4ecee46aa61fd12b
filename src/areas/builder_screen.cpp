/*
 * Composes VYK's own builder screen from the row and column constants that the prompt and the area
 * list also use, so that moving one of them moves both.
 */
#include "areas/builder_screen.h"

#include "areas/area_builder.h"
#include "areas/area_list.h"
#include "console/colours.h"

namespace vyk {

namespace {

constexpr int kFirstKeyRow = 5;
constexpr int kNoteRow = 9;
// From column 3, 76 characters end at column 78.
constexpr int kRuleLength = static_cast<int>(kBuilderDotLineLength);
constexpr char kLightHorizontal = static_cast<char>(0xC4);

}  // namespace

AnsiArt BuilderScreenArt() {
  AnsiArt art;
  art.Clear();
  art.TitleBox(30, " - Area Builder");
  art.KeyColumns(kFirstKeyRow, 1, BuilderKeysAsListed());
  art.Colour(kDarkGrey).At(kBuilderPromptRow, kBuilderPromptColumn).Repeat('.', kRuleLength);
  // Row 15 - 2 = 13 for the title and 21 + 2 = 23 for the rule below keep both clear of rows 15 to
  // 21, which DrawAreaList blanks.
  art.Colour(kCyan).At(kFirstListRow - 2, kFirstListColumn).Text("Areas");
  art.Colour(kDarkGrey).Text(" (20 a page)");
  art.Colour(kDarkGrey).At(kLastListRow + 2, kFirstListColumn).Repeat(kLightHorizontal, kRuleLength);
  return art;
}

std::string OwnBuilderScreen() {
  AnsiArt art = BuilderScreenArt();
  art.Colour(kDarkGrey).At(kNoteRow, 5).Text("A BUILD.ANS of your own takes the place of this screen.");
  art.Colour(kLightGrey).At(kLastListRow + 2, 1);
  return art.Bytes();
}

}  // namespace vyk

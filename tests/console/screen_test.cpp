/*
 * Checks the 25 by 80 text screen and the printing built on it: wrapping, scrolling, number
 * format, colour codes, the rule and the notice line. Rows and columns count from 1, and Row()
 * returns a row without its trailing blanks, so a blank row compares equal to "". The tests print
 * to a fresh Screen and read back its cells and cursor. A wrap is put off until a character needs
 * the next row, which many of the expected cursor positions depend on.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/colour_text.h"
#include "support/screen_assertions.h"
#include "support/test_names.h"

namespace vyk {
namespace {

using test::ColourRow;

TEST(Screen, RowFilledToColumn80ThenEndedMovesDownOnce) {
  Screen screen;
  screen.MoveTo(3, 1);
  // The 80th character leaves the wrap pending, so the line end moves from row 3 to 4. Wrapping at
  // once would end on row 5.
  screen.PrintLine(std::string(80, 'a'));
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.Print("b");
  EXPECT_EQ(screen.Row(4), "b");
}

TEST(Screen, CharacterPastColumn80ContinuesOnNextRow) {
  Screen screen;
  screen.MoveTo(2, 79);
  // x and y take columns 79 and 80; z opens row 3 and leaves the cursor in column 2.
  screen.Print("xyz");
  EXPECT_EQ(screen.Row(2), std::string(78, ' ') + "xy");
  EXPECT_EQ(screen.Row(3), "z");
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(Screen, GlyphsPutSideBySideStopAtTheRowsEndAndLeaveTheCursor) {
  Screen screen;
  screen.MoveTo(7, 5);
  const Attribute red = MakeAttribute(kRed, kBlue, false);
  // Columns 77 to 80 take a to d. The e and f are dropped instead of wrapping, and a start at
  // column 81 puts nothing.
  screen.PutGlyphs(4, 77, "abcdef", red);
  screen.PutGlyphs(5, 81, "z", red);
  EXPECT_EQ(screen.Row(4), std::string(76, ' ') + "abcd");
  EXPECT_EQ(screen.CellAt(4, 80).attribute, red);
  EXPECT_NE(screen.CellAt(4, 76).attribute, red);
  EXPECT_EQ(screen.Row(5), "");
  // Text() joins the 25 rows with 24 line breaks, 3 before row 4 and 21 after it, and none at the
  // end.
  EXPECT_EQ(screen.Text(), std::string(3, '\n') + std::string(76, ' ') + "abcd" + std::string(21, '\n'));
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorColumn(), 5);
}

TEST(Screen, LineEndAndWrapOnRow25Scroll) {
  Screen screen;
  screen.MoveTo(1, 1);
  screen.Print("top");
  screen.MoveTo(25, 1);
  screen.PrintLine("bottom");
  EXPECT_EQ(screen.Row(24), "bottom");
  EXPECT_EQ(screen.Row(25), "");
  EXPECT_EQ(screen.CursorRow(), 25);

  screen.MoveTo(25, 80);
  // The 1 fits in column 80; the 2 needs a new row and scrolls, which lifts "bottom" from row 24
  // to 23.
  screen.Print("12");
  EXPECT_EQ(screen.Row(24), std::string(79, ' ') + "1");
  EXPECT_EQ(screen.Row(25), "2");
  EXPECT_EQ(screen.Row(23), "bottom");

  Screen full;
  full.MoveTo(25, 1);
  full.PrintLine(std::string(80, 'f'));  // one scroll only
  EXPECT_EQ(full.Row(24), std::string(80, 'f'));
  EXPECT_EQ(full.Row(25), "");
}

TEST(Screen, PrintNumberPlainForm) {
  struct Case { long long value; const char* shown; };
  for (const Case& c : {Case{0, " 0 "}, Case{5, " 5 "}, Case{-5, "-5 "}, Case{-2147483648LL, "-2147483648 "}}) {
    Screen screen;
    screen.Print("[");
    // A number takes a blank or a minus sign in front and one blank behind, so the brackets never
    // touch the digits of 0 and 5.
    screen.PrintNumber(c.value);
    screen.Print("]");
    EXPECT_EQ(screen.Row(1), std::string("[") + c.shown + "]") << c.value;
  }
}

TEST(Screen, ClearUsesCurrentColourAndHomesCursor) {
  Screen screen;
  screen.MoveTo(10, 10);
  // The colour has to be set before Clear, which gives it to every cell; the background stays 0.
  screen.SetColour(20);
  screen.Clear();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.ColourAt(12, 40), 20);
  EXPECT_EQ(screen.BackgroundAt(12, 40), 0);
}

TEST(Screen, MoveCursorByRowOrColumnOnly) {
  Screen screen;
  screen.MoveTo(5, 7);
  screen.MoveToRow(9);
  EXPECT_EQ(screen.CursorColumn(), 7);
  screen.MoveToColumn(33);
  EXPECT_EQ(screen.CursorRow(), 9);
  EXPECT_EQ(screen.CursorColumn(), 33);
}

// --- the colour-code renderer ---

struct RenderCase {
  const char* text;
  const char* shown;    // row 1 afterwards
  const char* colours;  // colours of the shown characters
  // False when the text ends in a semicolon, which holds back the line end.
  bool lineEnd;
  // The closing semicolon is removed from the caller's string, so the text can differ after the
  // call.
  const char* textAfter;  // the caller's text afterwards
};

// GoogleTest finds this function by its name and the type of its argument, and uses it to show the
// case in messages.
void PrintTo(const RenderCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

std::string CaseName(const ::testing::TestParamInfo<RenderCase>& info) { return test::NameFromText(info.param.text); }

class RenderColourCodesTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderColourCodesTest, PrintsAndColours) {
  const RenderCase& c = GetParam();
  Screen screen;
  // A copy is needed because the renderer may change the string passed to it.
  std::string text = c.text;
  RenderColourCodes(screen, text);
  EXPECT_EQ(screen.Row(1), c.shown);
  EXPECT_EQ(ColourRow(screen, 1, 1, static_cast<int>(std::string(c.shown).size())), c.colours);
  EXPECT_EQ(screen.CursorRow(), c.lineEnd ? 2 : 1);
  EXPECT_EQ(text, c.textAfter);
}

// Only one closing semicolon is taken, so "a;;" prints "a;". A backtick without a known code is
// printed as it stands. In "``4x" the second backtick is used up with the first, so the 4 after it
// sets no colour. Letters go on from 10, which makes k colour 20.
INSTANTIATE_TEST_SUITE_P(
    Examples, RenderColourCodesTest,
    ::testing::Values(
        RenderCase{"  `2(`5P`2)ath       : `%", "  (P)ath       :", "7725222222222222", true,
                   "  `2(`5P`2)ath       : `%"},
        RenderCase{"`%S`7a`8ve (`%Y`8/n): ;", "Save (Y/n):", "f78888f8888", false, "`%S`7a`8ve (`%Y`8/n): "},
        RenderCase{"`xyz", "`xyz", "7777", true, "`xyz"},
        RenderCase{"", "", "", true, ""},
        RenderCase{";", "", "", false, ""},
        RenderCase{"a;;", "a;", "77", false, "a;"},
        RenderCase{"``4x", "``4x", "7777", true, "``4x"},
        RenderCase{"`ca", "`ca", "777", true, "`ca"},
        RenderCase{"`)red`2g", "redg", "kkk2", true, "`)red`2g"},
        RenderCase{"end`", "end`", "7777", true, "end`"},
        RenderCase{"`0`", "`", "a", true, "`0`"}),
    CaseName);

TEST(RenderColourCodes, ColourStaysSetAfterTheCall) {
  Screen screen;
  RenderColourText(screen, "`2x`%");
  EXPECT_EQ(screen.Colour(), 15);
}

TEST(Rule, FortyDashEqualsInDarkGrey) {
  Screen screen;
  screen.MoveTo(4, 1);
  PrintRule(screen);
  // 40 pairs are exactly 80 characters, so the line end after them moves down one row only.
  EXPECT_EQ(screen.Row(4), RepeatText("-=", 40));
  EXPECT_EQ(ColourRow(screen, 4), std::string(80, '8'));
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(RepeatText("ab", 0), "");
  EXPECT_EQ(RepeatText("ab", -3), "");
}

TEST(NoticeLine, AtRow25Column33WithoutLineEnd) {
  Screen screen;
  PrintNoticeLine(screen, 24.5f, 32.5f);  // rounds half to even: 24, 32
  EXPECT_EQ(screen.CursorRow(), 24);
  // The position counts from 0, so 31 means column 32.
  EXPECT_EQ(screen.Row(24).find_first_not_of(' '), 31u);
  Screen offScreen;
  // Not-a-number ends up on row 1 and a huge column on 80. Such values have to be limited before
  // they become integers, as C++ leaves that conversion undefined when they do not fit.
  PrintNoticeLine(offScreen, std::nanf(""), 1e30f);
  EXPECT_EQ(offScreen.Row(1).find_first_not_of(' '), 79u);
  Screen other;
  PrintNoticeLine(other, kNoticeRow, kNoticeColumn);
  const std::string row = other.Row(25);
  // Stops the test here on a short row, because the subtraction of 32 below is unsigned and would
  // wrap round to a huge length.
  ASSERT_GE(row.size(), 33u);
  EXPECT_EQ(row.find_first_not_of(' '), 32u);
  const std::size_t visible = row.size() - 32;
  EXPECT_GE(visible, 12u);
  EXPECT_LE(visible, 18u);
  EXPECT_EQ(other.CursorRow(), 25);
  for (int c = 33; c <= static_cast<int>(row.size()); ++c) {
    const int colour = other.ColourAt(25, c);
    EXPECT_TRUE(colour == 8 || colour == 7 || colour == 15) << c;
  }
}

// Half to even, and onto the screen, whatever the rounding mode.
TEST(NoticeLine, RowAndColumnRoundHalfToEvenOntoTheScreen) {
  struct Case {
    float row;
    float column;
    int atRow;
    int atColumn;
  };
  // Rounding comes first, then the limits: 2.5 gives 2 and 23.5 gives 24, while 0.5 rounds to 0
  // and is raised to row 1, and 25.5 rounds to 26 and is brought back to 25.
  for (const Case c : {Case{23.5f, 3.5f, 24, 4}, Case{2.5f, 10.5f, 2, 10}, Case{1.49f, 1.51f, 1, 2},
                       Case{0.5f, -7.0f, 1, 1}, Case{25.5f, 60.25f, 25, 60}, Case{-1e30f, 66.75f, 1, 67}}) {
    SCOPED_TRACE(testing::Message() << c.row << ", " << c.column);
    Screen screen;
    PrintNoticeLine(screen, c.row, c.column);
    EXPECT_EQ(screen.CursorRow(), c.atRow);
    EXPECT_EQ(screen.Row(c.atRow).find_first_not_of(' '), static_cast<std::size_t>(c.atColumn - 1));
  }
}

}  // namespace
}  // namespace vyk

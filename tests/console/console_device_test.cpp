/*
 * Feeds byte strings to a ConsoleDevice and reads the result back from the Screen it draws on:
 * text, cursor, attributes and modes. Single sequences are covered by tables, while longer tests
 * write several times to one device, because an open sequence, the current colour and the wrap
 * mode last from one write to the next. The cursor and the cells belong to the Screen, so the
 * program's own printing and the device share them. Rows and columns count from 1, on a screen of
 * 25 by 80.
 */
#include "console/console_device.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/screen_assertions.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::ExpectedText;

// One write of `bytes` into a fresh screen.
Screen Shown(const std::string& bytes) {
  // The device ends with this call, so a case built on it sees the effect of a single write.
  // Anything that depends on state kept between writes needs a device of its own.
  Screen screen;
  ConsoleDevice device(screen);
  device.Write(bytes);
  return screen;
}

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

struct TextCase {
  const char* name;
  // A std::string rather than a C string, because the bytes may include NUL; such a case has to
  // give its length explicitly.
  std::string bytes;
  // Lists only the rows that hold text. A row left out is expected to be blank, and blanks at the
  // end of a row are left off.
  std::vector<std::pair<int, std::string>> rows;
  int cursorRow;
  int cursorColumn;
};

class ConsoleDeviceText : public testing::TestWithParam<TextCase> {};

TEST_P(ConsoleDeviceText, ShowsWhatDosShows) {
  const TextCase& c = GetParam();
  const Screen screen = Shown(c.bytes);
  EXPECT_EQ(screen.Text(), ExpectedText(c.rows));
  EXPECT_EQ(screen.CursorRow(), c.cursorRow);
  EXPECT_EQ(screen.CursorColumn(), c.cursorColumn);
}

// Tab stops lie 8 columns apart: in "a\tb\tc" the letters land in columns 1, 9 and 17, leaving the
// cursor in 18. A count of 0 moves by one, as in \x1b[0C. In the clamping case the cursor reaches
// row 25, column 80, goes back one to 79, and Y leaves it in 80. Some literals are split, as in
// "a\x07" "b", because a hex escape would otherwise swallow the following hex digit.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ConsoleDeviceText,
    testing::Values(
        TextCase{"PlainText", "abc", {{1, "abc"}}, 1, 4},
        TextCase{"CarriageReturnLineFeed", "ab\r\ncd", {{1, "ab"}, {2, "cd"}}, 2, 3},
        TextCase{"LineFeedKeepsColumn", "ab\ncd", {{1, "ab"}, {2, "  cd"}}, 2, 5},
        TextCase{"CarriageReturnOverwrites", "abcd\rX", {{1, "Xbcd"}}, 1, 2},
        TextCase{"BackspaceMovesWithoutErasing", "abc\b\bX", {{1, "aXc"}}, 1, 3},
        TextCase{"BackspaceStopsAtColumn1", "\b\bX", {{1, "X"}}, 1, 2},
        TextCase{"TabWritesBlanksToNextStop", "a\tb\tc", {{1, "a       b       c"}}, 1, 18},
        TextCase{"TabOnAStopGoesAWholeStop", "12345678\tX", {{1, "12345678        X"}}, 1, 18},
        TextCase{"BellIsIgnored", "a\x07" "b", {{1, "ab"}}, 1, 3},
        TextCase{"OtherControlBytesAreGlyphs", "\x01\x02\x0c\x7f\x1c", {{1, "\x01\x02\x0c\x7f\x1c"}}, 1, 6},
        TextCase{"CursorPosition", "\x1b[5;10HX", {{5, Blanks(9) + "X"}}, 5, 11},
        TextCase{"CursorPositionF", "\x1b[5;10fX", {{5, Blanks(9) + "X"}}, 5, 11},
        TextCase{"CursorHomeByDefault", "abc\x1b[HX", {{1, "Xbc"}}, 1, 2},
        TextCase{"CursorPositionZeroIsOne", "abc\x1b[0;0HX", {{1, "Xbc"}}, 1, 2},
        TextCase{"CursorPositionRowOnly", "\x1b[3HX", {{3, "X"}}, 3, 2},
        TextCase{"CursorPositionColumnOnly", "\x1b[;4HX", {{1, "   X"}}, 1, 5},
        TextCase{"CursorUpAndLeft", "\x1b[10;10H\x1b[3A\x1b[2DX", {{7, Blanks(7) + "X"}}, 7, 9},
        TextCase{"CursorDownAndRight", "\x1b[B\x1b[CX\x1b[2B\x1b[0CY", {{2, " X"}, {4, "   Y"}}, 4, 5},
        TextCase{"CursorMovesClampAtEdges", "\x1b[100A\x1b[100DX\x1b[99B\x1b[9999C\x1b[DY", {{1, "X"}, {25, Blanks(78) + "Y"}}, 25, 80},
        TextCase{"CursorDownDoesNotScroll", "top\x1b[25;1H\x1b[5BX", {{1, "top"}, {25, "X"}}, 25, 2},
        TextCase{"SaveAndRestoreCursor", "\x1b[5;5H\x1b[s\x1b[1;1Hab\x1b[uX", {{1, "ab"}, {5, "    X"}}, 5, 6},
        TextCase{"RestoreWithoutSaveHomes", "abc\x1b[uX", {{1, "Xbc"}}, 1, 2},
        TextCase{"ClearScreenHomes", "abc\r\ndef\x1b[2JX", {{1, "X"}}, 1, 2},
        TextCase{"UnknownSequencesSwallowed",
                 "a\x1b[?25lb\x1b[8;25;132tc\x1b[0 qd\x1b[>4;1me\x1b[6nf\x1b[?1049hg",
                 {{1, "abcdefg"}}, 1, 8},
        TextCase{"SequenceWithSubParametersSwallowed", "a\x1b[38:5:1mb", {{1, "ab"}}, 1, 3},
        TextCase{"LoneEscapeDroppedWithNextByte", "a\x1bxb\x1b" "7c", {{1, "abc"}}, 1, 4},
        TextCase{"EscapeBeforeALineEndLeavesTheLineEnd", "ab\x1b\r\ncd", {{1, "ab"}, {2, "cd"}}, 2, 3},
        TextCase{"EscapeWithIntermediateSwallowedWhole", "a\x1b(Bb", {{1, "ab"}}, 1, 3},
        TextCase{"DoubleEscapeStartsAfresh", "a\x1b\x1b[2Cb", {{1, "a  b"}}, 1, 5},
        TextCase{"BrokenSequenceLetsTheArtThrough", "\x1b[31\xdbX\x1b[\r\nY", {{1, "\xdbX"}, {2, "Y"}}, 2, 2},
        TextCase{"StopsAtSub", "ab\x1a" "cdSAUCE00", {{1, "ab"}}, 1, 3},
        TextCase{"SubEndsAnOpenSequence", "a\x1b[3\x1a" "9", {{1, "a"}}, 1, 2},
        TextCase{"NulIsAGlyph", std::string("a\0b", 3), {{1, std::string("a\0b", 3)}}, 1, 4}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ConsoleDevice, SequencesSplitAcrossWritesAndWritesAfterSub) {
  Screen screen;
  ConsoleDevice device(screen);
  // The pieces cut sequences at awkward places. 3;4H puts A in column 4, B follows in 5, and 2C
  // skips columns 6 and 7, so C lands in 8 and D in 9. The SUB drops E from the rest of its own
  // write, and F goes to column 10.
  for (const char* part : {"\x1b", "[", "3;", "4H", "A\x1b[3", "1mB\x1b", "[2CC", "D\x1a" "E", "F"}) device.Write(part);
  // The write after a SUB is shown again from its first byte.
  EXPECT_EQ(screen.Text(), ExpectedText({{3, "   AB  CDF"}}));
  // Columns 4 to 10: A is still 7, B has the red of 31, which is 4, the two skipped cells keep
  // their old 7, and C, D and F are red again, so the colour outlives the SUB.
  EXPECT_EQ(ColourRow(screen, 3, 4, 10), "7477444");
}

TEST(ConsoleDevice, WrapsAtOnceAfterColumn80) {
  Screen screen;
  ConsoleDevice device(screen);
  device.Write(std::string(80, 'a'));
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);
  // Unlike the program's own print, CR LF after a full row leaves an empty row.
  device.Write("\r\nb");
  EXPECT_EQ(screen.Text(), ExpectedText({{1, std::string(80, 'a')}, {3, "b"}}));

  Screen tab;
  ConsoleDevice tabDevice(tab);
  // From column 73 the tab writes 8 blanks, up to and including column 80, and so wraps just as
  // letters would. X therefore starts row 2.
  tabDevice.Write("\x1b[1;73H\tX");
  EXPECT_EQ(tab.Text(), ExpectedText({{2, "X"}}));
}

TEST(ConsoleDevice, LineFeedAndWrapOnRow25ScrollInTheCurrentAttribute) {
  Screen screen;
  ConsoleDevice device(screen);
  // The line feed on row 25 moves everything up by one: "first" is lost, "second" reaches row 1
  // and "last" row 24. The cursor stays in column 5, since a line feed does not return it.
  device.Write("first\x1b[2;1Hsecond\x1b[25;1H\x1b[44mlast\n");
  EXPECT_EQ(screen.Text(), ExpectedText({{1, "second"}, {24, "last"}}));
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 5);
  // Only the row that scrolls in takes the current blue background. Row 24 keeps the black it had
  // beyond the end of "last".
  EXPECT_EQ(screen.BackgroundAt(25, 1), 1);
  EXPECT_EQ(screen.BackgroundAt(24, 80), 0);

  // The 80th letter fills row 25 and wraps at once, which scrolls without a line feed: "last"
  // moves on to row 23 and the new bottom row is blank.
  device.Write("\x1b[25;1H" + std::string(80, 'z'));
  EXPECT_EQ(screen.Row(23), "last");
  EXPECT_EQ(screen.Row(24), std::string(80, 'z'));
  EXPECT_EQ(screen.Row(25), "");
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);

  // A taller picture shows its last rows.
  Screen tall;
  ConsoleDevice tallDevice(tall);
  for (int line = 1; line <= 30; ++line) tallDevice.Write("line " + std::to_string(line) + "\r\n");
  EXPECT_EQ(tall.Row(1), "line 7");
  EXPECT_EQ(tall.Row(24), "line 30");
  EXPECT_EQ(tall.Row(25), "");
}

TEST(ConsoleDevice, WrapOffOverwritesColumn80) {
  // The mode is accepted with ?, with = and with no marker at all.
  for (const char* off : {"\x1b[?7l", "\x1b[=7l", "\x1b[7l"}) {
    Screen screen;
    ConsoleDevice device(screen);
    // A goes to column 79, then B, C, D and the tab's blank each overwrite column 80, where the
    // cursor stays. The row therefore ends with A.
    device.Write(std::string(off) + "\x1b[1;79HABCD\t");
    EXPECT_FALSE(device.WrapEnabled()) << off;
    EXPECT_EQ(screen.Text(), ExpectedText({{1, Blanks(78) + "A"}})) << off;
    EXPECT_EQ(screen.CursorColumn(), 80) << off;
    // The cursor still stands in column 80, so E is written there, and with wrap on again it moves
    // to row 2 at once.
    device.Write("\x1b[?7hE");
    EXPECT_TRUE(device.WrapEnabled());
    EXPECT_EQ(screen.Row(1), Blanks(78) + "AE");
    EXPECT_EQ(screen.CursorRow(), 2);
    EXPECT_EQ(screen.CursorColumn(), 1);
  }
  Screen other;
  ConsoleDevice device(other);
  // Other mode numbers, and 7 with the marker >, must leave wrap as it was.
  device.Write("\x1b[?25l\x1b[>7l\x1b[=1h");
  EXPECT_TRUE(device.WrapEnabled());
}

// The colours are palette numbers, not SGR numbers: 31 is expected as 4 and 34 as 1, because the
// two orders swap red and blue.
struct ColourCase {
  std::string sgr;
  int foreground;
  int background;
  bool blink;
};

class ConsoleDeviceColour : public testing::TestWithParam<ColourCase> {};

TEST_P(ConsoleDeviceColour, CharacterTakesTheAttribute) {
  const ColourCase& c = GetParam();
  const Screen screen = Shown(c.sgr + "X");
  const Attribute expected = MakeAttribute(c.foreground, c.background, c.blink);
  EXPECT_EQ(screen.CellAt(1, 1).glyph, 'X');
  EXPECT_EQ(screen.CellAt(1, 1).attribute, expected) << testing::PrintToString(c.sgr);
}

// Reverse swaps the colours but leaves bright with the foreground: 1;31;44;7 gives 1 + 8 = 9 on 4.
// Concealed text takes the background colour as its foreground even when bold, and 28 brings the
// old one back. An empty parameter counts as 0, so ;36 resets first and then sets cyan, 3. An
// unknown number such as 99 is skipped while the rest of the sequence still applies.
INSTANTIATE_TEST_SUITE_P(
    Sgr, ConsoleDeviceColour,
    testing::Values(ColourCase{"", 7, 0, false},
                    ColourCase{"\x1b[30m", 0, 0, false},
                    ColourCase{"\x1b[31m", 4, 0, false},
                    ColourCase{"\x1b[32m", 2, 0, false},
                    ColourCase{"\x1b[33m", 6, 0, false},
                    ColourCase{"\x1b[34m", 1, 0, false},
                    ColourCase{"\x1b[35m", 5, 0, false},
                    ColourCase{"\x1b[36m", 3, 0, false},
                    ColourCase{"\x1b[37m", 7, 0, false},
                    ColourCase{"\x1b[1;30m", 8, 0, false},
                    ColourCase{"\x1b[1;31m", 12, 0, false},
                    ColourCase{"\x1b[1;31m\x1b[32m", 10, 0, false},  // bold stays on
                    ColourCase{"\x1b[1m\x1b[22;34m", 1, 0, false},
                    ColourCase{"\x1b[41m", 7, 4, false},
                    ColourCase{"\x1b[44;33m", 6, 1, false},
                    ColourCase{"\x1b[47m\x1b[49m", 7, 0, false},
                    ColourCase{"\x1b[31m\x1b[39m", 7, 0, false},
                    ColourCase{"\x1b[5m", 7, 0, true},
                    ColourCase{"\x1b[5;25m", 7, 0, false},
                    ColourCase{"\x1b[31;44;7m", 1, 4, false},
                    ColourCase{"\x1b[1;31;44;7m", 9, 4, false},
                    ColourCase{"\x1b[7;27m", 7, 0, false},
                    ColourCase{"\x1b[44;8m", 1, 1, false},
                    ColourCase{"\x1b[1;44;8m", 1, 1, false},
                    ColourCase{"\x1b[44;8;28m", 7, 1, false},
                    ColourCase{"\x1b[1;5;7;8;31;42m\x1b[0m", 7, 0, false},
                    ColourCase{"\x1b[1;5;31;42m\x1b[m", 7, 0, false},
                    ColourCase{"\x1b[1;31;42m\x1b[;36m", 3, 0, false},
                    ColourCase{"\x1b[1;33;46;5m", 14, 3, true},
                    ColourCase{"\x1b[38;5;1m", 15, 0, true},  // DOS knows no 38: 5 blinks, 1 brightens
                    ColourCase{"\x1b[31;99;44m", 4, 1, false}));

struct TrueColourCase {
  const char* name;
  std::string bytes;  // the sequences before the character
  int foreground;
  int background;
  bool blink;
};

// googletest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TrueColourCase& c, std::ostream* out) { *out << c.name; }

class ConsoleDeviceTrueColour : public testing::TestWithParam<TrueColourCase> {};

TEST_P(ConsoleDeviceTrueColour, TakesTheNearestPaletteColour) {
  const TrueColourCase& c = GetParam();
  const Screen screen = Shown(c.bytes + "X");
  // Shows that the sequence itself leaves nothing on the screen, even when it is swallowed as
  // malformed.
  EXPECT_EQ(screen.Text(), ExpectedText({{1, "X"}}));
  EXPECT_EQ(screen.CellAt(1, 1).attribute, MakeAttribute(c.foreground, c.background, c.blink));
}

// The first parameter chooses foreground (1) or background (0), then come red, green and blue.
// Blue 84 is equally far from black and from blue at 168, and the lower number, 0, wins. Without
// ice colours a background can only be 0 to 7, so light red becomes 6; with them it is 12, stored
// as 4 plus the blink bit. A foreground also sets or ends bold, which is why a later 32 gives 10
// after a bright one. The swallowed cases start from red, so an unchanged 4 proves that they had
// no effect.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ConsoleDeviceTrueColour,
    testing::Values(
        TrueColourCase{"ForegroundOfThePalette", "\x1b[1;168;168;168t", 7, 0, false},
        TrueColourCase{"BrightForegroundOfThePalette", "\x1b[1;252;252;84t", 14, 0, false},
        TrueColourCase{"OrangeIsNearestLightRed", "\x1b[1;255;128;0t", 12, 0, false},
        TrueColourCase{"OliveIsNearestBrown", "\x1b[1;98;91;13t", 6, 0, false},
        TrueColourCase{"HalfwayGoesToTheLowerColour", "\x1b[1;0;0;84t", 0, 0, false},
        TrueColourCase{"AbsentLevelsAreZero", "\x1b[1;168;;t", 4, 0, false},
        TrueColourCase{"DarkForegroundEndsBold", "\x1b[1;37m\x1b[1;0;0;168t", 1, 0, false},
        TrueColourCase{"ColoursAfterItStayBright", "\x1b[1;252;84;84t\x1b[32m", 10, 0, false},
        TrueColourCase{"BackgroundOfThePalette", "\x1b[0;0;0;168t", 7, 1, false},
        TrueColourCase{"BrightBackgroundIsNearestOfTheEightWithoutIce", "\x1b[0;252;84;84t", 7, 6, false},
        TrueColourCase{"BackgroundLeavesBlinkWithoutIce", "\x1b[5m\x1b[0;0;168;0t", 7, 2, true},
        TrueColourCase{"BrightBackgroundWithIceIsTheBlinkBit", "\x1b[?33h\x1b[0;252;84;84t", 7, 4, true},
        TrueColourCase{"DarkBackgroundWithIceClearsTheBlinkBit", "\x1b[?33h\x1b[5m\x1b[0;0;168;0t", 7, 2, false},
        TrueColourCase{"OtherSelectorSwallowed", "\x1b[31m\x1b[2;0;0;168t", 4, 0, false},
        TrueColourCase{"LevelAbove255Swallowed", "\x1b[31m\x1b[1;0;0;256t", 4, 0, false},
        TrueColourCase{"ThreeParametersSwallowed", "\x1b[31m\x1b[1;0;168t", 4, 0, false},
        TrueColourCase{"FiveParametersSwallowed", "\x1b[31m\x1b[1;0;0;168;0t", 4, 0, false},
        TrueColourCase{"WindowOperationSwallowed", "\x1b[31m\x1b[8;25;80t", 4, 0, false},
        TrueColourCase{"PrivateMarkerSwallowed", "\x1b[31m\x1b[?1;0;0;168t", 4, 0, false}),
    [](const testing::TestParamInfo<TrueColourCase>& info) { return std::string(info.param.name); });

TEST(ConsoleDevice, IceColoursAreAModeOfTheScreenAndLeaveTheAttributesAlone) {
  struct Case {
    const char* sequences;
    bool ice;
  };
  // Only the ? marker reaches this mode, also as one of several parameters. Neither clearing by
  // sequence nor an SGR reset ends it.
  const Case cases[] = {
      {"", false},
      {"\x1b[?33h", true},
      {"\x1b[?33h\x1b[?33l", false},
      {"\x1b[?7;33h", true},
      {"\x1b[33h", false},
      {"\x1b[=33h", false},
      {"\x1b[?33h\x1b[2J\x1b[0m", true},
  };
  for (const Case& c : cases) {
    Screen screen;
    ConsoleDevice device(screen);
    device.Write(std::string(c.sequences) + "\x1b[1;5;33;44mX");
    EXPECT_EQ(screen.IceColours(), c.ice) << testing::PrintToString(c.sequences);
    EXPECT_EQ(screen.Row(1), "X") << testing::PrintToString(c.sequences);
    // The stored attribute is the same with the mode on or off. The blink bit stays set, and the
    // mode only tells how it is to be read.
    EXPECT_EQ(screen.CellAt(1, 1).attribute, MakeAttribute(14, 1, true)) << testing::PrintToString(c.sequences);
  }
  // The mode lasts over later writes until the program clears the screen for
  // a screen of its own.
  Screen screen;
  ConsoleDevice device(screen);
  device.Write("\x1b[?33h");
  device.Write("more\r\n");
  EXPECT_TRUE(screen.IceColours());
  // Screen::Clear ends the mode, whereas \x1b[2J must keep it, so the two ways of clearing are not
  // interchangeable.
  screen.Clear();
  EXPECT_FALSE(screen.IceColours());
}

TEST(ConsoleDevice, KeepsItsColourForTheRunAndLeavesTheProgramColourAlone) {
  Screen screen;
  screen.SetColour(3);
  ConsoleDevice device(screen);
  // The device holds bright green on blue, 10 on 1, apart from the screen's colour 3. The cursor
  // is shared, however: X, p and Y land in columns 1, 2 and 3 although two different writers put
  // them there.
  device.Write("\x1b[1;32;44m");
  device.Write("\x1b[1;1HX");
  EXPECT_EQ(screen.Colour(), 3);
  screen.Print("p");  // the program's own print keeps the program's colour
  EXPECT_EQ(ColourRow(screen, 1, 1, 2), "a3");
  EXPECT_EQ(screen.BackgroundAt(1, 1), 1);
  EXPECT_EQ(screen.BackgroundAt(1, 2), 0);
  device.Write("Y");
  EXPECT_EQ(screen.CellAt(1, 3).attribute, MakeAttribute(10, 1, false));
}

TEST(ConsoleDevice, EraseInDisplayAndLine) {
  struct Case {
    std::string erase;
    std::vector<std::pair<int, std::string>> rows;
  };
  const std::string full(80, 'x');
  // With the cursor in column 5, erasing to the end leaves four letters, while erasing from the
  // start includes the cursor's own cell and so blanks five. J extends this to the rows below, 1J
  // to the rows above. The unknown selectors 3J and 5K erase nothing.
  const std::vector<Case> cases = {
      {"\x1b[J", {{1, full}, {2, full}, {3, "xxxx"}}},
      {"\x1b[0J", {{1, full}, {2, full}, {3, "xxxx"}}},
      {"\x1b[1J", {{3, Blanks(5) + full.substr(5)}, {4, full}, {5, full}}},
      {"\x1b[K", {{1, full}, {2, full}, {3, "xxxx"}, {4, full}, {5, full}}},
      {"\x1b[1K", {{1, full}, {2, full}, {3, Blanks(5) + full.substr(5)}, {4, full}, {5, full}}},
      {"\x1b[2K", {{1, full}, {2, full}, {4, full}, {5, full}}},
      {"\x1b[3J\x1b[5K", {{1, full}, {2, full}, {3, full}, {4, full}, {5, full}}},
  };
  for (const Case& c : cases) {
    Screen screen;
    ConsoleDevice device(screen);
    // Each row is addressed explicitly, because 80 letters already wrap to the next row. Five rows
    // stay clear of the bottom, so nothing scrolls.
    for (int row = 1; row <= 5; ++row) device.Write("\x1b[" + std::to_string(row) + ";1H" + full);
    device.Write("\x1b[3;5H\x1b[46m" + c.erase);
    EXPECT_EQ(screen.Text(), ExpectedText(c.rows)) << testing::PrintToString(c.erase);
    // Unlike 2J, these erasures leave the cursor where it was.
    EXPECT_EQ(screen.CursorRow(), 3);
    EXPECT_EQ(screen.CursorColumn(), 5);
  }
  Screen cleared;
  ConsoleDevice device(cleared);
  // The whole screen takes the current background, from the first cell to the last, and the cursor
  // goes home from row 10.
  device.Write("\x1b[10;10H\x1b[44m\x1b[2J");
  EXPECT_EQ(cleared.BackgroundAt(1, 1), 1);
  EXPECT_EQ(cleared.BackgroundAt(25, 80), 1);
  EXPECT_EQ(cleared.CursorRow(), 1);
  EXPECT_EQ(cleared.CursorColumn(), 1);
}

TEST(ConsoleDevice, EndlessParametersStayBounded) {
  Screen screen;
  ConsoleDevice device(screen);
  // A huge count saturates and clamps.
  device.Write("\x1b[10;10H\x1b[" + std::string(100000, '9') + "A");
  EXPECT_EQ(screen.CursorRow(), 1);
  // Parameters beyond the kept ones are dropped; the sequence still ends.
  std::string many = "\x1b[";
  for (int i = 0; i < 1000; ++i) many += "1;";
  device.Write(many + "31mX");
  EXPECT_EQ(screen.CellAt(1, 10).glyph, 'X');
  // The 1s that were kept make the default 7 bright, 7 + 8 = 15. Had the final 31 been kept too,
  // this would be 12.
  EXPECT_EQ(screen.ColourAt(1, 10), 15);
  // An unterminated sequence over many writes is still one sequence.
  device.Write("\x1b[");
  for (int i = 0; i < 1000; ++i) device.Write(";;;;");
  device.Write("0mY");
  EXPECT_EQ(screen.CellAt(1, 11).glyph, 'Y');
  // The empty parameters and the 0 all mean reset, so bright ends. Y directly follows X, which
  // shows that none of the semicolons was printed.
  EXPECT_EQ(screen.ColourAt(1, 11), 7);
}

}  // namespace
}  // namespace vyk

// Art files with a SAUCE record, as art editors of today write them, shown as
// screen files: the record is never shown, with or without the SUB in front,
// and its flag asks for iCE colours. The same bytes without the record's
// signature show as DOS shows them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/art/screen_files.h"
#include "console/blanks.h"
#include "console/console_device.h"
#include "support/screen_assertions.h"

namespace vyk {
namespace {

using test::ExpectedText;

constexpr char kSub = '\x1a';
constexpr int kCharacterData = 1;
constexpr int kBitmapData = 2;
constexpr int kNonBlink = 0x01;

// A 128-byte record: signature, title "Test art", author, group and date in
// blanks, then the data type, ANSI file type, 80 columns, the comment lines
// and the flags.
std::string SauceRecord(int flags, int commentLines = 0, int dataType = kCharacterData) {
  std::string record = "SAUCE00";
  record += "Test art";
  record.resize(94, ' ');
  record += static_cast<char>(dataType);
  record += '\x01';                 // ANSI
  record += std::string("\x50\x00", 2);  // 80 columns
  record.resize(104, '\0');
  record += static_cast<char>(commentLines);
  record += static_cast<char>(flags);
  record.resize(128, '\0');
  return record;
}

std::string CommentBlock(int lines) {
  std::string block = "COMNT";
  for (int line = 1; line <= lines; ++line) block += std::string(64, static_cast<char>('0' + line));
  return block;
}

const std::string kArt = "\x1b[2J\x1b[2;3H\x1b[1;33mart\x1b[5;44mX\x1b[0m";

struct SauceCase {
  const char* name;
  std::string file;
  std::vector<std::pair<int, std::string>> rows;
  bool ice;
};

void PrintTo(const SauceCase& c, std::ostream* out) { *out << c.name; }

class SauceRecordInAScreenFile : public testing::TestWithParam<SauceCase> {};

TEST_P(SauceRecordInAScreenFile, ShowsTheArtAsMeant) {
  const SauceCase& c = GetParam();
  Screen screen;
  ConsoleDevice device(screen);
  ShowScreenFile(device, c.file);
  EXPECT_EQ(screen.Text(), ExpectedText(c.rows));
  EXPECT_EQ(screen.IceColours(), c.ice);
  // The art's colours are the same bytes either way.
  EXPECT_EQ(test::ColourRow(screen, 2, 3, 6), "eeeu");
  EXPECT_EQ(screen.BackgroundAt(2, 6), 1);
}

const std::vector<std::pair<int, std::string>> kArtRows = {{2, "  artX"}};

// The bytes of a record shown as text: 74 characters behind "  artX" on
// row 2, the rest on row 3.
std::vector<std::pair<int, std::string>> ShownAsText(const std::string& record) {
  return {{2, WithoutTrailingBlanks("  artX" + record.substr(0, 74))}, {3, WithoutTrailingBlanks(record.substr(74))}};
}

std::string WithoutSignature(std::string record) {
  record[4] = 'X';
  return record;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, SauceRecordInAScreenFile,
    testing::Values(
        SauceCase{"AfterSub", kArt + kSub + SauceRecord(0), kArtRows, false},
        SauceCase{"WithoutSub", kArt + SauceRecord(0), kArtRows, false},
        SauceCase{"CommentsWithoutSub", kArt + CommentBlock(2) + SauceRecord(0, 2), kArtRows, false},
        SauceCase{"CommentsAfterSub", kArt + kSub + CommentBlock(1) + SauceRecord(0, 1), kArtRows, false},
        SauceCase{"IceFlagAfterSub", kArt + kSub + SauceRecord(kNonBlink), kArtRows, true},
        SauceCase{"IceFlagWithoutSub", kArt + CommentBlock(1) + SauceRecord(kNonBlink, 1), kArtRows, true},
        SauceCase{"IceFlagAndBackToBlinkInTheArt", "\x1b[?33l" + kArt + SauceRecord(kNonBlink), kArtRows, false},
        SauceCase{"NoIceFlagButIceInTheArt", "\x1b[?33h" + kArt + SauceRecord(0), kArtRows, true},
        SauceCase{"FlagOfAPictureThatIsNoText", kArt + SauceRecord(kNonBlink, 0, kBitmapData), kArtRows, false},
        SauceCase{"NoSignatureShowsAsText", kArt + WithoutSignature(SauceRecord(kNonBlink)),
                  ShownAsText(WithoutSignature(SauceRecord(kNonBlink))), false},
        SauceCase{"NotInTheLast128BytesShowsAsText", kArt + SauceRecord(0) + " ",
                  ShownAsText(SauceRecord(0)), false},
        SauceCase{"IceSequenceAlone", "\x1b[?33h" + kArt, kArtRows, true},
        SauceCase{"NoSignalKeepsBlink", kArt, kArtRows, false}),
    [](const testing::TestParamInfo<SauceCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SauceRecordInAScreenFile, TheRecordSetsTheModeBeforeTheArtIsShown) {
  // A bright 24-bit background is the blink bit with iCE colours, and the
  // nearest of the eight DOS backgrounds without.
  const std::string art = "\x1b[2J\x1b[0;252;252;84tX";
  struct Case {
    std::string file;
    Attribute attribute;
  };
  const Case cases[] = {
      {art + kSub + SauceRecord(kNonBlink), MakeAttribute(7, 6, true)},
      {art + kSub + SauceRecord(0), MakeAttribute(7, 7, false)},
      {art, MakeAttribute(7, 7, false)},
  };
  for (const Case& c : cases) {
    Screen screen;
    ConsoleDevice device(screen);
    ShowScreenFile(device, c.file);
    EXPECT_EQ(screen.CellAt(1, 1).glyph, 'X');
    EXPECT_EQ(screen.CellAt(1, 1).attribute, c.attribute) << testing::PrintToString(c.file);
  }
}

TEST(SauceRecordInAScreenFile, EachPictureAndTheProgramsOwnScreensStartWithBlinkAsBlink) {
  Screen screen;
  ConsoleDevice device(screen);
  ShowScreenFile(device, kArt + kSub + SauceRecord(kNonBlink));
  ASSERT_TRUE(screen.IceColours());
  ShowScreenFile(device, kArt);
  EXPECT_FALSE(screen.IceColours()) << "a picture that does not ask";

  ShowScreenFile(device, "\x1b[?33h" + kArt);
  ASSERT_TRUE(screen.IceColours());
  screen.Print("the program's notice");
  EXPECT_TRUE(screen.IceColours()) << "printed over the picture";
  screen.Clear();
  EXPECT_FALSE(screen.IceColours()) << "a screen of the program's own";
}

TEST(SauceRecordInAScreenFile, ArtEndingInAnOpenSequenceBeforeTheRecord) {
  Screen screen;
  ConsoleDevice device(screen);
  ShowScreenFile(device, "art\x1b[1;3" + SauceRecord(0));
  EXPECT_EQ(screen.Text(), ExpectedText({{1, "art"}}));
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

}  // namespace
}  // namespace vyk

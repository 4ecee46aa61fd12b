/*
 * Plays real ANSI art files through ConsoleDevice onto a Screen and checks what is left there.
 * Each ArtCase names a file, the final cursor position and a few rows with their characters and
 * both colours; the RealArt fixture first makes sure that the file exists. One test writes the
 * bytes straight to the device, the other goes by way of LoadScreenFile and ShowScreenFile and
 * must end with the same screen. The list of cases at the end runs both tests for each file.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

#include "console/art/screen_files.h"
#include "console/console_device.h"
#include "support/screen_assertions.h"
#include "support/temp_dir.h"

// Real ANSI art as sysops put it in their screen files. The expected rows were
// checked against renderings of the same files: the screen shows the art's
// last rows after it scrolled, wrapped at column 80, without the SAUCE record.
namespace vyk {
namespace {

using test::ColourRow;

// VYK_SHARED_DIR is a macro that the build must define; the message in SetUp tells how to point it
// elsewhere.
std::string ArtFolder() { return std::string(VYK_SHARED_DIR) + "/ansi-art"; }
std::string ArtPath(const std::string& file) { return ArtFolder() + "/" + file; }

// CI always has the art beside the project; a missing folder there is a
// fault of the setup, not a reason to skip.
bool RunningUnderCi() {
  const char* ci = std::getenv("CI");
  // getenv gives null when the variable is not set, so that is asked first. Only the exact word
  // "true" counts; "1" or an empty value leaves the tests free to skip.
  return ci != nullptr && std::string_view(ci) == "true";
}

// Gives a row's background colours as one digit for each column, in the form the expected rows are
// written in, so a failed comparison shows at which column the colours part.
std::string BackgroundRow(const Screen& screen, int row) {
  std::string backgrounds;
  for (int column = 1; column <= kScreenColumns; ++column) {
    // Adding to '0' yields a digit only for the values 0 to 9; colour 4 becomes the character 4.
    // Rows and columns count from 1 on a Screen, not from 0.
    backgrounds.push_back(static_cast<char>('0' + screen.BackgroundAt(row, column)));
  }
  return backgrounds;
}

// A row of the screen as it must look once the whole file has been written. The three strings are
// compared separately, so a wrong colour is told apart from a wrong character.
struct ExpectedRow {
  // Counts from 1 at the top of the screen, not from the top of the art, whose first lines may
  // have scrolled away.
  int row;
  // Holds the characters as code page 437 bytes, so \xdb is a full block. It stops at the last
  // character that is not a space, and blanks behind it are not written out here.
  std::string text;
  // One digit for each of the 80 columns, blank ones too, with letters for the bright colours
  // above 9: f is 15, white.
  std::string colours;
  // Also 80 digits. Half blocks such as \xdf show both colours in one cell, so a wrong background
  // changes the picture even where the text is right.
  std::string backgrounds;
};

// One art file and what it must leave on the screen. A new case needs a line in the list at the
// end and nothing else.
struct ArtCase {
  std::string file;
  // The cursor's place after the last byte. It shows a line feed or a wrap too many at the end of
  // the art, which the few rows checked might miss.
  int cursorRow;
  int cursorColumn;
  // A choice of rows, in no set order; the rest of the screen is checked only for stray control
  // bytes and the SAUCE mark.
  std::vector<ExpectedRow> rows;
};

// The art is no part of the repository: it lies in the shared folder beside
// the project, which a fresh clone need not have.
class RealArt : public testing::TestWithParam<ArtCase> {
 protected:
  // Runs before each test of each case. Both ways out below keep the test's body from running, so
  // the bodies need not ask again whether the file is there.
  void SetUp() override {
    // False for a missing folder as well as for a missing file, so both end in the same message.
    if (std::filesystem::is_regular_file(ArtPath(GetParam().file))) return;
    const std::string reason = "no real art at " + ArtPath(GetParam().file) +
                               "; point the build at a folder that holds ansi-art/ with "
                               "cmake -B build/check -DVYK_SHARED_DIR=/path/to/it, then make check";
    if (RunningUnderCi()) {
      // A fatal failure, as a skip would let a build without the art count as passed.
      FAIL() << reason;
    } else {
      GTEST_SKIP() << reason;
    }
  }
};

TEST_P(RealArt, ShowsAsOnADosScreen) {
  const ArtCase& art = GetParam();
  const std::string bytes = test::ReadWholeFile(ArtPath(art.file));
  // Stops at once when nothing could be read; otherwise every row below would fail and hide the
  // cause.
  ASSERT_FALSE(bytes.empty()) << ArtPath(art.file);

  // Declared before the device that draws on it, so that it is also destroyed after it.
  Screen screen;
  ConsoleDevice device(screen);
  // The whole file goes in with one call, together with whatever follows the picture, so it is up
  // to the device to stop where the art ends.
  device.Write(bytes);

  EXPECT_EQ(screen.CursorRow(), art.cursorRow);
  EXPECT_EQ(screen.CursorColumn(), art.cursorColumn);
  // These are EXPECT checks, so one run shows every row that differs.
  for (const ExpectedRow& expected : art.rows) {
    EXPECT_EQ(screen.Row(expected.row), expected.text) << "row " << expected.row;
    EXPECT_EQ(ColourRow(screen, expected.row), expected.colours) << "row " << expected.row;
    EXPECT_EQ(BackgroundRow(screen, expected.row), expected.backgrounds) << "row " << expected.row;
  }
  // The expected rows cover only part of the screen, so this looks at every row for bytes that
  // should have been acted on and not drawn. Code page 437 has pictures for 0x1B and 0x1A too, so
  // a sequence that was not understood would appear as characters.
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string text = screen.Row(row);
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << "escape shown on row " << row;
    EXPECT_EQ(text.find('\x1a'), std::string::npos) << "SUB shown on row " << row;
    EXPECT_EQ(text.find("SAUCE"), std::string::npos) << "SAUCE shown on row " << row;
  }
}

// Shows that the way through a screen file on disk adds nothing to the art but a line end and
// loses nothing of it. The yardstick is a second screen written directly, so no expected rows are
// needed.
TEST_P(RealArt, LoadedAndShownAsAScreenFile) {
  const ArtCase& art = GetParam();
  test::TempDir dir;
  // Written in capitals and asked for in small letters below, so the file must be found whatever
  // the case of its name.
  dir.Write("VYK.ANS", test::ReadWholeFile(ArtPath(art.file)));

  Screen direct;
  ConsoleDevice directDevice(direct);
  directDevice.Write(test::ReadWholeFile(ArtPath(art.file)));
  // Showing a screen file ends with a new line, so the direct screen gets one too. It matters for
  // art that stops within a line, such as the case whose cursor stays at column 59: the carriage
  // return takes it to column 1.
  directDevice.Write("\r\n");

  Screen shown;
  ConsoleDevice device(shown);
  ShowScreenFile(device, LoadScreenFile(dir.File("vyk.ans")));
  // Compares the two screens as a whole and not just chosen rows.
  EXPECT_EQ(shown, direct);
  // Two screens that are equal could still both be wrong; this pins down that whatever is written
  // next starts at the left edge.
  EXPECT_EQ(shown.CursorColumn(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Blocktronics, RealArt,
    testing::Values(
    ArtCase{"ansi_love_n-anakin.ans", 24, 1, {
        {1, "              \xb0\xb0\xb1\xb1\xb2\xb2\xb0\xb2\xdb\xdb\xb2\xb2\xb0\xdb\xb0 \xb0    \xb0  \xb0\xb2  \xb2\xb0\xb2 \xde\xdb\xdf  \xb0\xb0             \xdf\xb2\xdb\xdd",
         "77777777777777444ccccffffcc4474777747740770407fff7744777777777777711117777777777",
         "00000000000000000007770077400000000000040040400000000000000000000000000000000000"},
        {22, "                          \xb0\xb1\xb2\xb0\xb2\xb0\xdb\xdb\xdb\xb0\xb2\xb0\xb2\xb1\xb0      \xde\xb2\xb2    \xde \xdb\xb0 \xdb\xb2\xb0   \xdb",
         "77777777777777777777777774444ccfffffcc44477777744f777747447444777477777777777777",
         "00000000000000000000000000000447000744000000000000000000000000000000000000000000"},
    }},
    ArtCase{"apathy_13_apathy13.ans", 25, 1, {
        {24, "    James (aka Misfit)",
         "77773333333333333333333333333333333333333333333333333333333333333333333333333333",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {1, "    ago), in the best way we could - by dedicating this release to them and",
         "33333333333333333333333333333333333333333333333333333333333333333333333333333333",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    }},
    ArtCase{"apathy_13_goo-jf.ans", 25, 1, {
        {24, "..ANSii.bY..                 ..::mypalGOO^APATHY::..                 ..iN.MMXV..",
         "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {12, "\xdb\xdb\xdb\xdb\xdb\xdb\xdd\xde\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdd\xde\xdd\xde\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdd\xde\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb",
         "77777776666666666666666776666666666666667777777777777777777777777777777777777777",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    }},
    ArtCase{"awaken_txt-bb01.ans", 25, 1, {
        {24, "      ascii-ish nfo artwork by the textmode exorcist of blocktronics 2013",
         "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {3, "\xb2\xb2\xb2\xb2\xb2\xb2\xb2\xb2\xdb\xdb\xdb\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf       \xb1  \xb0\xdf\xdc      \xb0        \xb0\xb0\xdc\xdc\xdc\xdc\xb2\xb2\xb2\xb2\xb0\xb0\xb0             \xdf\xdf\xdf\xdb\xdb",
         "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    }},
    ArtCase{"block_n_roll_n-btbook.ans", 25, 59, {
        {25, "\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xb2\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb  \xdb\xdb\xdb\xdc\xdc\xb2\xb2\xdf\xdf\xdb",
         "88888888888888888888888888888888888888888888887788888888888888888888888888888888",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {5, "\xb2\xdc\xde\xb2\xb2\xdb\xdc\xdb\xdf  \xdc\xdc\xdf\xdc  \xb2  \xb1  \xdc\xdc\xb0\xb2    \xb2\xdf\xdf\xdf\xb0\xb0\xb0\xb2\xb2\xb2\xdb\xdb\xb2\xb2\xb2\xb2\xdd     \xb2\xb2\xdb\xb2\xdd \xb0 \xdc\xdc\xdc  \xde\xb0\xb0\xdc\xdf    \xdb\xdb\xdb",
         "88888888888838eee888888838888888888888888888888888888888888888888888888888888888",
         "30033333000003330333300003303333000000000003333033333000300000000003330000000000"},
    }},
    ArtCase{"block_n_roll_wz-angel-dust.ans", 25, 1, {
        {20, "\xdb\xdf\xdc\xb0\xb2\xdb\xb2\xdb\xdb\xb2\xb0\xdb\xb2\xb0\xb2 \xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb \xdb\xb0\xdb\xdb\xdb\xb0\xdb\xdb\xb0\xb0\xdb\xb0\xb0\xb2\xdb\xdb\xdb\xb0\xdb\xdb \xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb",
         "fff99f9ff99p99971111111111111111111111111117f999f99f999999pf99f97111111111111111",
         "00000000000700300000000000000000000000000000000000000000007000000000000000000000"},
    }},
    ArtCase{"block_to_the_future_we-blockdaniels.ans", 25, 1, {
        {18, "\xdf  \xdf\xdc\xdc   \xfe\xdf  \xde\xdd                \xdf\xb1\xfe\xdf  \xdf\xfe\xdc\xdc\xfe\xfe\xdf                      \xdc   \xdf\xdc",
         "fffffffffffffff8fffffffffffffff8888888888888ffffffffffffffffffffff888888ffffffff",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    }},
    ArtCase{"blockfury_h7-bfurysmalllogos.ans", 25, 1, {
        {4, "shroo-ms header for shrm00===MZZHHHCC",
         "777777777777777777777777777777ee7bbb78888888888888888888888888888888888888888888",
         "00000000000000000000000000000055033300000000000000000000000000000000000000000000"},
        {21, "a while ago i asked Agoranet's bbs discussion area if there were any small",
         "77777777777777777777777777777777777777777777777777777777777777777777777777dddddd",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    }},
    ArtCase{"blocktober__pumpkin_by_h7.ans", 25, 1, {
        {24, " enzolito's pumpkin carving challenge",
         "78888888888888888888888888888888888882222222222222222222222222222222222222222222",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {10, "     \xdf \xdb\xb2\xb2\xdb\xdc \xdf\xdb  \xdf\xdb\xdb\xdb\xdb\xdc\xdd\xb0\xdb\xdb\xdb\xdc\xb0 \xdc\xdc\xdc\xdc\xdb \xdb\xb2\xdc\xdc\xdc\xdc\xdb\xdb\xdb\xdb\xdb\xdb\xdf \xdb\xdb\xdb \xdb\xdb\xdf\xdf     \xdb \xdb\xdb\xdb\xb1\xdb\xdb\xb1\xdb \xdb",
         "777cc6c6ee44444447fffff787ffff4ffff74ffff787fffffff7ff4fff7c44444444464466688888",
         "00000004440000000000007000007400000000470000000007000000070000000000040040000000"},
    }},
    ArtCase{"blocktober_fil-pain.ans", 25, 1, {
        {8, "                               \"Et tu, Brute?\"",
         "7ffff777777777777777777777777777777777777777777777777777777777777777777777777777",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {24, "                               lorem ipsumtronics",
         "44444444444444444444444444444444444444444444444444444444444444444444444444444444",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    }},
    ArtCase{"res_v_olution_cs-deadlines.ans", 25, 1, {
        {19, " \xb1\xb1\xb1\xb1\xb0  \xb2\xdc  \xdf\xdf \xdc\xdb\xdf   \xdb\xb0\xdf\xdc\xb0I am no good with them\xb0\xdc\xdf\xdc     \xdb\xdc  \xdf\xdf \xdc\xdb\xdf  \xdf\xdb\xdb\xdb\xdb\xdf\xdf  \xb2\xb2",
         "bbbbbbbbbb34dd3bbbbbbbb864eeeeeeeeeeeeeeeeeeeeee46888888bbb45dd5bbbbbbbbbbbbbbbb",
         "00000000000000003000030006666666666666666666666660000000030000000300003333000000"},
        {24, "                                                            // cS - bl\xb0\x63ktr\xb0nics",
         "88888888888888888888888888888888888888888888888888888888888888888888888888888888",
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    }},
    ArtCase{"there_will_be_blocks__05_calendar_2017_may_by_smooth.ans", 25, 1, {
        {15, "\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xb1\xdf\xdf\xdf\xdc\xdb\xdb\xdb\xdb\xb1\xb1\xb0 \xdd\xdd\xdb\xdb\xdb\xb2\xb1 \xdb\xb2\xdb \xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xb2\xdb \xdb\xdb \xdb\xdb\xdb \xb2\xb1\xdb\xdb\xdb\xde\xde  \xb1\xb2\xb2\xdb\xdb\xb1     \xb2\xdf\xdf\xdf\xdf\xdb\xdb\xdc\xdb\xdb",
         "99999999999999999998888888888888888888888888888888888888877999999999999999999999",
         "00000000000000000000000006600500000000005000000000660000000000000000000000000000"},
    }}
    ),
    [](const testing::TestParamInfo<ArtCase>& info) {
      // Makes the part of the test's name that tells the cases apart. GoogleTest takes only
      // letters, digits and underscores there and refuses two equal names, so files that differ
      // only in such signs as "-" and "_" cannot both be listed.
      std::string name;
      // Drops the last four characters, the ".ans", so each file listed must have an ending of
      // that length.
      for (char c : info.param.file.substr(0, info.param.file.size() - 4)) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold. ansi_love_n-anakin.ans gives ansi_love_n_anakin.
        name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
      }
      return name;
    });
// clang-format on

}  // namespace
}  // namespace vyk

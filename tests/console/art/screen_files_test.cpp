/*
 * Covers reading a screen file from disk and showing its bytes on the console. The loading tests
 * use real files in a temporary directory and compare the returned text byte for byte. The showing
 * tests play bytes through a ConsoleDevice and check the screen's text and cursor. A refused file
 * loads as an empty text, which is then shown like an empty picture; the last test runs both steps
 * together.
 */
#include "console/art/screen_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console_device.h"
#include "support/screen_assertions.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::ExpectedText;
using test::ScopedCurrentDirectory;
using test::TempDir;

TEST(LoadScreenFile, MissingFileIsCreatedEmptyInTheCurrentDirectory) {
  TempDir dir;
  // The name below is relative, so the working directory must be the temporary one, or the file
  // would be created wherever the tests run.
  ScopedCurrentDirectory here(dir.Path());
  EXPECT_EQ(LoadScreenFile("VYK.ANS"), "");
  EXPECT_TRUE(dir.Exists("VYK.ANS"));
  EXPECT_EQ(dir.Read("VYK.ANS"), "");
}

TEST(LoadScreenFile, FindsTheNameInAnyCase) {
  TempDir dir;
  dir.Write("player.ans", "\x1b[31mart\r\n");
  EXPECT_EQ(LoadScreenFile(dir.File("PLAYER.ANS")), "\x1b[31mart\r\n");
}

TEST(LoadScreenFile, LoadsWholeUpTo1MiBAndNothingAbove) {
  struct Case {
    std::size_t size;
    bool loaded;
  };
  // The limit itself still loads whole; one byte more gives an empty text, not a shortened one.
  for (const Case& c : {Case{32767, true}, Case{32768, true}, Case{200000, true},
                        Case{static_cast<std::size_t>(kLargestScreenFile), true},
                        Case{static_cast<std::size_t>(kLargestScreenFile) + 1, false}}) {
    TempDir dir;
    std::string bytes(c.size, '\xdb');
    bytes.back() = 'E';
    dir.Write("BIG.ANS", bytes);
    EXPECT_EQ(LoadScreenFile(dir.File("BIG.ANS")), c.loaded ? bytes : std::string()) << c.size;
    EXPECT_EQ(dir.Read("BIG.ANS").size(), c.size) << "the file stays as it is";
  }
}

TEST(LoadScreenFile, SomethingThatIsNoRegularFileGivesAnEmptyText) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("DIR.ANS").c_str(), 0755), 0);
  // Opening a FIFO for reading normally blocks until a writer comes. None does here, so a loader
  // that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(dir.File("FIFO.ANS").c_str(), 0644), 0);
  EXPECT_EQ(LoadScreenFile(dir.File("DIR.ANS")), "");
  EXPECT_EQ(LoadScreenFile(dir.File("FIFO.ANS")), "");
}

TEST(ShowScreenFile, BytesThroughTheDeviceThenCarriageReturnLineFeed) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::pair<int, std::string>> rows;
    int cursorRow;
  };
  const std::vector<Case> cases = {
      {"empty picture: only the line end", "", {{3, "before"}}, 4},
      {"no line end of its own", "\x1b[5;1Hpicture", {{3, "before"}, {5, "picture"}}, 6},
      {"ends in a line end", "\x1b[5;1Hpicture\r\n", {{3, "before"}, {5, "picture"}}, 7},
      {"SAUCE record after SUB", "\x1b[5;1Hart\x1aSAUCE00 title", {{3, "before"}, {5, "art"}}, 6},
      {"open sequence at SUB", "\x1b[5;1Hart\x1b[1;3\x1a", {{3, "before"}, {5, "art"}}, 6},
  };
  for (const Case& c : cases) {
    Screen screen;
    // Text and cursor start on row 3 to show that the picture is drawn over what is there, from
    // the current position. The empty picture thus ends on row 4, and one with its own line end on
    // row 5 ends on row 7.
    screen.MoveTo(3, 1);
    screen.Print("before");
    ConsoleDevice device(screen);
    ShowScreenFile(device, c.bytes);
    EXPECT_EQ(screen.Text(), ExpectedText(c.rows)) << c.name;
    EXPECT_EQ(screen.CursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(screen.CursorColumn(), 1) << c.name;
  }
}

TEST(ShowScreenFile, PictureTooLargeIsNotShownAndTheProgramGoesOn) {
  TempDir dir;
  dir.Write("HUGE.ANS", std::string(static_cast<std::size_t>(kLargestScreenFile) + 10, 'x'));
  Screen screen;
  ConsoleDevice device(screen);
  // The load gives an empty text, so only the closing line end is sent and the cursor goes from
  // row 1 to row 2.
  ShowScreenFile(device, LoadScreenFile(dir.File("HUGE.ANS")));
  EXPECT_EQ(screen.Text(), ExpectedText({}));
  EXPECT_EQ(screen.CursorRow(), 2);
}

}  // namespace
}  // namespace vyk

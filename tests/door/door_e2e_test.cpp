// VYK as a door of a board, end to end: a caller's BBS terminal over the
// socket of DOOR32.SYS and over standard input and output, shown by an
// emulator fed as a CP437 terminal decodes what VYK sends.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_game/sample_game.h"
#include "support/door_caller.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::DoorCaller;
using test::TempDir;
using Line = DoorCaller::Line;

constexpr const char* kMenuShown = "(Esc) Quit VYK";

// A DOOR32.SYS for a caller on the socket the door is given.
std::string Door32(int level, int minutes = 60) {
  return "2\r\n" + std::to_string(DoorCaller::kSocketInTheDoor) +
         "\r\n38400\r\nTestBBS 1.0\r\n1\r\nJo Sysop\r\nThe Keeper\r\n" + std::to_string(level) + "\r\n" +
         std::to_string(minutes) + "\r\n1\r\n1\r\n";
}

struct Board {
  TempDir dir;
  std::string before;
  bool ready = false;

  explicit Board(int level = 100) {
    ready = sample::WriteSampleGame(dir.Path());
    std::ofstream(dir.File("DOOR32.SYS"), std::ios::binary) << Door32(level);
    before = dir.Read("game/PLAYER.DAT");
  }
  std::vector<std::string> Arguments(Line line, std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments = {dir.File("DOOR32.SYS"), "--min-level", "50"};
    if (line == Line::kPipes) arguments.push_back("--stdio");
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
  bool UnsavedKept() const {
    if (!std::filesystem::is_directory(dir.File("BACKUP"))) return false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("BACKUP"))) {
      if (entry.path().filename().string().starts_with("UNSAVED-")) return true;
    }
    return false;
  }
};

std::string NameOf(Line line) { return line == Line::kSocket ? "Socket" : "Pipes"; }

class DoorOverEachLine : public ::testing::TestWithParam<Line> {};

// Opens account 1's page of fields and sets its gold.
::testing::AssertionResult ChangeTheGold(DoorCaller& caller) {
  caller.Send("p");
  if (!caller.WaitForText("Press any key to begin")) return ::testing::AssertionFailure() << caller.Screen();
  caller.Send(" ");
  if (!caller.WaitForText("Command (?/Help):")) return ::testing::AssertionFailure() << caller.Screen();
  caller.Send("e1\r");
  if (!caller.WaitForText("(0)Gold on Hand    : 7517")) return ::testing::AssertionFailure() << caller.Screen();
  caller.Send("0");
  caller.Send("424242\r");
  if (!caller.WaitForText("(0)Gold on Hand    : 424242")) return ::testing::AssertionFailure() << caller.Screen();
  return ::testing::AssertionSuccess();
}

TEST_P(DoorOverEachLine, TheMenuComesInCp437AndAnAccountIsEditedAndSaved) {
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, GetParam(), board.dir.Path(), board.Arguments(GetParam()));
  ASSERT_TRUE(caller.Started());
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  // The frame's double lines as CP437 bytes, none as UTF-8.
  EXPECT_NE(caller.Received().find('\xCD'), std::string::npos);
  EXPECT_EQ(caller.Received().find("\xE2\x95"), std::string::npos);
  EXPECT_TRUE(caller.Showing("═")) << caller.Screen();

  ASSERT_TRUE(ChangeTheGold(caller));
  caller.Send("q");
  ASSERT_TRUE(caller.WaitForText("Command (?/Help):")) << caller.Screen();
  caller.Send("q");
  ASSERT_TRUE(caller.WaitForText("Save (Y/n):")) << caller.Screen();
  caller.Send("\r");
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen();
  caller.Send("\x1b");
  EXPECT_EQ(caller.WaitForExit(), 0) << board.dir.Read("door-stderr");
  EXPECT_NE(board.dir.Read("game/PLAYER.DAT"), board.before);
  // The caller's alias is the user of the log's lines, beside the login name.
  EXPECT_NE(board.dir.Read("VYK.LOG").find("\"user\":\"The Keeper ("), std::string::npos) << board.dir.Read("VYK.LOG");
}

// The caller goes away in the middle of an edit: the door ends within
// seconds, the game's files as they were, the change kept for the next start.
TEST_P(DoorOverEachLine, AHangUpMidEditKeepsTheUnsavedChanges) {
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, GetParam(), board.dir.Path(), board.Arguments(GetParam()));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  ASSERT_TRUE(ChangeTheGold(caller));
  caller.HangUp();
  EXPECT_EQ(caller.WaitForExit(), 128 + SIGHUP) << board.dir.Read("door-stderr");
  EXPECT_EQ(board.dir.Read("game/PLAYER.DAT"), board.before);
  EXPECT_TRUE(board.UnsavedKept());
}

// No key for the idle limit: a warning on row 25 first, then the door ends
// as at a hang-up.
TEST_P(DoorOverEachLine, TheIdleLimitWarnsAndEndsTheDoor) {
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, GetParam(), board.dir.Path(), board.Arguments(GetParam(), {"--idle", "3"}));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  ASSERT_TRUE(ChangeTheGold(caller));
  ASSERT_TRUE(caller.WaitFor([](const DoorCaller& c) { return c.Rows().at(24).starts_with("No key for a while"); }))
      << caller.Screen();
  EXPECT_EQ(caller.WaitForExit(), 1);
  EXPECT_NE(board.dir.Read("door-stderr").find("no key for 3 seconds"), std::string::npos)
      << board.dir.Read("door-stderr");
  EXPECT_EQ(board.dir.Read("game/PLAYER.DAT"), board.before);
  EXPECT_TRUE(board.UnsavedKept());
}

// A caller below the level gets one line and nothing is written.
TEST_P(DoorOverEachLine, ACallerBelowTheLevelIsRefusedWritingNothing) {
  Board board(10);
  ASSERT_TRUE(board.ready);
  const auto listing = [&board] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board.dir.Path())) {
      if (entry.path().filename() != "door-stderr") names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> files = listing();
  const std::string settings = board.dir.Read("VYK.CFG");
  DoorCaller caller(VYK_BINARY, GetParam(), board.dir.Path(), board.Arguments(GetParam()));
  EXPECT_EQ(caller.WaitForExit(), 1);
  const std::string refusal = "your security level (10) is below 50";
  EXPECT_TRUE(caller.Showing(refusal)) << caller.Screen();
  EXPECT_NE(board.dir.Read("door-stderr").find(refusal), std::string::npos) << board.dir.Read("door-stderr");
  EXPECT_EQ(listing(), files);
  EXPECT_EQ(board.dir.Read("VYK.CFG"), settings);
  EXPECT_EQ(board.dir.Read("game/PLAYER.DAT"), board.before);
}

INSTANTIATE_TEST_SUITE_P(Lines, DoorOverEachLine, ::testing::Values(Line::kSocket, Line::kPipes),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace vyk

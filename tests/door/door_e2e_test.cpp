// VYK as a door of a board, end to end: a caller's BBS terminal over the
// socket of DOOR32.SYS and over standard input and output, shown by an
// emulator fed as a CP437 terminal decodes what VYK sends.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "application/startup.h"
#include "console/cp437.h"
#include "console/console.h"
#include "sample_game/sample_game.h"
#include "support/door_caller.h"
#include "support/screen_watch.h"
#include "support/shell_in_pty.h"
#include "support/scripted_keyboard.h"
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

// A field of account 1's page: its key, its name, its row.
struct PageField {
  char key;
  std::string name;
  int row;
};

// Types `typed` (Enter and all) into `field` on the page of fields, and
// waits for its row to show `shown` and for the command prompt.
::testing::AssertionResult EnterField(DoorCaller& caller, const PageField& field, const std::string& typed,
                                      const std::string& shown) {
  caller.Send(std::string(1, field.key));
  if (!caller.WaitForText(field.name + ": ")) return ::testing::AssertionFailure() << caller.Screen();
  caller.Send(typed);
  std::string row = std::string("  (") + field.key + ")" + field.name;
  row.resize(21, ' ');
  row += ": " + shown;
  if (!caller.WaitFor([&](const DoorCaller& d) { return d.Rows().at(static_cast<std::size_t>(field.row - 1)) == row; }) ||
      !caller.WaitForText("Command (?/Help):")) {
    return ::testing::AssertionFailure() << "wanted \"" << row << "\"\n" << caller.Screen();
  }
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
  EXPECT_NE(board.dir.Read("game/VYK.LOG").find("\"user\":\"The Keeper ("), std::string::npos)
      << board.dir.Read("game/VYK.LOG");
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

// Every cell the caller sees is the Screen's, in colour, at each step of a
// walk: the frame writer's least bytes, CP437 and the wrap of BBS terminals
// (a bottom right cell that scrolled would move every row).
TEST_P(DoorOverEachLine, EachStepShowsTheWholeScreenCellByCell) {
  const std::vector<std::string> keys = {"p", " ", "e", "1", "\r", "0", "7", "\r"};
  Board recorded;
  ASSERT_TRUE(recorded.ready);
  std::vector<Screen> screens;
  {
    const test::ScopedCurrentDirectory inGame(recorded.dir.Path());
    Screen screen;
    test::ScriptedKeyboard keyboard(screen);
    for (const std::string& key : keys) keyboard.Press(static_cast<unsigned char>(key[0]));
    Console console{screen, keyboard};
    try {
      RunProgram(console, nullptr);
    } catch (const test::ScriptExhausted&) {
      // The walk ends in the editor.
    }
    screens = keyboard.Frames();
  }
  ASSERT_EQ(screens.size(), keys.size() + 1);
  static const test::TerminalType kBbsTerminal{"a BBS terminal (CP437 ANSI)", test::Colours::kEight, true, false, true};
  const test::Watch watch(kBbsTerminal, false);
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, GetParam(), board.dir.Path(), board.Arguments(GetParam()));
  std::string difference;
  for (std::size_t step = 0; step < screens.size(); ++step) {
    if (step > 0) caller.Send(keys[step - 1]);
    const bool same = caller.WaitFor(
        [&](const DoorCaller& c) { return (difference = watch.Difference(c.Terminal(), screens[step])).empty(); },
        std::chrono::seconds(10));
    ASSERT_TRUE(same) << "step " << step << ": " << difference << "\n" << caller.Screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, DoorOverEachLine, ::testing::Values(Line::kSocket, Line::kPipes),
                         [](const auto& info) { return NameOf(info.param); });

// What telnet sends beside the keys is never a key: negotiation (also of an
// option whose number is a menu key's letter), subnegotiations, other
// commands; the answers are telnet's own.
TEST(DoorOverTelnet, IacSequencesAreNeverKeys) {
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, Line::kSocket, board.dir.Path(), board.Arguments(Line::kSocket));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  const std::string noise =
      "\xFF\xFD\x01"              // DO ECHO
      "\xFF\xFB\x1F"              // WILL NAWS
      "\xFF\xFD\x70"              // DO 'p'
      "\xFF\xFB\x6D"              // WILL 'm'
      "\xFF\xFA\x18pmb\xFF\xF0"   // SB TERMINAL-TYPE "pmb" SE
      "\xFF\xF1"                  // NOP
      "\xFF\xFF";                 // the byte 255, a key the menu has not
  caller.Send(noise);
  ASSERT_TRUE(caller.WaitFor([](const DoorCaller& c) {
    const std::string& got = c.Received();
    return got.find("\xFF\xFB\x01") != std::string::npos && got.find("\xFF\xFD\x1F") != std::string::npos &&
           got.find("\xFF\xFC\x70") != std::string::npos && got.find("\xFF\xFE\x6D") != std::string::npos;
  })) << "the answers: will echo, do window size, won't and don't the others";
  // The same again changes nothing, so that the two ends never answer each
  // other for ever.
  const std::size_t answered = caller.Received().size();
  caller.Send("\xFF\xFD\x01\xFF\xFB\x1F");
  caller.Send("\x0c");
  ASSERT_TRUE(caller.WaitFor([answered](const DoorCaller& c) { return c.Received().size() > answered + 100; }));
  EXPECT_EQ(caller.Received().find("\xFF\xFB\x01", answered), std::string::npos);
  EXPECT_TRUE(caller.Showing(kMenuShown)) << caller.Screen();
  caller.Send("p");
  EXPECT_TRUE(caller.WaitForText("Press any key to begin")) << caller.Screen();
}

// The window size from telnet: too small shows the notice, large enough
// the screen again.
TEST(DoorOverTelnet, TheWindowSizeOfTelnetShowsTheNoticeUntilItFits) {
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, Line::kSocket, board.dir.Path(), board.Arguments(Line::kSocket));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  caller.Send(std::string("\xFF\xFA\x1F\x00\x50\x00\x18\xFF\xF0", 9));
  ASSERT_TRUE(caller.WaitForText("VYK needs a terminal of at least 80x25; this one is 80x24.")) << caller.Screen();
  EXPECT_TRUE(caller.Showing("Make the window at least 80x25, or press Esc to leave.")) << caller.Screen();
  // A key the caller cannot see the effect of does nothing.
  caller.Send("p");
  caller.Send(std::string("\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0", 9));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen();
  caller.Send("\x1b");
  EXPECT_EQ(caller.WaitForExit(), 0);
}

// The answer to the size query: none within a second is 80x25, the menu
// comes and Esc leaves it; 80x24 shows the notice, and Esc there leaves.
TEST(DoorOverStdio, TheAnswerToTheSizeQueryDecidesBetweenTheMenuAndTheNotice) {
  struct Case {
    const char* name;
    const char* answer;  // nullptr: none
    const char* shown;
    int status;
  };
  const Case cases[] = {
      {"no answer", nullptr, kMenuShown, 0},
      {"80x24", "\x1b[24;80R", "VYK needs a terminal of at least 80x25; this one is 80x24.", 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    ASSERT_TRUE(board.ready);
    DoorCaller caller(VYK_BINARY, Line::kPipes, board.dir.Path(), board.Arguments(Line::kPipes), false);
    ASSERT_TRUE(caller.WaitFor([](const DoorCaller& d) { return d.Received().find("\x1b[6n") != std::string::npos; }));
    if (c.answer != nullptr) caller.Send(c.answer);
    ASSERT_TRUE(caller.WaitForText(c.shown)) << caller.Screen() << board.dir.Read("door-stderr");
    caller.Send("\x1b");
    EXPECT_EQ(caller.WaitForExit(), c.status);
  }
}

// SIGHUP, as a board sends it when the caller drops, ends a door on
// standard input and output as a hang-up.
TEST(DoorOverStdio, SighupEndsTheDoorAsAHangUp) {
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, Line::kPipes, board.dir.Path(), board.Arguments(Line::kPipes));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  ASSERT_TRUE(ChangeTheGold(caller));
  ASSERT_EQ(::kill(caller.Pid(), SIGHUP), 0);
  EXPECT_EQ(caller.WaitForExit(), 128 + SIGHUP);
  EXPECT_EQ(board.dir.Read("game/PLAYER.DAT"), board.before);
  EXPECT_TRUE(board.UnsavedKept());
}

// Keys as BBS terminals send them, in a typed number: DEL and BS delete,
// the cursor keys move, and CR LF, CR NUL and CR are one Enter each.
TEST(DoorOverTelnet, KeysComeAsBbsTerminalsSendThem) {
  struct Case {
    const char* name;
    std::string typed;
    const char* shown;
  };
  const Case cases[] = {
      {"DEL, CR LF", "42\x7F" "3\r\n", "43"},
      {"BS, CR NUL", std::string("52\x08" "6\r\0", 6), "56"},
      {"cursor left, CR", "45\x1b[D9\r", "495"},
      {"Home and End, CR LF", "12\x1b[H" "3\x1b[F" "4\r\n", "3124"},
  };
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, Line::kSocket, board.dir.Path(), board.Arguments(Line::kSocket));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  ASSERT_TRUE(ChangeTheGold(caller));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One Enter: the page, not the next one, with the new value.
    EXPECT_TRUE(EnterField(caller, {'0', "Gold on Hand", 12}, c.typed, c.shown));
  }
}

// A program of the menu runs only with the caller's connection as its input
// and output: over a socket it cannot, and says so.
TEST(DoorOverTelnet, MenuProgramsSayTheyCannotRunOverASocket) {
  Board board;
  ASSERT_TRUE(board.ready);
  const std::string program = board.dir.File("Export.exe");
  std::ofstream(program) << "#!/bin/sh\ntouch ran\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  DoorCaller caller(VYK_BINARY, Line::kSocket, board.dir.Path(), board.Arguments(Line::kSocket));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  caller.Send("e");
  EXPECT_TRUE(caller.WaitForText("Export.exe could not be started: the door talks to the caller over a socket"))
      << caller.Screen();
  EXPECT_FALSE(std::filesystem::exists(board.dir.File("ran")));
}

// A field's "%%FILE" takes a file inside the VYK directory or the game
// directory, never one beyond them, also through a link.
TEST(DoorOverTelnet, AFieldTakesFilesOnlyFromTheVykAndGameDirectories) {
  Board board;
  ASSERT_TRUE(board.ready);
  TempDir outside;
  std::ofstream(outside.File("secret.txt")) << "Outside Secret";
  std::ofstream(board.dir.File("inside.txt")) << "Inside Name";
  std::ofstream(board.dir.File("game/ingame.txt")) << "Game Name";
  std::filesystem::create_symlink(outside.File("secret.txt"), board.dir.File("link.txt"));
  DoorCaller caller(VYK_BINARY, Line::kSocket, board.dir.Path(), board.Arguments(Line::kSocket));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  ASSERT_TRUE(ChangeTheGold(caller));
  struct Case {
    std::string typed;
    const char* shown;
  };
  const Case cases[] = {
      {"%%" + outside.File("secret.txt"), "Anke Sollmer"},
      {"%%link.txt", "Anke Sollmer"},
      {"%%inside.txt", "Inside Name"},
      {"%%game/ingame.txt", "Game Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(EnterField(caller, {'2', "Real Name", 4}, c.typed + "\r", c.shown));
  }
}

// Over standard input and output, the program gets the caller's connection:
// what it writes reaches the caller, and the menu comes back whole.
TEST(DoorOverStdio, MenuProgramsRunWithTheCallersConnection) {
  Board board;
  ASSERT_TRUE(board.ready);
  const std::string program = board.dir.File("Export.exe");
  std::ofstream(program) << "#!/bin/sh\ntouch started\nread line\necho \"PROGRAM GOT $line\"\ntouch ran\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  DoorCaller caller(VYK_BINARY, Line::kPipes, board.dir.Path(), board.Arguments(Line::kPipes));
  ASSERT_TRUE(caller.WaitForText(kMenuShown)) << caller.Screen() << board.dir.Read("door-stderr");
  caller.Send("e");
  ASSERT_TRUE(caller.WaitFor([&board](const DoorCaller&) { return std::filesystem::exists(board.dir.File("started")); }));
  caller.Send("hello\n");
  ASSERT_TRUE(caller.WaitFor([](const DoorCaller& c) { return c.Received().find("PROGRAM GOT hello") != std::string::npos; }))
      << caller.Screen();
  EXPECT_TRUE(caller.WaitFor([&board](const DoorCaller& c) {
    return std::filesystem::exists(board.dir.File("ran")) && c.Showing(kMenuShown) && !c.Showing("PROGRAM GOT");
  })) << caller.Screen();
  caller.Send("\x1b");
  EXPECT_EQ(caller.WaitForExit(), 0);
}

// A board that gives standard input and output as a pseudo-terminal in its
// line mode: the caller's keys come at once, without Enter, and no echo.
TEST(DoorOverStdio, APseudoTerminalInLineModeGivesEachKeyAtOnce) {
  Board board;
  ASSERT_TRUE(board.ready);
  test::ShellInPty program({.command = {VYK_BINARY, "door", board.dir.File("DOOR32.SYS"), "--stdio", "--min-level", "50"},
                            .environment = {"PATH=/usr/bin:/bin", "HOME=" + board.dir.Path(),
                                            "ASAN_OPTIONS=log_path=" + board.dir.Path() + "/asan"},
                            .directory = board.dir.Path(),
                            .jobControl = false});
  ASSERT_TRUE(program.Started());
  test::EmulatedTerminal terminal(80, 25, true);
  const auto showing = [&terminal](const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      std::string line;
      for (int column = 1; column <= 80; ++column) {
        const char32_t c = terminal.CellAt(row, column).character;
        AppendUtf8(line, c == 0 ? U' ' : c);
      }
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  const auto waitFor = [&](const std::string& text) {
    for (int tries = 0; tries < 200 && !showing(text); ++tries) terminal.Feed(test::Utf8OfCp437(program.Read(50)));
    return showing(text);
  };
  ASSERT_TRUE(waitFor(kMenuShown));
  program.Send("p");
  EXPECT_TRUE(waitFor("Press any key to begin"));
}

// Without --min-level the door is a usage error that names it.
TEST(DoorCommandLine, WithoutTheLevelItIsAUsageErrorNamingIt) {
  Board board;
  ASSERT_TRUE(board.ready);
  DoorCaller caller(VYK_BINARY, Line::kPipes, board.dir.Path(), {board.dir.File("DOOR32.SYS"), "--stdio"});
  EXPECT_EQ(caller.WaitForExit(), 2);
  EXPECT_NE(board.dir.Read("door-stderr").find("--min-level"), std::string::npos) << board.dir.Read("door-stderr");
  EXPECT_EQ(caller.Received(), "");
}

// A drop file that names no way to the caller is refused with a message.
TEST(DoorCommandLine, ALocalOrSerialCommTypeIsRefused) {
  struct Case {
    const char* file;
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {"DOOR32.SYS", "0\r\n0\r\n0\r\nBBS\r\n1\r\nJo\r\nJo\r\n100\r\n60\r\n1\r\n1\r\n", "local console"},
      {"DOOR32.SYS", "1\r\n3\r\n38400\r\nBBS\r\n1\r\nJo\r\nJo\r\n100\r\n60\r\n1\r\n1\r\n", "serial line"},
      {"DORINFO1.DEF", "BBS\r\nSy\r\nSop\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\nJO\r\nSYSOP\r\nHere\r\n1\r\n100\r\n60\r\n-1\r\n",
       "serial line"},
      {"DOOR32.SYS", "2\r\n99\r\n38400\r\nBBS\r\n1\r\nJo\r\nJo\r\n100\r\n60\r\n1\r\n1\r\n", "names no open socket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.said);
    Board board;
    ASSERT_TRUE(board.ready);
    std::ofstream(board.dir.File(c.file), std::ios::binary) << c.text;
    DoorCaller caller(VYK_BINARY, Line::kSocket, board.dir.Path(), {board.dir.File(c.file), "--min-level", "1"});
    EXPECT_EQ(caller.WaitForExit(), 1);
    EXPECT_NE(board.dir.Read("door-stderr").find(c.said), std::string::npos) << board.dir.Read("door-stderr");
  }
}

}  // namespace
}  // namespace vyk

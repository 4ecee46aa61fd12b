// The whole program in a real terminal: vyk runs on the sample game in a
// tmux pane, started from a shell that first prints a marker line, so that
// the user's screen can be seen coming back at the end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/pane_look.h"
#include "support/shell_in_pty.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "support/vyk_in_tmux.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::Showing;
using test::TempDir;
using test::TmuxSession;

TEST(ProgramEndToEnd, StartsOnTheSampleGameAndGivesTheScreenBackAtEsc) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  // The quotes split the marker in the typed command, so only the shell's
  // output reads as the marker.
  tmux.Type("cd '" + dir.Path() + "' && echo VYK-MARK''ER-LINE && '" + VYK_BINARY + "'; echo vyk-exit-$?");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("(P) Player accounts"))) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitFor(Showing("-=VYK Editor=-"))) << tmux.LastCapture();

  tmux.Press("u");
  ASSERT_TRUE(tmux.WaitFor(Showing("Do you run a VORN board of your own?"))) << tmux.LastCapture();
  tmux.Press("n");
  ASSERT_TRUE(tmux.WaitFor(Showing("Press Any Key to Return to VYK"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();

  // A cursor key is no key of the menu, nor is Ctrl-C once the game is open.
  tmux.Press("Up");
  tmux.SendBytes({3});
  tmux.Press("c");
  ASSERT_TRUE(tmux.WaitFor(Showing("CHAT TEXTS"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitFor(Showing("  (Q)uit & Save"))) << tmux.LastCapture();
  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitFor(Showing("  Save (Y/n):"))) << tmux.LastCapture();
  tmux.Press("n");
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();

  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor(Showing("vyk-exit-0"))) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitFor(Showing("VYK-MARKER-LINE"))) << tmux.LastCapture();
  EXPECT_FALSE(Showing("(P) Player accounts")(tmux.Capture())) << tmux.LastCapture();
}

// What another program writes to the terminal while VYK waits: colours
// left set, text over the screen and beyond its 80x25 (where the pane is
// larger; never on the last cell, which would scroll), the cursor shown.
constexpr const char* kGarbage =
    "\x1b[H\x1b[7;33;41mGARBAGE\x1b[12;40Hover the screen\x1b[25;1Hlast row\x1b[26;1Hbelow\x1b[20;84Hbeyond"
    "\x1b[?25h";

// A place where VYK waits for a key: reached from the menu, left back to it.
struct WaitingPlace {
  const char* name;
  std::function<::testing::AssertionResult(TmuxSession&)> reach;
  const char* keysBackToTheMenu;
};

void PrintTo(const WaitingPlace& place, std::ostream* out) { *out << place.name; }

class ScreenEventsEndToEnd : public ::testing::TestWithParam<WaitingPlace> {};

// Each event that changes or spoils the terminal under a waiting screen
// leaves it showing that screen again, whole and in its colours, the cursor
// where it was. VYK runs as a job of the pane's shell, so that Ctrl-Z stops
// it and fg brings it back.
TEST_P(ScreenEventsEndToEnd, LeaveTheScreenAsItWas) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  enum class Event { kResize, kCtrlL, kCtrlZ };
  struct Case {
    const char* name;
    Event event;
    bool garbageFirst;
    int columns = 0;
    int rows = 0;
  };
  // The pane starts larger than VYK's screen, so that it can become smaller.
  const Case cases[] = {
      {"the same size", Event::kResize, false, 90, 28},
      {"larger", Event::kResize, true, 110, 35},
      {"smaller, to 80x25", Event::kResize, true, 80, 25},
      {"Ctrl-L", Event::kCtrlL, true},
      {"Ctrl-Z, then fg", Event::kCtrlZ, false},
  };
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(90, 28, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  tmux.Type("cd '" + dir.Path() + "'");
  tmux.Press("Enter");
  tmux.Type("'" + std::string(VYK_BINARY) + "'");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing(test::kMenuShown))) << tmux.LastCapture();
  ASSERT_TRUE(GetParam().reach(tmux));
  const test::PaneLook before = test::SettledLookOfPane(tmux);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.garbageFirst) {
      tmux.WriteToPane(kGarbage);
      ASSERT_TRUE(tmux.WaitFor(Showing("GARBAGE"))) << tmux.LastCapture();
    }
    switch (c.event) {
      case Event::kResize:
        tmux.Resize(c.columns, c.rows);
        break;
      case Event::kCtrlL:
        tmux.SendBytes({0x0c});
        break;
      case Event::kCtrlZ:
        tmux.SendBytes({0x1a});
        ASSERT_TRUE(tmux.WaitFor(Showing("Stopped"))) << tmux.LastCapture();
        tmux.Type("fg");
        tmux.Press("Enter");
        break;
    }
    ASSERT_TRUE(test::WaitForTheSameScreen(tmux, before));
  }

  tmux.Type(GetParam().keysBackToTheMenu);
  ASSERT_TRUE(tmux.WaitFor(Showing(test::kMenuShown))) << tmux.LastCapture();
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) { return tmux.Property("alternate_on") == "0"; }));
  tmux.Type("echo vyk-exit-$?");
  tmux.Press("Enter");
  EXPECT_TRUE(tmux.WaitForAnyRow("vyk-exit-0")) << tmux.LastCapture();
}

::testing::AssertionResult AtTheMenu(TmuxSession&) { return ::testing::AssertionSuccess(); }

// A page of fields, the cursor at the command prompt.
::testing::AssertionResult InThePlayerFieldEditor(TmuxSession& tmux) {
  if (::testing::AssertionResult opened = test::OpenPastPicture(tmux, "p"); !opened) return opened;
  if (!tmux.WaitForRow(1, "Command (?/Help):")) return ::testing::AssertionFailure() << tmux.LastCapture();
  tmux.Type("e1");
  tmux.Press("Enter");
  if (!tmux.WaitFor(Showing("(0)Gold on Hand"))) return ::testing::AssertionFailure() << tmux.LastCapture();
  return ::testing::AssertionSuccess();
}

INSTANTIATE_TEST_SUITE_P(Places, ScreenEventsEndToEnd,
                         ::testing::Values(WaitingPlace{"MainMenu", AtTheMenu, ""},
                                           WaitingPlace{"PlayerFieldEditor", InThePlayerFieldEditor, "qqn"}),
                         [](const auto& info) { return std::string(info.param.name); });

// How often the process's main thread was scheduled in one second of its
// life.
long WakeUpsInASecond(const std::string& pid) {
  const auto switches = [&pid] {
    std::ifstream status("/proc/" + pid + "/task/" + pid + "/status");
    long total = 0;
    std::string line;
    while (std::getline(status, line)) {
      if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
  };
  const long before = switches();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return switches() - before;
}

// A key wait sleeps until a key comes; a timer of 100 ms would wake it ten
// times a second.
TEST(ProgramEndToEnd, SleepsWhileItWaitsForAKey) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  // The wake-ups are counted in /proc, which Linux has and macOS does not.
  if (!std::filesystem::is_directory("/proc/self/task")) GTEST_SKIP() << "no /proc/<pid>/task here to count wake-ups in";
  constexpr long kAtMostWakeUps = 2;
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  tmux.Type("cd '" + dir.Path() + "' && exec '" + VYK_BINARY + "'");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("-=VYK Editor=-"))) << tmux.LastCapture();
  const std::string pid = tmux.Property("pane_pid");
  EXPECT_LE(WakeUpsInASecond(pid), kAtMostWakeUps) << "at the main menu";

  tmux.Press("p");
  ASSERT_TRUE(tmux.WaitFor(Showing("PLAYER ACCOUNTS"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitFor(Showing("Command (?/Help):"))) << tmux.LastCapture();
  EXPECT_LE(WakeUpsInASecond(pid), kAtMostWakeUps) << "at the player editor's prompt";
}

// The shell line that starts vyk in `dir` after `before` (in a subshell of
// its own), then prints its exit status and the terminal's modes as vyk left
// them: "modes-isig,icanon," when they are the user's again.
std::string StartLine(const std::string& dir, const std::string& before) {
  return "cd '" + dir + "' && echo VYK-MARK''ER-LINE && (" + before + "exec '" + VYK_BINARY +
         "'); echo vyk-exit-$?; echo modes-$(stty -a | tr ' ;' '\\n\\n' | grep -x -e '-*isig' -e '-*icanon' | tr '\\n' ,)";
}

void ExpectTheTerminalGivenBack(TmuxSession& tmux, const std::string& exitLine) {
  ASSERT_TRUE(tmux.WaitFor(Showing(exitLine))) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitFor(Showing("modes-isig,icanon,"))) << tmux.LastCapture();
  EXPECT_TRUE(Showing("VYK-MARKER-LINE")(tmux.Capture())) << tmux.LastCapture();
  EXPECT_EQ(tmux.Property("alternate_on"), "0");
  EXPECT_EQ(tmux.Property("cursor_flag"), "1");
}

// A game whose PLAYER.DAT is a directory: the game check asks again and
// again, and Ctrl-C is the way out.
TEST(ProgramEndToEnd, CtrlCAtStartUpEndsWithStatus130AndTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  std::filesystem::remove(dir.File("game/PLAYER.DAT"));
  std::filesystem::create_directory(dir.File("game/PLAYER.DAT"));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  tmux.Type(StartLine(dir.Path(), ""));
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("contain a working copy of VORN..."))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitFor(Showing("(Ctrl-C) ends VYK: no game file is open yet."))) << tmux.LastCapture();
  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitFor(Showing("Save (Y/n):"))) << tmux.LastCapture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("contain a working copy of VORN..."))) << tmux.LastCapture();
  tmux.SendBytes({3});
  ExpectTheTerminalGivenBack(tmux, "vyk-exit-130");
  EXPECT_FALSE(Showing("(P)ath")(tmux.Capture())) << tmux.LastCapture();
}

// Under `ulimit -f`, a save that would grow PLAYER.DAT past the limit.
TEST(ProgramEndToEnd, ASaveBeyondAFileSizeLimitIsReportedAndTheProgramGoesOn) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string before = dir.Read("game/PLAYER.DAT");
  ASSERT_GT(before.size(), 1024u);
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  tmux.Type(StartLine(dir.Path(), "ulimit -f 1; "));
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("(P) Player accounts"))) << tmux.LastCapture();
  tmux.Press("p");
  ASSERT_TRUE(tmux.WaitFor(Showing("PLAYER ACCOUNTS"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitFor(Showing("Command (?/Help):"))) << tmux.LastCapture();
  tmux.Press("a");
  ASSERT_TRUE(tmux.WaitFor(Showing("Added..."))) << tmux.LastCapture();
  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitFor(Showing("Save (Y/n):"))) << tmux.LastCapture();
  tmux.Press("Enter");
  // The copy under the game's BACKUP/ is too large as well: said, and the save goes on.
  ASSERT_TRUE(tmux.WaitFor(Showing("No copy of PLAYER.DAT in game/BACKUP/: File too large"))) << tmux.LastCapture();
  EXPECT_TRUE(Showing("The save goes on without a copy. Press a key.")(tmux.Capture()));
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitFor(Showing("Could not write game/PLAYER.DAT: File too large"))) << tmux.LastCapture();
  EXPECT_TRUE(Showing("Nothing was saved: the file is as it was. The changes are kept. Press a key.")(tmux.Capture()));
  tmux.Press("Space");
  // The question comes again; N leaves without saving.
  ASSERT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    return std::count_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.find("Save (Y/n):") != std::string::npos; }) == 2;
  })) << tmux.LastCapture();
  tmux.Press("n");
  ASSERT_TRUE(tmux.WaitFor(Showing("(P) Player accounts"))) << tmux.LastCapture();
  tmux.Press("Escape");
  ExpectTheTerminalGivenBack(tmux, "vyk-exit-0");
  EXPECT_EQ(dir.Read("game/PLAYER.DAT"), before);
}

struct CommandLine {
  std::string arguments;
  int status;
  std::string firstLine;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLine> {};

TEST_P(CommandLineTest, AnswersWithoutTouchingTheTerminal) {
  const std::string command = std::string("'") + VYK_BINARY + "' " + GetParam().arguments + " 2>&1 </dev/null";
  FILE* output = ::popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, output) != nullptr;
  while (std::fgetc(output) != EOF) {
  }
  const int status = ::pclose(output);
  ASSERT_TRUE(read);
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
  EXPECT_EQ(std::string(line).rfind(GetParam().firstLine, 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest,
                         ::testing::Values(CommandLine{"--version", 0, "vyk "}, CommandLine{"--help", 0, "Usage: vyk"},
                                           CommandLine{"--frobnicate", 2, "vyk: unknown option \"--frobnicate\""},
                                           CommandLine{"game", 2, "vyk: unknown command \"game\""}),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : info.param.arguments) {
                             if (c != '-') name += c;
                           }
                           return name;
                         });

struct NoTerminalCase {
  const char* name;
  const char* redirections;  // of vyk's standard input, output and error
  const char* pipe;          // where the output goes on, if anywhere
};

class NoTerminalTest : public ::testing::TestWithParam<NoTerminalCase> {};

TEST_P(NoTerminalTest, RefusesAtOnceWithOneLineAndStatusOne) {
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string command = "cd '" + dir.Path() + "' && ('" + std::string(VYK_BINARY) + "' " +
                              GetParam().redirections + "; echo $? >status)" + GetParam().pipe;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(dir.Read("status"), "1\n");
  EXPECT_EQ(dir.Read("out"), "");
  EXPECT_EQ(dir.Read("err"), "vyk: standard input is not a terminal; run VYK in a terminal of its own\n");
  EXPECT_EQ(dir.Read("VYK.CFG"), sample::SampleSettingsFile("game/")) << "nothing was started";
}

INSTANTIATE_TEST_SUITE_P(Redirections, NoTerminalTest,
                         ::testing::Values(NoTerminalCase{"InputFromDevNull", "</dev/null >out 2>err", ""},
                                           NoTerminalCase{"UnderAPipe", "</dev/null 2>err", " | cat >out"},
                                           NoTerminalCase{"InputFromAFile", "<VYK.CFG >out 2>err", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramEndToEnd, OutputThatIsNoTerminalOrAnUnusableTermIsRefusedWithOneLine) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  const std::string vyk = "'" + std::string(VYK_BINARY) + "'";
  tmux.Type("cd '" + dir.Path() + "'; " + vyk + " >out 2>err1; echo one-$?; TERM=no-such-type " + vyk +
            " 2>err2; echo two-$?; TERM=dumb " + vyk + " 2>err3; echo three-$?");
  tmux.Press("Enter");
  // The typed line holds "three-$?", not the status itself.
  ASSERT_TRUE(tmux.WaitFor(Showing("three-1"))) << tmux.LastCapture();
  EXPECT_TRUE(Showing("one-1")(tmux.Capture())) << tmux.LastCapture();
  EXPECT_TRUE(Showing("two-1")(tmux.Capture())) << tmux.LastCapture();
  EXPECT_EQ(dir.Read("out"), "");
  EXPECT_EQ(dir.Read("err1"), "vyk: standard output is not a terminal; run VYK in a terminal of its own\n");
  EXPECT_EQ(dir.Read("err2"),
            "vyk: the terminal type no-such-type (TERM) is unknown here; set TERM to your terminal's type, e.g. "
            "xterm\n");
  EXPECT_EQ(dir.Read("err3"),
            "vyk: the terminal type dumb (TERM) cannot place the cursor; VYK needs a full-screen terminal\n");
}

// A type that curses takes but VYK cannot use is refused with nothing sent
// to the terminal, not even what curses holds for it from its taking (the
// alternate screen of a type that places the cursor but cannot clear), and
// the terminal's modes as they were.
TEST(ProgramEndToEnd, ATypeCursesTakesButThatCannotClearIsRefusedWithNothingSent) {
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  dir.Write("noclear.src", "vyk-noclear|places the cursor but cannot clear,\n\tcols#80, lines#25,\n"
                           "\tcup=\\E[%i%p1%d;%p2%dH, smcup=\\E[?1049h, rmcup=\\E[?1049l, smkx=\\E[?1h,\n");
  const std::string compile = "tic -o '" + dir.File("terminfo") + "' '" + dir.File("noclear.src") + "' 2>/dev/null";
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "tic cannot compile a terminal description here";
  for (const char* type : {"vyk-noclear", "dumb"}) {
    SCOPED_TRACE(type);
    test::ShellInPty program({.command = {VYK_BINARY},
                              .environment = {"PATH=/usr/bin:/bin", "HOME=" + dir.Path(), std::string("TERM=") + type,
                                              "TERMINFO=" + dir.File("terminfo"), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"},
                              .directory = dir.Path(),
                              .jobControl = false});
    ASSERT_TRUE(program.Started());
    std::string output;
    EXPECT_EQ(program.WaitForExit(output, std::chrono::seconds(10)), 1);
    // Standard error is the terminal too; the line ends as the terminal's
    // own modes end it.
    EXPECT_EQ(output, std::string("vyk: the terminal type ") + type +
                          " (TERM) cannot place the cursor; VYK needs a full-screen terminal\r\n");
  }
}

}  // namespace
}  // namespace vyk

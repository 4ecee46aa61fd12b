// The whole program in a real terminal: vyk runs on the sample game in a
// tmux pane, started from a shell that first prints a marker line, so that
// the user's screen can be seen coming back at the end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "tools/sample_game/sample_game.h"

namespace vyk {
namespace {

using test::TempDir;
using test::TmuxSession;

std::function<bool(const std::vector<std::string>&)> Showing(const std::string& text) {
  return [text](const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  };
}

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
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();

  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor(Showing("vyk-exit-0"))) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitFor(Showing("VYK-MARKER-LINE"))) << tmux.LastCapture();
  EXPECT_FALSE(Showing("(P) Player accounts")(tmux.Capture())) << tmux.LastCapture();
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
  ASSERT_TRUE(tmux.WaitFor(Showing("Could not write game/PLAYER.DAT: File too large"))) << tmux.LastCapture();
  EXPECT_TRUE(Showing("The file does not hold what was saved. Press a key.")(tmux.Capture()));
  tmux.Press("Space");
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
                                           CommandLine{"--frobnicate", 2, "Usage: vyk"},
                                           CommandLine{"game", 2, "Usage: vyk"}));

}  // namespace
}  // namespace vyk

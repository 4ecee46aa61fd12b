// The copies under the game's BACKUP/ as a sysop meets them: a save in the real
// program in a real terminal, and imports from a script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::Showing;
using test::TempDir;
using test::TmuxSession;

// The copies of `name` in the game's BACKUP/ of `dir`, oldest name first.
std::vector<std::string> CopiesOf(const TempDir& dir, const std::string& name) {
  std::vector<std::string> copies;
  // With an error code the iterator does not throw on a missing BACKUP/, and the list is simply
  // empty.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("game/BACKUP"), error)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with(name + ".")) copies.push_back(file);
  }
  // The names end in year, month, day and time with fixed widths, so sorting them as text sorts
  // them by time.
  std::sort(copies.begin(), copies.end());
  return copies;
}

// Runs the monster editor, gives monster 1 another gold and saves.
void ChangeTheFirstMonstersGold(TmuxSession& tmux, const std::string& dir, const std::string& options,
                                const std::string& gold) {
  // The typed command shows on the screen as vyk-exit-$?, so waiting for vyk-exit-0 can match just
  // the printed status. The options carry their own leading blank.
  tmux.Type("cd '" + dir + "' && '" + VYK_BINARY + "'" + options + "; echo vyk-exit-$?");
  tmux.Press("Enter");
  // A failed ASSERT leaves this function but not its caller, so callers ask HasFatalFailure before
  // they go on. Waiting for the screen after a key keeps the next key from arriving too early.
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();
  tmux.Press("m");
  ASSERT_TRUE(tmux.WaitFor(Showing("Press any key to begin"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Meadow Rat")) << tmux.LastCapture();
  tmux.Press("g");
  ASSERT_TRUE(tmux.WaitForRow(20, "  :")) << tmux.LastCapture();
  tmux.Type(gold);
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(8, "  (G)old    : " + gold)) << tmux.LastCapture();
  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitForRow(20, "  Save (Y/n):")) << tmux.LastCapture();
  // Enter alone takes the capital Y of the prompt and saves.
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor(Showing("vyk-exit-0"))) << tmux.LastCapture();
  // Clears the menu and the exit line of this run, which a second call would otherwise find at
  // once and take for its own.
  tmux.Type("clear");
  tmux.Press("Enter");
}

TEST(FirstWriteBackupEndToEnd, ASaveLeavesACopyOfTheFileAsItWasUnderBackup) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  // Read before the program starts, as this is what the copy must hold afterwards.
  const std::string before = dir.Read("game/VENEMY.DAT");
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ChangeTheFirstMonstersGold(tmux, dir.Path(), "", "1234");
  if (HasFatalFailure()) return;

  const std::vector<std::string> copies = CopiesOf(dir, "VENEMY.DAT");
  ASSERT_EQ(copies.size(), 1u);
  // Compares just the length, since the time in the name is that of the real clock.
  EXPECT_EQ(copies[0].size(), std::string("VENEMY.DAT.YYYYMMDD-HHMMSS").size()) << copies[0];
  EXPECT_EQ(dir.Read("game/BACKUP/" + copies[0]), before);
  EXPECT_NE(dir.Read("game/VENEMY.DAT"), before);
  // Only the file that was written has a copy.
  EXPECT_TRUE(CopiesOf(dir, "PLAYER.DAT").empty());

  // A sysop who keeps copies of their own.
  ChangeTheFirstMonstersGold(tmux, dir.Path(), " --no-backup", "99");
  if (HasFatalFailure()) return;
  EXPECT_EQ(CopiesOf(dir, "VENEMY.DAT"), copies);
}

int Shell(const std::string& command) {
  // The command is wrapped in single quotes and so must hold none itself. A shell that ends by a
  // signal gives -1, which no exit status can be.
  const int status = std::system(("bash -c '" + command + "' >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FirstWriteBackupEndToEnd, AnImportCopiesTheFileItWritesUnlessTold) {
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string before = dir.Read("game/PLAYER.DAT");
  dir.Write("gems.json", R"([{"account": 1, "Gems": 4321}])");
  dir.Write("more.json", R"([{"account": 1, "Gems": 4322}])");
  // Double quotes around the paths, because Shell puts the whole command in single ones.
  const std::string run = "cd \"" + dir.Path() + "\" && \"" + VYK_BINARY + "\" import players ";

  ASSERT_EQ(Shell(run + "gems.json --dry-run"), 0);
  // Looks in the game directory and in the working directory, so a stray BACKUP/ in either would
  // be noticed.
  EXPECT_FALSE(dir.Exists("game/BACKUP"));
  EXPECT_FALSE(dir.Exists("BACKUP"));
  ASSERT_EQ(Shell(run + "gems.json"), 0);
  const std::vector<std::string> copies = CopiesOf(dir, "PLAYER.DAT");
  ASSERT_EQ(copies.size(), 1u);
  // The copy equals the bytes read before the dry run, so the dry run changed nothing either.
  EXPECT_EQ(dir.Read("game/BACKUP/" + copies[0]), before);
  ASSERT_EQ(Shell(run + "--no-backup more.json"), 0);
  EXPECT_EQ(CopiesOf(dir, "PLAYER.DAT"), copies);
  EXPECT_NE(dir.Read("game/PLAYER.DAT"), before);
}

}  // namespace
}  // namespace vyk

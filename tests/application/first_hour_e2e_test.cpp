// What a sysop meets in the first hour, in a real terminal: the menu and the
// builder without screen files, a line entry edited with the cursor keys and
// Up, and F in the player and monster editors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "monsters/monster_record.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::Showing;
using test::TempDir;
using test::TmuxSession;

// The box-drawing characters of the menu are compared as UTF-8, so the pane runs in a UTF-8 locale
// whatever the machine's own is.
const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

// VYK started on the sample game in a tmux pane; `withoutScreens` takes the
// menu's and the builder's screen files away first.
class VykInTmux {
 public:
  explicit VykInTmux(bool withoutScreens = false) : tmux(80, 25, kUtf8) {
    written = sample::WriteSampleGame(dir.Path());
    if (withoutScreens) {
      std::filesystem::remove(dir.File("VYK.ANS"));
      std::filesystem::remove(dir.File("BUILD.ANS"));
    }
    // The shell prints the exit status once VYK ends. The typed command itself shows
    // "vyk-exit-$?", so waiting for "vyk-exit-0" cannot match it by mistake.
    tmux.Type("cd '" + dir.Path() + "' && '" + VYK_BINARY + "'; echo vyk-exit-$?");
    tmux.Press("Enter");
    // A constructor cannot stop a test, so the outcome is kept for each test to assert. When the
    // sample game was not written, the wait is skipped.
    started = written && tmux.WaitFor(Showing("(P) Player accounts"));
  }

  // Leaves VYK from the menu and waits for the shell.
  bool Quit() {
    tmux.Press("Escape");
    return tmux.WaitFor(Showing("vyk-exit-0"));
  }

  // Members are destroyed in reverse order, so the tmux session goes before the directory VYK runs
  // in.
  TempDir dir;
  TmuxSession tmux;
  bool written = false;
  bool started = false;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and has to
// leave the test body. It comes before VykInTmux is built, which needs tmux.
#define REQUIRE_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

TEST(FirstHourEndToEnd, WithoutScreenFilesTheMenuAndTheBuilderShowTheirKeys) {
  REQUIRE_TMUX();
  VykInTmux vyk(true);
  ASSERT_TRUE(vyk.started) << vyk.tmux.LastCapture();
  std::vector<std::string> rows = vyk.tmux.Capture();
  // Rows count from 0, so row 24 is the last of the pane's 25. They are compared whole, which
  // checks the alignment of the columns as well as the words.
  EXPECT_EQ(rows.at(1), " ║                      VYK - the editor for VORN 3.26a                       ║");
  EXPECT_EQ(rows.at(5), " ║  (P) Player accounts   PLAYER.DAT     (M) Monsters          VENEMY.DAT     ║");
  EXPECT_EQ(rows.at(22), " Press a key of the menu. A VYK.ANS of your own takes the place of this screen.");
  EXPECT_EQ(rows.at(24), "                                -=VYK Editor=-");
  vyk.tmux.Press("b");
  ASSERT_TRUE(vyk.tmux.WaitForRow(5, "    (L) Load an area data file           (I) Give an area a replacement file"))
      << vyk.tmux.LastCapture();
  EXPECT_TRUE(vyk.tmux.WaitForRow(8, "    (Esc) Back to the menu")) << vyk.tmux.LastCapture();
  vyk.tmux.Type("L");
  vyk.tmux.Type("AREAS.TXT");
  vyk.tmux.Press("Enter");
  ASSERT_TRUE(vyk.tmux.WaitFor(Showing("   1  Town Gate"))) << vyk.tmux.LastCapture();
  vyk.tmux.Press("Escape");
  // Waiting for the menu keeps this Escape apart from the one Quit sends next.
  ASSERT_TRUE(vyk.tmux.WaitFor(Showing("(M) Monsters"))) << vyk.tmux.LastCapture();
  EXPECT_TRUE(vyk.Quit()) << vyk.tmux.LastCapture();
  // The files are still created empty, for the sysop's own art.
  EXPECT_EQ(vyk.dir.Read("VYK.ANS"), "");
  EXPECT_EQ(vyk.dir.Read("BUILD.ANS"), "");
}

// Follows one name from the stored record through the line entry and back to the disk, so the
// display, the editing keys and the save are checked together.
TEST(FirstHourEndToEnd, UpAndTheCursorKeysEditAMonstersName) {
  REQUIRE_TMUX();
  VykInTmux vyk;
  ASSERT_TRUE(vyk.started) << vyk.tmux.LastCapture();
  TmuxSession& tmux = vyk.tmux;
  tmux.Press("m");
  ASSERT_TRUE(tmux.WaitFor(Showing("Press any key to begin"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Meadow Rat")) << tmux.LastCapture();
  tmux.Press("n");
  ASSERT_TRUE(tmux.WaitForRow(21, "  Name: up to 60 characters; Up: the stored text")) << tmux.LastCapture();
  tmux.Press("Up");
  // Up brings the stored text into the entry, where the following keys change it in place.
  ASSERT_TRUE(tmux.WaitForRow(20, "  : Meadow Rat")) << tmux.LastCapture();
  // "Meadow Rat" becomes "`4Big Meadow Cat": colour codes typed at the start.
  tmux.Press("Home");
  tmux.Type("`4Big ");
  tmux.Press("End");
  // Three steps left from the end put the cursor on the R of "Rat". DC is tmux's name for the
  // Delete key; it removes the R, and the C typed there makes "Cat".
  tmux.Press("Left");
  tmux.Press("Left");
  tmux.Press("Left");
  tmux.Press("DC");
  tmux.Type("C");
  ASSERT_TRUE(tmux.WaitForRow(20, "  : `4Big Meadow Cat")) << tmux.LastCapture();
  tmux.Press("Enter");
  // The entry line showed the colour code as typed; the monster's own row shows the name without
  // the "`4".
  ASSERT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Big Meadow Cat")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(21, "")) << tmux.LastCapture();
  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitForRow(20, "  Save (Y/n):")) << tmux.LastCapture();
  tmux.Press("y");
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();
  EXPECT_TRUE(vyk.Quit()) << tmux.LastCapture();
  // Read only after VYK has quit, so the file is in its final state.
  const std::string file = vyk.dir.Read("game/VENEMY.DAT");
  ASSERT_GE(file.size(), kMonsterRecordSize);
  // The name's text starts at byte 1 of the first record, and "`4Big Meadow Cat" is 16 characters
  // long with the colour code included. The size check above keeps substr from throwing on an
  // empty file.
  EXPECT_EQ(file.substr(1, 16), "`4Big Meadow Cat");
}

TEST(FirstHourEndToEnd, FFindsAccountsAndMonstersByName) {
  REQUIRE_TMUX();
  VykInTmux vyk;
  ASSERT_TRUE(vyk.started) << vyk.tmux.LastCapture();
  TmuxSession& tmux = vyk.tmux;
  tmux.Press("p");
  ASSERT_TRUE(tmux.WaitFor(Showing("Press any key to begin"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(1, "Command (?/Help):")) << tmux.LastCapture();
  tmux.Press("f");
  ASSERT_TRUE(tmux.WaitForRow(2, "Find (a part of a name) :")) << tmux.LastCapture();
  tmux.Type("ANKE");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(4, " 1       Mirelle the Pale")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(6, "Command (?/Help):")) << tmux.LastCapture();
  tmux.Press("q");
  tmux.Press("n");
  // The next key is meant for the menu, so it waits until the player editor is gone.
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();

  tmux.Press("m");
  ASSERT_TRUE(tmux.WaitFor(Showing("Press any key to begin"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Meadow Rat")) << tmux.LastCapture();
  tmux.Press("f");
  ASSERT_TRUE(tmux.WaitForRow(21, "  Find: a part of a monster's name; Enter alone finds the last one again"))
      << tmux.LastCapture();
  // Typed in lower case to show that the search ignores case: it finds "Frost Rat".
  tmux.Type("frost");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(2, "                Level: 6                         Monster: 1")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Frost Rat")) << tmux.LastCapture();
  // Enter on an empty entry repeats "frost". Reaching "Frost Goblin" shows that the search goes on
  // past the monster on screen and does not find the same one again.
  tmux.Press("f");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Frost Goblin")) << tmux.LastCapture();
  tmux.Press("f");
  tmux.Type("nothing of that name");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(20, "  No monster has that in its name.")) << tmux.LastCapture();
  // The notice stays until a key is pressed; its row must then be empty again.
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(20, "")) << tmux.LastCapture();
  tmux.Press("q");
  // Answers no to the save question that q brings up, so this test leaves the monsters unsaved.
  tmux.Press("n");
  ASSERT_TRUE(tmux.WaitFor(Showing("(M) Monsters"))) << tmux.LastCapture();
  EXPECT_TRUE(vyk.Quit()) << tmux.LastCapture();
}

}  // namespace
}  // namespace vyk

// The monster editor in a real terminal, on the sample game, as a user meets
// it: the picture, the editor, a change, the save, and the bytes on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "monster_rig.h"
#include "support/pane_look.h"
#include "support/tmux_session.h"
#include "support/vyk_in_tmux.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::TempDir;
using test::TmuxSession;


TEST(MonsterEditorEndToEnd, ASaveChangesExactlyTheBytesOfTheChangedField) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "m"));
  ASSERT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Meadow Rat")) << tmux.LastCapture();
  tmux.Press("]");
  ASSERT_TRUE(tmux.WaitForRow(2, "                Level: 1                         Monster: 2")) << tmux.LastCapture();
  tmux.Press("g");
  ASSERT_TRUE(tmux.WaitForRow(20, "  :")) << tmux.LastCapture();
  // As bytes: tmux would take a typed "-250" for an option of its own.
  tmux.SendBytes({'-', '2', '5', '0'});
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(8, "  (G)old    :-250")) << tmux.LastCapture();
  // Enter alone for the name changes nothing.
  tmux.Press("n");
  ASSERT_TRUE(tmux.WaitForRow(20, "  :")) << tmux.LastCapture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(20, "")) << tmux.LastCapture();
  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitForRow(20, "  Save (Y/n):")) << tmux.LastCapture();
  tmux.Press("Enter");
  ASSERT_TRUE(test::QuitFromMenu(tmux));

  const std::string before = test::SampleMonsterBytes();
  const std::string after = dir.Read("game/VENEMY.DAT");
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) changed.push_back(i);
  }
  const std::size_t gold = static_cast<std::size_t>(MonsterRecordOffset(2)) + 65;
  // -250 is 06 FF FF FF; the sample's 74 was 4A 00 00 00.
  EXPECT_EQ(changed, (std::vector<std::size_t>{gold, gold + 1, gold + 2, gold + 3}));
  EXPECT_EQ(Get(test::RecordIn(after, 2), monster_fields::Gold), -250);
}

// V lists what a save would write and gives the screen back; U puts the
// monster back as the file holds it, so that the save writes nothing.
TEST(MonsterEditorEndToEnd, UnsavedChangesAreListedAndPutBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const auto written = std::filesystem::last_write_time(dir.File("game/VENEMY.DAT"));
  const int gold = Get(test::RecordIn(test::SampleMonsterBytes(), 1), monster_fields::Gold);
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "m"));
  ASSERT_TRUE(tmux.WaitForRow(8, "  (G)old    : " + std::to_string(gold))) << tmux.LastCapture();
  const test::PaneLook asInTheFile = test::SettledLookOfPane(tmux);
  tmux.Press("g");
  ASSERT_TRUE(tmux.WaitForRow(20, "  :")) << tmux.LastCapture();
  tmux.Type("9000");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(8, "  (G)old    : 9000")) << tmux.LastCapture();
  const test::PaneLook changed = test::SettledLookOfPane(tmux);

  tmux.Press("v");
  ASSERT_TRUE(tmux.WaitForRow(1, "  What a save writes: the file's value -> the new value")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(3, "  monster 1 (Meadow Rat): Gold " + std::to_string(gold) + " -> 9000"))
      << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(test::WaitForTheSameScreen(tmux, changed)) << "the screen comes back";
  tmux.Press("u");
  ASSERT_TRUE(tmux.WaitForRow(20, "  Put back as the file holds it.")) << tmux.LastCapture();
  // A key the editor does not list takes the notice away.
  tmux.Press("x");
  ASSERT_TRUE(test::WaitForTheSameScreen(tmux, asInTheFile)) << "the monster as the file holds it";

  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitForRow(20, "  Save (Y/n):")) << tmux.LastCapture();
  tmux.Press("Enter");
  ASSERT_TRUE(test::QuitFromMenu(tmux));
  EXPECT_EQ(dir.Read("game/VENEMY.DAT"), test::SampleMonsterBytes());
  EXPECT_EQ(std::filesystem::last_write_time(dir.File("game/VENEMY.DAT")), written) << "not even written again";
}

// The sysop changes a monster's gold; meanwhile the game changes the same
// monster's strength in the file. The save keeps the game's strength.
TEST(MonsterEditorEndToEnd, ASaveKeepsWhatTheGameChangedInAnotherFieldOfTheSameMonster) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  namespace m = monster_fields;
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "m"));
  ASSERT_TRUE(tmux.WaitForRow(6, "  (N)ame    : Meadow Rat")) << tmux.LastCapture();
  tmux.Press("g");
  ASSERT_TRUE(tmux.WaitForRow(20, "  :")) << tmux.LastCapture();
  tmux.Type("9000");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(8, "  (G)old    : 9000")) << tmux.LastCapture();

  // The game, in place: monster 1's strength.
  MonsterRecord game = test::RecordIn(dir.Read("game/VENEMY.DAT"), 1);
  Set(game, m::Strength, 4242);
  {
    std::fstream file(dir.File("game/VENEMY.DAT"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(MonsterRecordOffset(1)));
    file.write(reinterpret_cast<const char*>(game.data()), static_cast<std::streamsize>(game.size()));
    ASSERT_TRUE(file.good());
  }
  tmux.Press("q");
  ASSERT_TRUE(tmux.WaitForRow(20, "  Save (Y/n):")) << tmux.LastCapture();
  tmux.Press("Enter");
  ASSERT_TRUE(test::QuitFromMenu(tmux));

  std::string expected = test::SampleMonsterBytes();
  Set(game, m::Gold, 9000);
  expected.replace(MonsterRecordOffset(1), kMonsterRecordSize, std::string(game.begin(), game.end()));
  EXPECT_EQ(dir.Read("game/VENEMY.DAT"), expected) << "the game's strength and the sysop's gold, nothing else changed";
}

}  // namespace
}  // namespace vyk

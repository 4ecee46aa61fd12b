// The player editor in a real terminal, on the sample game, while the game
// file is taken away and then put back from a backup: nothing is written
// while it is gone, and the save lands in the file that is back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "player_rig.h"
#include "players/player_record.h"
#include "support/tmux_session.h"
#include "tools/sample_game/sample_game.h"

namespace vyk {
namespace {

using test::PlayerRig;
using test::TempDir;
using test::TmuxSession;

constexpr const char* kMenuRow = " ║  (Esc) Quit VYK                                                            ║";

TEST(PlayerEditorEndToEnd, ASaveWaitsForAGameFileTakenAwayAndGoesIntoTheOnePutBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string players = dir.File("game/PLAYER.DAT");
  // As the settings name it, relative to the directory VYK runs in.
  const std::string shown = "game/PLAYER.DAT";
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  tmux.Type("cd '" + dir.Path() + "' && '" + VYK_BINARY + "'; echo vyk-exit-$?");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForAnyRow(kMenuRow)) << tmux.LastCapture();
  tmux.Press("p");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Press any key to begin"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(1, "Command (?/Help):")) << tmux.LastCapture();
  tmux.Type("d");
  ASSERT_TRUE(tmux.WaitForRow(2, "Number (0 - 7) :")) << tmux.LastCapture();
  tmux.Type("2");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(4, "Deleted...")) << tmux.LastCapture();

  std::filesystem::rename(players, dir.File("game/SAVED.DAT"));
  tmux.Type("q");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Save (Y/n):"))) << tmux.LastCapture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(22, shown + " is gone: nothing was written.")) << tmux.LastCapture();
  EXPECT_FALSE(std::filesystem::exists(players));
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(8, "Save (Y/n):")) << tmux.LastCapture();

  // The backup holds accounts of its own.
  const std::string backup = PlayerRig::SampleBytes(16).substr(8 * kPlayerRecordSize);
  dir.Write("game/BACKUP.DAT", backup);
  std::filesystem::rename(dir.File("game/BACKUP.DAT"), players);
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(22, shown + " was replaced since it was opened.")) << tmux.LastCapture();
  tmux.Press("Space");
  // The backup's account 2 has names of its own, which the save wrote over.
  ASSERT_TRUE(tmux.WaitForRow(22, "Saved over a change in the file: account 2 PlayerName, RealName. Press a key.")) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForAnyRow(kMenuRow)) << tmux.LastCapture();
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitForAnyRow("vyk-exit-0")) << tmux.LastCapture();

  const std::string after = dir.Read("game/PLAYER.DAT");
  ASSERT_EQ(after.size(), backup.size());
  std::string expected = backup;
  // Only the two names changed: the rest of account 2 is the backup's too.
  PlayerRecord emptied(*reinterpret_cast<const PlayerRecord::Bytes*>(backup.data() + 2 * kPlayerRecordSize));
  MarkAccountEmpty(emptied);
  expected.replace(2 * kPlayerRecordSize, kPlayerRecordSize,
                   std::string(emptied.RawBytes().begin(), emptied.RawBytes().end()));
  EXPECT_EQ(after, expected) << "account 2's names emptied, every other byte the backup's";
  EXPECT_EQ(dir.Read("game/SAVED.DAT"), PlayerRig::SampleBytes(8)) << "the file taken away is left alone";
}

TEST(PlayerEditorEndToEnd, AFileLargerThanMemoryIsNamedAndTheMenuComesBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  // A file with a hole: twice the machine's memory long, and no disk used.
  const std::uint64_t memory = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                               static_cast<std::uint64_t>(::sysconf(_SC_PAGE_SIZE));
  const std::uint64_t length = memory * 2 / kPlayerRecordSize * kPlayerRecordSize;
  std::error_code error;
  std::filesystem::resize_file(dir.File("game/PLAYER.DAT"), length, error);
  if (error) GTEST_SKIP() << "no file of " << length << " bytes can be made here: " << error.message();
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  tmux.Type("cd '" + dir.Path() + "' && '" + VYK_BINARY + "'; echo vyk-exit-$?");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForAnyRow(kMenuRow)) << tmux.LastCapture();
  tmux.Press("p");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Press any key to begin"))) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForRow(22, "game/PLAYER.DAT is too large to load into memory.")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(23, std::to_string(length) + " bytes. Nothing was changed. Press a key."))
      << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(tmux.WaitForAnyRow(kMenuRow)) << tmux.LastCapture();
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitForAnyRow("vyk-exit-0")) << tmux.LastCapture();
  EXPECT_EQ(std::filesystem::file_size(dir.File("game/PLAYER.DAT")), length);
}

}  // namespace
}  // namespace vyk

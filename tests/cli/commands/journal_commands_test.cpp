// The commands beside journals they did not write (planted, damaged, behind
// a link) and beside saves of other VYKs that run meanwhile.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_rig.h"
#include "platform/files/file_slot.h"
#include "save/journal_file.h"
#include "save/journal_rollback.h"
#include "support/emulator.h"
#include "support/planted_journal.h"
#include "support/unprivileged.h"

namespace vyk {
namespace {

constexpr std::size_t kRecord = 236;

TEST(JournalCommands, APlantedJournalStopsTheCommandsThatNeedItsFileWithALineAndLeavesEverything) {
  struct Case {
    std::vector<std::string> command;
    int status;
  };
  // COPY stands for a copy of PLAYER.DAT as it is.
  for (const Case& c : {Case{{"export", "players"}, 1}, Case{{"import", "players", "-"}, 1},
                        Case{{"diff", "players", "COPY"}, 2}, Case{{"restore", "players", "COPY"}, 1},
                        Case{{"export", "monsters"}, 0}}) {
    SCOPED_TRACE(c.command[0] + " " + c.command[1]);
    CliRig rig;
    rig.dir.Write("COPY", rig.dir.Read("game/PLAYER.DAT"));
    std::vector<std::string> command = c.command;
    for (std::string& word : command) word = word == "COPY" ? rig.dir.File("COPY") : word;
    const std::string journal = test::JournalWithAHugeName(rig.game + "PLAYER.DAT").Bytes();
    rig.dir.Write("game/PLAYER.DAT-journal", journal);
    const std::string before = rig.GameFiles();
    EXPECT_EQ(rig.Run(command, R"([{"account": 1, "Gems": 5}])"), c.status);
    const std::string line = "vyk: " + rig.game + "PLAYER.DAT-journal is left as it is: it is damaged (it ends in its list of files).\n";
    EXPECT_TRUE(rig.err.starts_with(line)) << rig.err;
    if (c.status != 0) {
      EXPECT_EQ(rig.err, line + "vyk: nothing was read or written\n");
      EXPECT_EQ(rig.out, "");
    }
    EXPECT_EQ(rig.GameFiles(), before);
    EXPECT_EQ(rig.dir.Read("game/PLAYER.DAT-journal"), journal);
  }
}

TEST(JournalCommands, AnExportNeverWritesThroughALinkedGameFileIntoAFileOutside) {
  CliRig rig;
  // game/PLAYER.DAT -> ../victim, and a journal that names victim's inode
  // and holds its bytes as what a save wrote.
  const std::string victim = rig.dir.Read("game/PLAYER.DAT");
  rig.dir.Write("victim", victim);
  ASSERT_EQ(::unlink((rig.game + "PLAYER.DAT").c_str()), 0);
  ASSERT_EQ(::symlink("../victim", (rig.game + "PLAYER.DAT").c_str()), 0);
  test::PlantedJournal journal;
  journal.files = {{"PLAYER.DAT", test::InodeOf(rig.dir.File("victim")), victim.size(), victim.size()}};
  journal.entries = {{0, kRecord, std::string(16, 'X'), victim.substr(kRecord, 16)}};
  rig.dir.Write("game/PLAYER.DAT-journal", journal.Bytes());
  EXPECT_EQ(rig.Run({"export", "players"}), 1);
  EXPECT_EQ(rig.err, "vyk: " + rig.game + "PLAYER.DAT-journal names PLAYER.DAT, a link out of its directory: left as it is.\n" +
                         "vyk: nothing was read or written\n");
  EXPECT_EQ(rig.dir.Read("victim"), victim);
}

TEST(JournalCommands, AnImportThatCannotCreateItsJournalWritesNothingAndSaysWhatItNeeds) {
  VYK_SKIP_UNDER_EMULATOR("a child process without the rights of root");
  CliRig rig;
  const std::string before = rig.GameFiles();
  ASSERT_EQ(::chmod(rig.dir.Path().c_str(), 0755), 0);
  for (const char* name : {"PLAYER.DAT", "VENEMY.DAT", "VORN.EXE", "VORN.OVR"}) {
    ASSERT_EQ(::chmod((rig.game + name).c_str(), 0666), 0);
  }
  ASSERT_EQ(::chmod(rig.game.c_str(), 0555), 0);
  test::ExpectAsUnprivilegedUser([&] {
    EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 1, "Gems": 5}])"), 1);
    EXPECT_EQ(rig.err, "vyk: could not write " + rig.game + "PLAYER.DAT: VYK needs to create PLAYER.DAT-journal in " + rig.game +
                           ": Permission denied\nvyk: nothing was written\n");
  });
  ASSERT_EQ(::chmod(rig.game.c_str(), 0755), 0);
  EXPECT_EQ(rig.GameFiles(), before);
  EXPECT_FALSE(rig.dir.Exists("game/PLAYER.DAT-journal"));
}

// A save of another VYK, held open while a command runs beside it.
struct RunningSave {
  FileSlot players;
  JournalFile journal;
  explicit RunningSave(const CliRig& rig) : players(FileSlot::Open(rig.game + "PLAYER.DAT")) {
    EXPECT_TRUE(players.LockForSaving(0));
    std::string error;
    int errorNumber = 0;
    journal = JournalFile::Create(JournalPathOf(players.Path()), error, errorNumber);
    EXPECT_TRUE(journal.IsOpen()) << error;
  }
  void End() {
    EXPECT_EQ(journal.Remove(), "");
    players.Unlock();
  }
};

// Runs the command on a thread of its own while `during` runs here; true
// when the command had not ended before `during` did.
bool WaitedFor(CliRig& rig, const std::vector<std::string>& command, const std::string& input, int& status,
               const std::function<void()>& during) {
  std::atomic<bool> ended = false;
  std::thread beside([&] {
    status = rig.Run(command, input);
    ended = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const bool endedBefore = ended;
  during();
  beside.join();
  return !endedBefore;
}

// An export started while another VYK has written half of record 1 of
// PLAYER.DAT and holds the journal (and, with `holdsTheFile`, the file's save
// lock): it waits until the other has written the rest and removed the
// journal, and prints the file as it is then.
void ExpectAnExportToWaitForTheWholeFile(bool holdsTheFile) {
  VYK_SKIP_UNDER_EMULATOR("a second thread that runs the export");
  CliRig rig;
  RunningSave other(rig);
  if (!holdsTheFile) other.players.Unlock();
  ASSERT_TRUE(other.players.Write(kRecord, std::string(kRecord / 2, 'H')));
  int status = -1;
  EXPECT_TRUE(WaitedFor(rig, {"export", "players"}, "", status, [&] {
    EXPECT_TRUE(other.players.Write(kRecord + kRecord / 2, std::string(kRecord / 2, 'H')));
    other.End();
  }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rig.err, "");
  const std::string printed = rig.out;
  ASSERT_EQ(rig.Run({"export", "players"}), 0);
  EXPECT_EQ(printed, rig.out) << "what the export printed is the file as the other VYK left it";
}

TEST(JournalCommands, AnExportWaitsForASaveThatRunsAndPrintsTheFileWhole) { ExpectAnExportToWaitForTheWholeFile(true); }

// The other VYK holds the journal, not the file: it is undoing a save that a
// crash cut short, putting old bytes back.
TEST(JournalCommands, AnExportWaitsForAnotherVykThatUndoesASaveCutShort) { ExpectAnExportToWaitForTheWholeFile(false); }

TEST(JournalCommands, ASecondImportDuringASaveWaitsForItAndThenWrites) {
  VYK_SKIP_UNDER_EMULATOR("a second thread that runs the import");
  CliRig rig;
  RunningSave save(rig);
  int status = -1;
  EXPECT_TRUE(WaitedFor(rig, {"import", "players", "-"}, R"([{"account": 1, "Gems": 5}])", status, [&] { save.End(); }));
  EXPECT_EQ(status, 0) << rig.err;
  EXPECT_EQ(rig.err, "1 account changed, 1 field\n");
}

TEST(JournalCommands, ASaveThatItsReadersHoldUpIsRefusedAfterAWhileAndWritesNothing) {
  CliRig rig;
  const std::string before = rig.GameFiles();
  FileSlot reader = FileSlot::OpenForReading(rig.game + "PLAYER.DAT");
  ASSERT_TRUE(reader.LockForReading());
  EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 1, "Gems": 5}])"), 1);
  EXPECT_EQ(rig.err, "vyk: could not write " + rig.game + "PLAYER.DAT: another VYK is reading or saving PLAYER.DAT; try again when it is done\n" +
                         "vyk: nothing was written\n");
  EXPECT_EQ(rig.GameFiles(), before);
  EXPECT_FALSE(rig.dir.Exists("game/PLAYER.DAT-journal"));
}

}  // namespace
}  // namespace vyk

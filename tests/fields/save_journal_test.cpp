// Saves through the journal: ended at each write in turn as by a crash and
// undone at the next start, and the journals that a start finds damaged,
// changed since or still in use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fields/game_file_journal.h"
#include "fields/game_file_writer.h"
#include "platform/write_faults.h"
#include "support/byte_patterns.h"
#include "support/killed_process.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

// Also the byte offset of record 1, which the message about a changed range names.
constexpr std::size_t kRecord = 236;

using test::BytesOf;
using test::Pattern;

// Two files of a game, and a save over both that changes records in each,
// writes one stretch twice and lengthens the first file by two records.
struct TwoFileSave {
  // The texts are set before the constructor's body writes them out, and Save leaves them alone,
  // so they remain the contents to expect after an undo.
  test::TempDir dir;
  std::string first = Pattern(5 * kRecord, 'a');
  std::string second = Pattern(300, 'A');

  TwoFileSave() {
    dir.Write("PLAYER.DAT", first);
    dir.Write("VORN.OVR", second);
  }

  bool Save() const {
    FileSlot players = FileSlot::Open(dir.File("PLAYER.DAT"));
    FileSlot overlay = FileSlot::Open(dir.File("VORN.OVR"));
    // The journal is named after the file of the first range, here PLAYER.DAT. Ranges three and
    // four overlap inside record 3, so an undo has to bring back what was there before both. The
    // last begins at 1180, the end of the file, and lengthens it to 1652 bytes; undoing it means
    // cutting the file again.
    const std::vector<FileRange> ranges = {
        {&players, 1 * kRecord, BytesOf(std::string(kRecord, '1'))},
        {&overlay, 10, BytesOf("overlay text")},
        {&players, 3 * kRecord, BytesOf(std::string(kRecord, '3'))},
        {&players, 3 * kRecord + 5, BytesOf("written twice")},
        {&players, 5 * kRecord, BytesOf(std::string(2 * kRecord, 'N'))},
    };
    return WriteGameFileRanges(ranges);
  }

  std::pair<std::string, std::string> Files() const { return {dir.Read("PLAYER.DAT"), dir.Read("VORN.OVR")}; }
  bool JournalLeft() const { return dir.Exists("PLAYER.DAT-journal"); }
};

TEST(SaveJournal, ASaveEndedAtEachWriteIsUndoneAtTheNextStartAndOneThatRanIsWhole) {
  std::pair<std::string, std::string> whole;
  {
    // One undisturbed save gives the contents that a save in the loop below must reach when it
    // runs to its end.
    TwoFileSave save;
    ASSERT_TRUE(save.Save());
    whole = save.Files();
    EXPECT_FALSE(save.JournalLeft()) << "a whole save leaves no journal";
  }
  // No end is given here: the loop returns at the first child that finishes its save, because the
  // write it was to end at never came.
  for (int ending = 1;; ++ending) {
    SCOPED_TRACE("the process ends at write " + std::to_string(ending));
    TwoFileSave save;
    const auto before = save.Files();
    // The save runs in a child process, so that its end leaves the test running and the write
    // count set there does not touch the rollback done here.
    const int status = test::ExitStatusOfChild([&] {
      write_faults::EndProcessAtWrite(ending, test::kEndedMidSave);
      save.Save();
    });
    const std::vector<std::string> lines = RollBackInterruptedSaves(save.dir.Path());
    EXPECT_FALSE(save.JournalLeft());
    if (status == 0) {
      EXPECT_EQ(save.Files(), whole);
      EXPECT_TRUE(lines.empty());
      // Write 1 is the journal and writes 2 to 6 are the ranges, so 7 is the first number not
      // reached.
      EXPECT_EQ(ending, 7) << "the journal, then five ranges";
      return;
    }
    ASSERT_EQ(status, test::kEndedMidSave);
    EXPECT_EQ(save.Files(), before) << "not undone";
    ASSERT_EQ(lines.size(), 1u) << "the user is told in one line";
    // Ended at the first write, the journal is incomplete and no range has been touched, so it is
    // just removed. From write 2 on it is whole and the save is undone, with both files named
    // however far it got.
    if (ending == 1) {
      EXPECT_EQ(lines[0], "Removed " + save.dir.File("PLAYER.DAT-journal") + ", never finished: its save had not begun.");
    } else {
      EXPECT_EQ(lines[0], "Undid a save cut short into PLAYER.DAT, VORN.OVR.");
    }
    // Stops the loop should no child ever finish its save.
    ASSERT_LT(ending, 10);
  }
}

// A journal whose save was ended after its first range, kept aside.
struct LeftJournal {
  TwoFileSave save;
  std::string journal;
  LeftJournal() {
    // EXPECT and not ASSERT, since a fatal assertion returns from its function in a way a
    // constructor does not allow.
    EXPECT_EQ(test::ExitStatusOfChild([&] {
                // Write 1 is the journal and write 2 record 1 of PLAYER.DAT; the end comes at
                // write 3, before the overlay is changed.
                write_faults::EndProcessAtWrite(3, test::kEndedMidSave);
                save.Save();
              }),
              test::kEndedMidSave);
    journal = save.dir.Read("PLAYER.DAT-journal");
  }
};

TEST(SaveJournal, AJournalCutShortOrDamagedIsRemovedAndTheFilesAreLeftAsTheyAre) {
  const LeftJournal left;
  ASSERT_GT(left.journal.size(), 1000u);
  std::vector<std::string> damaged = {"", "VYK", left.journal.substr(0, 12), left.journal.substr(0, left.journal.size() / 2),
                                      left.journal.substr(0, left.journal.size() - 1)};
  // One changed bit leaves the length as it was, so only a check of the contents can find it.
  std::string flipped = left.journal;
  flipped[flipped.size() / 3] ^= 0x40;
  damaged.push_back(flipped);
  for (const std::string& journal : damaged) {
    SCOPED_TRACE("a journal of " + std::to_string(journal.size()) + " bytes");
    // New files that no save has touched: had anything been put back from the damaged journal,
    // they would no longer equal before.
    TwoFileSave save;
    const auto before = save.Files();
    save.dir.Write("PLAYER.DAT-journal", journal);
    const std::vector<std::string> lines = RollBackInterruptedSaves(save.dir.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Removed ")) << lines[0];
    EXPECT_FALSE(save.JournalLeft());
    EXPECT_EQ(save.Files(), before);
  }
}

TEST(SaveJournal, ARangeChangedSinceTheCrashIsLeftAloneAndNamed) {
  const LeftJournal left;
  std::string players = left.save.dir.Read("PLAYER.DAT");
  // The game writes record 1 (which the save had written) and record 0.
  const std::string game(kRecord, 'G');
  players.replace(1 * kRecord, kRecord, game);
  // Record 0 is in none of the save's ranges, so the change here is neither noticed nor reported
  // and has to outlive the undo.
  players.replace(0, 4, "GAME");
  left.save.dir.Write("PLAYER.DAT", players);
  const std::vector<std::string> lines = RollBackInterruptedSaves(left.save.dir.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Undid a save cut short into PLAYER.DAT, VORN.OVR; left alone, changed since: PLAYER.DAT at 236.");
  // The old contents plus the game's two changes: record 1 matches neither what the save found nor
  // what it wrote, so it is not put back.
  std::string expected = left.save.first;
  expected.replace(1 * kRecord, kRecord, game);
  expected.replace(0, 4, "GAME");
  EXPECT_EQ(left.save.dir.Read("PLAYER.DAT"), expected);
  EXPECT_EQ(left.save.dir.Read("VORN.OVR"), left.save.second);
}

TEST(SaveJournal, AFileReplacedSinceTheCrashIsLeftAloneAndNamed) {
  const LeftJournal left;
  const std::string restored = Pattern(5 * kRecord, 'r');
  // Restored from a backup; the old file is kept under another name.
  ASSERT_EQ(::rename(left.save.dir.File("PLAYER.DAT").c_str(), left.save.dir.File("PLAYER.OLD").c_str()), 0);
  // With the old file still there as PLAYER.OLD, its inode number is in use and the new file gets
  // another one.
  left.save.dir.Write("PLAYER.DAT", restored);
  const std::vector<std::string> lines = RollBackInterruptedSaves(left.save.dir.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Undid a save cut short into VORN.OVR; left alone, changed since: PLAYER.DAT is another file now.");
  EXPECT_EQ(left.save.dir.Read("PLAYER.DAT"), restored);
  // One replaced file does not stop the undo of the others named in the journal.
  EXPECT_EQ(left.save.dir.Read("VORN.OVR"), left.save.second);
}

TEST(SaveJournal, AJournalOfASaveStillRunningIsLeftAlone) {
  const LeftJournal left;
  const auto atCrash = left.save.Files();
  // Another VYK holds it: its save is under way.
  const int fd = ::open(left.save.dir.File("PLAYER.DAT-journal").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // A flock belongs to the opened file, not to the process, so this descriptor shuts out the
  // rollback below just as another program would.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // The rollback must return without waiting: the lock is released by this same thread further
  // down.
  EXPECT_TRUE(RollBackInterruptedSaves(left.save.dir.Path()).empty());
  EXPECT_TRUE(left.save.JournalLeft());
  EXPECT_EQ(left.save.Files(), atCrash);
  ::close(fd);
  // Closing the descriptor released the lock, and the same journal is now undone as after a crash.
  EXPECT_EQ(RollBackInterruptedSaves(left.save.dir.Path()).size(), 1u);
  EXPECT_EQ(left.save.Files(), std::make_pair(left.save.first, left.save.second));
}

TEST(SaveJournal, ASaveThatFindsAJournalLeftUndoesItFirst) {
  const LeftJournal left;
  EXPECT_TRUE(left.save.Save());
  EXPECT_FALSE(left.save.JournalLeft());
  // Both start from the same patterns, so the save that first had to clear up must end with the
  // same files as one that did not.
  TwoFileSave fresh;
  ASSERT_TRUE(fresh.Save());
  EXPECT_EQ(left.save.Files(), fresh.Files());
}

TEST(SaveJournal, ADirectoryWhereNoJournalCanBeMadeFailsTheSaveAndChangesNothing) {
  TwoFileSave save;
  const auto before = save.Files();
  // A directory in the journal's place.
  ASSERT_EQ(::mkdir(save.dir.File("PLAYER.DAT-journal").c_str(), 0755), 0);
  std::string reported;
  FileSlot players = FileSlot::Open(save.dir.File("PLAYER.DAT"));
  players.SetWriteFailureHandler([&](const FileSlot& slot, const std::string& reason) { reported = slot.Path() + ": " + reason; });
  const std::vector<FileRange> ranges = {{&players, 0, BytesOf("changed")}};
  EXPECT_FALSE(WriteGameFileRanges(ranges));
  // The reason is the system's own text for a name already taken, reported for the slot of the
  // first range.
  EXPECT_EQ(reported, save.dir.File("PLAYER.DAT") + ": File exists");
  // The journal comes before the first range, so a save that cannot make one has written nothing
  // yet.
  EXPECT_EQ(save.Files(), before);
}

}  // namespace
}  // namespace vyk

namespace vyk {
namespace {

TEST(SaveJournal, AJournalNamingAFileThatIsNoGameFileIsLeftAsItIs) {
  test::TempDir dir;
  dir.Write("PLAYER.DAT", Pattern(kRecord, 'p'));
  dir.Write("NOTES.TXT", Pattern(100, 'n'));
  const int status = test::ExitStatusOfChild([&] {
    FileSlot players = FileSlot::Open(dir.File("PLAYER.DAT"));
    FileSlot notes = FileSlot::Open(dir.File("NOTES.TXT"));
    // NOTES.TXT comes first, so the journal takes its name and, with the end at write 3, it is the
    // one file already changed.
    const std::vector<FileRange> ranges = {{&notes, 0, BytesOf("changed")}, {&players, 0, BytesOf("changed")}};
    write_faults::EndProcessAtWrite(3, test::kEndedMidSave);
    WriteGameFileRanges(ranges);
  });
  ASSERT_EQ(status, test::kEndedMidSave);
  // Written by VYK, but as if by anyone: it names a file that no save of the
  // game's files writes.
  ASSERT_EQ(::rename(dir.File("NOTES.TXT-journal").c_str(), dir.File("PLAYER.DAT-journal").c_str()), 0);
  const std::vector<std::string> lines = RollBackInterruptedSaves(dir.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], dir.File("PLAYER.DAT-journal") + " names a file it may not: left as it is.");
  // Refused as a whole: the notes are not put back, and the journal stays where it is instead of
  // being removed like a damaged one.
  EXPECT_TRUE(dir.Read("NOTES.TXT").starts_with("changed"));
  EXPECT_TRUE(dir.Exists("PLAYER.DAT-journal"));
}

}  // namespace
}  // namespace vyk

// Saves through the journal: ended at each write in turn as by a crash and
// undone at the next start, and the journals that a start finds damaged,
// changed since or still in use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/path_parts.h"
#include "platform/write_faults.h"
#include "save/game_file_journal.h"
#include "save/game_file_writer.h"
#include "save/journal_format.h"
#include "save/journal_rollback.h"
#include "support/byte_patterns.h"
#include "support/killed_process.h"
#include "support/planted_journal.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace vyk {
namespace {

constexpr std::size_t kRecord = 236;

// What the start tells the user of the journals it found in `directory`.
std::vector<std::string> RollBackLines(const std::string& directory) {
  std::vector<std::string> lines;
  for (const FoundJournal& found : RollBackInterruptedSaves(directory)) lines.push_back(found.message);
  return lines;
}

using test::Pattern;

using test::BytesOf;

// Two files of a game, and a save over both that changes records in each,
// writes one stretch twice and lengthens the first file by two records.
struct TwoFileSave {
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
    TwoFileSave save;
    ASSERT_TRUE(save.Save());
    whole = save.Files();
    EXPECT_FALSE(save.JournalLeft()) << "a whole save leaves no journal";
  }
  for (int ending = 1;; ++ending) {
    SCOPED_TRACE("the process ends at write " + std::to_string(ending));
    TwoFileSave save;
    const auto before = save.Files();
    const int status = test::ExitStatusOfChild([&] {
      write_faults::EndProcessAtWrite(ending, test::kEndedMidSave);
      save.Save();
    });
    const std::vector<std::string> lines = RollBackLines(save.dir.Path());
    EXPECT_FALSE(save.JournalLeft());
    if (status == 0) {
      EXPECT_EQ(save.Files(), whole);
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(ending, 7) << "the journal, then five ranges";
      return;
    }
    ASSERT_EQ(status, test::kEndedMidSave);
    EXPECT_EQ(save.Files(), before) << "not undone";
    ASSERT_EQ(lines.size(), 1u) << "the user is told in one line";
    // Write 1 is the journal's, 2 the first range of PLAYER.DAT, 3 the one of
    // VORN.OVR: the line names what was undone, and only that.
    const std::string journal = save.dir.File("PLAYER.DAT-journal");
    if (ending == 1) {
      EXPECT_EQ(lines[0], "Removed " + journal + ", an empty journal: no save into PLAYER.DAT was cut short.");
    } else if (ending == 2) {
      EXPECT_EQ(lines[0], "Removed " + journal + ": its save was cut short before it changed a byte.");
    } else if (ending == 3) {
      EXPECT_EQ(lines[0], "Undid a save cut short into PLAYER.DAT.");
    } else {
      EXPECT_EQ(lines[0], "Undid a save cut short into PLAYER.DAT, VORN.OVR.");
    }
    ASSERT_LT(ending, 10);
  }
}

// A journal whose save was ended after its first three ranges (in both
// files), kept aside.
struct LeftJournal {
  TwoFileSave save;
  std::string journal;
  LeftJournal() {
    EXPECT_EQ(test::ExitStatusOfChild([&] {
                write_faults::EndProcessAtWrite(5, test::kEndedMidSave);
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
  std::string flipped = left.journal;
  flipped[flipped.size() / 3] ^= 0x40;
  damaged.push_back(flipped);
  for (const std::string& journal : damaged) {
    SCOPED_TRACE("a journal of " + std::to_string(journal.size()) + " bytes");
    TwoFileSave save;
    const auto before = save.Files();
    save.dir.Write("PLAYER.DAT-journal", journal);
    const std::vector<std::string> lines = RollBackLines(save.dir.Path());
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
  players.replace(0, 4, "GAME");
  left.save.dir.Write("PLAYER.DAT", players);
  const std::vector<std::string> lines = RollBackLines(left.save.dir.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Undid a save cut short into PLAYER.DAT, VORN.OVR; left alone, changed since: PLAYER.DAT at 236.");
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
  left.save.dir.Write("PLAYER.DAT", restored);
  const std::vector<std::string> lines = RollBackLines(left.save.dir.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Undid a save cut short into VORN.OVR; left alone, changed since: PLAYER.DAT is another file now.");
  EXPECT_EQ(left.save.dir.Read("PLAYER.DAT"), restored);
  EXPECT_EQ(left.save.dir.Read("VORN.OVR"), left.save.second);
}

TEST(SaveJournal, AJournalOfASaveStillRunningIsLeftAlone) {
  const LeftJournal left;
  const auto atCrash = left.save.Files();
  // Another VYK holds it: its save is under way.
  const int fd = ::open(left.save.dir.File("PLAYER.DAT-journal").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_TRUE(RollBackLines(left.save.dir.Path()).empty());
  EXPECT_TRUE(left.save.JournalLeft());
  EXPECT_EQ(left.save.Files(), atCrash);
  ::close(fd);
  EXPECT_EQ(RollBackLines(left.save.dir.Path()).size(), 1u);
  EXPECT_EQ(left.save.Files(), std::make_pair(left.save.first, left.save.second));
}

TEST(SaveJournal, ASaveThatFindsAJournalLeftUndoesItFirst) {
  const LeftJournal left;
  EXPECT_TRUE(left.save.Save());
  EXPECT_FALSE(left.save.JournalLeft());
  TwoFileSave fresh;
  ASSERT_TRUE(fresh.Save());
  EXPECT_EQ(left.save.Files(), fresh.Files());
}

TEST(SaveJournal, ASaveThatFindsAJournalLeftRecordsTheFileAsUndoneNotAsTheCrashLeftIt) {
  // The slots are open before another VYK's save dies, as in an editor that
  // runs meanwhile; then each write of the save (those that undo the other
  // first, the journal's, the ranges') fails in turn.
  for (int failing = 1; failing <= 12; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    TwoFileSave save;
    FileSlot players = FileSlot::Open(save.dir.File("PLAYER.DAT"));
    ASSERT_EQ(test::ExitStatusOfChild([&] {
                write_faults::EndProcessAtWrite(5, test::kEndedMidSave);
                save.Save();
              }),
              test::kEndedMidSave);
    // Inside record 1, which the other save had written.
    const std::vector<FileRange> ranges = {{&players, kRecord + 100, BytesOf(std::string(20, '2'))}};
    write_faults::FailWrite(failing);
    const bool saved = WriteGameFileRanges(ranges);
    write_faults::Disarm();
    RollBackLines(save.dir.Path());
    std::string expected = save.first;
    if (saved) expected.replace(kRecord + 100, 20, std::string(20, '2'));
    EXPECT_EQ(save.Files(), std::make_pair(expected, save.second));
  }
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
  EXPECT_EQ(reported, save.dir.File("PLAYER.DAT") + ": PLAYER.DAT-journal in " + save.dir.Path() +
                          " is in the way: Could not open " + save.dir.File("PLAYER.DAT-journal") +
                          ": Is a directory; a save into PLAYER.DAT may be cut short");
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
    const std::vector<FileRange> ranges = {{&notes, 0, BytesOf("changed")}, {&players, 0, BytesOf("changed")}};
    write_faults::EndProcessAtWrite(3, test::kEndedMidSave);
    WriteGameFileRanges(ranges);
  });
  ASSERT_EQ(status, test::kEndedMidSave);
  // Written by VYK, but as if by anyone: it names a file that no save of the
  // game's files writes.
  ASSERT_EQ(::rename(dir.File("NOTES.TXT-journal").c_str(), dir.File("PLAYER.DAT-journal").c_str()), 0);
  const std::vector<std::string> lines = RollBackLines(dir.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], dir.File("PLAYER.DAT-journal") + " names a file it may not: left as it is.");
  EXPECT_TRUE(dir.Read("NOTES.TXT").starts_with("changed"));
  EXPECT_TRUE(dir.Exists("PLAYER.DAT-journal"));
}

}  // namespace
}  // namespace vyk

namespace vyk {
namespace {

// PLAYER.DAT with record 1 written by a save that died, and the journal
// that would undo it: a test changes one part of the journal.
struct PlantedSave {
  test::TempDir dir;
  std::string before = Pattern(5 * kRecord, 'a');
  std::string written;
  test::PlantedJournal journal;

  PlantedSave() {
    written = before;
    written.replace(kRecord, 10, "NEWBYTES!!");
    dir.Write("PLAYER.DAT", written);
    const std::uint64_t length = before.size();
    journal.files = {{"PLAYER.DAT", test::InodeOf(dir.File("PLAYER.DAT")), length, length}};
    journal.entries = {{0, kRecord, before.substr(kRecord, 10), "NEWBYTES!!"}};
  }
  std::vector<FoundJournal> Plant() const {
    dir.Write("PLAYER.DAT-journal", journal.Bytes());
    return RollBackInterruptedSaves(dir.Path());
  }
};

TEST(SaveJournal, APlantedJournalIsUndoneOnlyWhenItIsAWholeAndSoundJournal) {
  PlantedSave sound;
  const std::vector<FoundJournal> found = sound.Plant();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, "Undid a save cut short into PLAYER.DAT.");
  EXPECT_TRUE(found[0].settled);
  EXPECT_EQ(sound.dir.Read("PLAYER.DAT"), sound.before);
}

TEST(SaveJournal, APlantedJournalThatFailsACheckIsLeftAsItIsAndNothingIsWritten) {
  struct Case {
    std::string why;
    std::function<void(test::PlantedJournal&)> plant;
  };
  const std::vector<Case> cases = {
      {"it ends in its list of files", [](test::PlantedJournal& j) { j.files[0].nameSize = 0xFFFFFFF0; }},
      {"it ends in a stretch", [](test::PlantedJournal& j) { j.entries[0].oldSize = 0xFFFFFFFFFFFFFFF0; }},
      {"it counts more files than it holds", [](test::PlantedJournal& j) { j.fileCount = 0xFFFFFFFF; }},
      {"it names no file", [](test::PlantedJournal& j) { j.files.clear(), j.entries.clear(); }},
      {"it counts more stretches than it holds", [](test::PlantedJournal& j) { j.entryCount = 1ull << 62; }},
      {"a stretch counts more ranges than it holds", [](test::PlantedJournal& j) { j.entries[0].layerCount = 0xFFFFFFFF; }},
      {"a stretch is of a file it does not name", [](test::PlantedJournal& j) { j.entries[0].file = 7; }},
      {"a range lies outside its stretch", [](test::PlantedJournal& j) { j.entries[0].layerAt = 5; }},
      {"a stretch lies beyond its file's end", [](test::PlantedJournal& j) { j.entries[0].offset = 0xFFFFFFFFFFFFFFFF; }},
      {"two stretches of a file lie over one another",
       [](test::PlantedJournal& j) { j.entries.push_back({0, kRecord + 5, std::string(10, 'o'), std::string(10, 'n')}); }},
      {"bytes follow its last stretch", [](test::PlantedJournal& j) { j.behind = "more"; }},
      {"a file's name is no plain name", [](test::PlantedJournal& j) { j.files[0].name = "../victim"; }},
      {"a file's name is no plain name", [](test::PlantedJournal& j) { j.files[0].name = "PLAYER.DAT\x1b[2J"; }},
      {"it names a file twice", [](test::PlantedJournal& j) { j.files.push_back(j.files[0]), j.files[1].name = "player.dat"; }},
      {"a file is to be shorter after the save", [](test::PlantedJournal& j) { j.files[0].after = 10; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PlantedSave save;
    c.plant(save.journal);
    const std::string planted = save.journal.Bytes();
    const std::vector<FoundJournal> found = save.Plant();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, save.dir.File("PLAYER.DAT-journal") + " is left as it is: it is damaged (" + c.why + ").");
    EXPECT_FALSE(found[0].settled);
    EXPECT_EQ(save.dir.Read("PLAYER.DAT"), save.written);
    EXPECT_EQ(save.dir.Read("PLAYER.DAT-journal"), planted);
  }
  PlantedSave otherVersion;
  otherVersion.journal.version = 2;
  const std::vector<FoundJournal> found = otherVersion.Plant();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, otherVersion.dir.File("PLAYER.DAT-journal") + " is left as it is: it was written by another version of VYK.");
}

TEST(SaveJournal, RollBackNeverFollowsALinkOutOfTheGameDirectoryNorCreatesAFile) {
  test::TempDir outside;
  PlantedSave save;
  // PLAYER.DAT is a link to a file elsewhere, and the journal names that
  // file's inode and holds its bytes as "new".
  outside.Write("victim", save.written);
  ASSERT_EQ(::unlink(save.dir.File("PLAYER.DAT").c_str()), 0);
  ASSERT_EQ(::symlink(outside.File("victim").c_str(), save.dir.File("PLAYER.DAT").c_str()), 0);
  save.journal.files[0].inode = test::InodeOf(outside.File("victim"));
  std::vector<FoundJournal> found = save.Plant();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, save.dir.File("PLAYER.DAT-journal") + " names PLAYER.DAT, a link out of its directory: left as it is.");
  EXPECT_FALSE(found[0].settled);
  EXPECT_EQ(outside.Read("victim"), save.written);

  // A game file that is gone is not made anew.
  PlantedSave gone;
  ASSERT_EQ(::unlink(gone.dir.File("PLAYER.DAT").c_str()), 0);
  found = gone.Plant();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, "Undid nothing of the save cut short that " + gone.dir.File("PLAYER.DAT-journal") +
                                  " records; left alone, changed since: PLAYER.DAT is gone.");
  EXPECT_FALSE(gone.dir.Exists("PLAYER.DAT"));
}

TEST(SaveJournal, ALinkToAFileInTheSameDirectoryIsFollowedAndItsFileUndone) {
  PlantedSave save;
  ASSERT_EQ(::rename(save.dir.File("PLAYER.DAT").c_str(), save.dir.File("PLAYER.REAL").c_str()), 0);
  ASSERT_EQ(::symlink("PLAYER.REAL", save.dir.File("PLAYER.DAT").c_str()), 0);
  const std::vector<FoundJournal> found = save.Plant();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, "Undid a save cut short into PLAYER.DAT.");
  EXPECT_EQ(save.dir.Read("PLAYER.REAL"), save.before);
}

TEST(SaveJournal, AJournalOfAnotherInodeLeavesTheFileAlone) {
  PlantedSave save;
  save.journal.files[0].inode += 1;
  const std::vector<FoundJournal> found = save.Plant();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, "Undid nothing of the save cut short that " + save.dir.File("PLAYER.DAT-journal") +
                                  " records; left alone, changed since: PLAYER.DAT is another file now.");
  EXPECT_EQ(save.dir.Read("PLAYER.DAT"), save.written);
}

TEST(SaveJournal, AnEmptyJournalIsSaidToBeEmptyNotASaveThatHadNotBegun) {
  TwoFileSave save;
  save.dir.Write("PLAYER.DAT-journal", "");
  EXPECT_EQ(RollBackLines(save.dir.Path()),
            std::vector<std::string>{"Removed " + save.dir.File("PLAYER.DAT-journal") +
                                     ", an empty journal: no save into PLAYER.DAT was cut short."});
  EXPECT_FALSE(save.JournalLeft());
}

// A power cut before the journal's first sync: its length with zeros for
// bytes, only its start, or its later sectors without its first. No game
// byte is written before that sync, so it is removed and said in one line;
// bytes that are no journal's at all are left as they are.
TEST(SaveJournal, AJournalThatNeverReachedTheDiskIsRemovedAndAnythingElseLeft) {
  const LeftJournal left;
  ASSERT_GT(left.journal.size(), 1024u);
  std::string firstSectorLost = left.journal;
  firstSectorLost.replace(0, 512, 512, '\0');
  struct Case {
    std::string name;
    std::string journal;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"all zero", std::string(left.journal.size(), '\0'), true},
      {"a few zeros", std::string(5, '\0'), true},
      {"shorter than its start", "VYKJRNL\n\x01", true},
      {"its first sector zero", firstSectorLost, true},
      {"a text of another program", "a note the sysop left here, longer than a journal's start\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoFileSave save;
    const auto before = save.Files();
    save.dir.Write("PLAYER.DAT-journal", c.journal);
    const std::string journal = save.dir.File("PLAYER.DAT-journal");
    const std::vector<std::string> lines = RollBackLines(save.dir.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(save.Files(), before);
    if (c.removed) {
      EXPECT_EQ(lines[0], "Removed " + journal + ", a journal that never reached the disk: its save had not begun.");
      EXPECT_FALSE(save.JournalLeft());
    } else {
      EXPECT_EQ(lines[0], journal + " is not a journal of VYK: left as it is.");
      EXPECT_TRUE(save.JournalLeft());
    }
  }
}

TEST(SaveJournal, TheJournalIsNoMoreReadableThanItsGameFile) {
  struct Case {
    mode_t file;
    mode_t journal;
  };
  const mode_t umaskBefore = ::umask(022);
  for (const Case c : {Case{0600, 0600}, Case{0640, 0640}, Case{0644, 0644}, Case{0660, 0660}, Case{0444, 0644}}) {
    SCOPED_TRACE("PLAYER.DAT " + std::to_string(c.file));
    TwoFileSave save;
    ASSERT_EQ(::chmod(save.dir.File("PLAYER.DAT").c_str(), c.file), 0);
    ASSERT_EQ(::chmod(save.dir.File("VORN.OVR").c_str(), 0666), 0);
    // Ended after the journal, which stays to be looked at.
    ASSERT_EQ(test::ExitStatusOfChild([&] {
                write_faults::EndProcessAtWrite(2, test::kEndedMidSave);
                save.Save();
              }),
              test::kEndedMidSave);
    struct stat info {};
    ASSERT_EQ(::stat(save.dir.File("PLAYER.DAT-journal").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.journal);
  }
  ::umask(umaskBefore);
}

TEST(SaveJournal, ASyncThatFailsIsReportedOnTheFileThatFailedIt) {
  // Syncs: the journal's, then PLAYER.DAT's, then VORN.OVR's.
  for (const auto& [sync, file] : std::vector<std::pair<int, std::string>>{{2, "PLAYER.DAT"}, {3, "VORN.OVR"}}) {
    SCOPED_TRACE(file);
    TwoFileSave save;
    const auto before = save.Files();
    std::string reported;
    FileSlot players = FileSlot::Open(save.dir.File("PLAYER.DAT"));
    FileSlot overlay = FileSlot::Open(save.dir.File("VORN.OVR"));
    for (FileSlot* slot : {&players, &overlay}) {
      slot->SetWriteFailureHandler([&](const FileSlot& failed, const std::string& reason) { reported = NameOf(failed.Path()) + ": " + reason; });
    }
    const std::vector<FileRange> ranges = {{&players, 0, BytesOf("changed")}, {&overlay, 0, BytesOf("changed")}};
    write_faults::FailSync(sync);
    EXPECT_FALSE(WriteGameFileRanges(ranges));
    write_faults::Disarm();
    EXPECT_EQ(reported, file + ": Input/output error");
    EXPECT_EQ(save.Files(), before);
    EXPECT_FALSE(save.JournalLeft());
  }
}

TEST(SaveJournal, ASaveWhoseJournalCannotBeCreatedIsRefusedAndWritesNothing) {
  TwoFileSave save;
  const auto before = save.Files();
  for (const char* name : {"PLAYER.DAT", "VORN.OVR"}) ASSERT_EQ(::chmod(save.dir.File(name).c_str(), 0666), 0);
  ASSERT_EQ(::chmod(save.dir.Path().c_str(), 0555), 0);
  test::ExpectAsUnprivilegedUser([&] {
    FileSlot players = FileSlot::Open(save.dir.File("PLAYER.DAT"));
    ASSERT_TRUE(players.IsOpen()) << "the game file itself may be written";
    std::string reported;
    players.SetWriteFailureHandler([&](const FileSlot&, const std::string& reason) { reported = reason; });
    const std::vector<FileRange> ranges = {{&players, 0, BytesOf("changed")}};
    EXPECT_FALSE(WriteGameFileRanges(ranges));
    EXPECT_EQ(reported, "VYK needs to create PLAYER.DAT-journal in " + save.dir.Path() + ": Permission denied");
  });
  ASSERT_EQ(::chmod(save.dir.Path().c_str(), 0700), 0);
  EXPECT_EQ(save.Files(), before);
  EXPECT_FALSE(save.JournalLeft());
}

}  // namespace
}  // namespace vyk

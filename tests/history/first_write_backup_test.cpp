/*
 * Checks the copies made of a file before a run first writes it. Most tests build a
 * FirstWriteBackups with a chosen time, call BeforeWriting with the ranges of a save, and look at
 * the names and contents in BACKUP/. The call has to come before the write, as the copy is taken
 * from the file as it then stands. An object stands for one run of the program and remembers what
 * it has copied, so tests over several days or runs make a new one each time.
 * KeepFirstWriteBackups installs the same thing behind WriteGameFileRanges.
 */
#include "history/first_write_backup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "save/game_file_writer.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::TempDir;

// 2025-12-25 00:00:00 UTC.
constexpr std::time_t kChristmas = 1766620800;

// Local time is UTC here, so that the names of the copies are known.
class FirstWriteBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("PLAYER.DAT", "old players");
    dir.Write("VORN.EXE", "old program");
    // Opened after the files are written, since the slots are for files that already exist.
    players = FileSlot::Open(dir.File("PLAYER.DAT"));
    program = FileSlot::Open(dir.File("VORN.EXE"));
  }
  // Takes out what a test installed with KeepFirstWriteBackups, whose reporter points into this
  // fixture and must not be called after it.
  void TearDown() override { KeepNoFirstWriteBackups(); }

  // One run of the program: copies in BACKUP/ of the temporary directory,
  // made at `when`.
  FirstWriteBackups Run(std::time_t when) {
    // The time is captured by value and stays fixed for the run; the reporter refers to the
    // fixture, so a run must not outlive its test.
    return FirstWriteBackups(dir.File("BACKUP"), [this](const std::string& line, FirstWriteBackups::CopyMade) { reports.push_back(line); },
                             [when] { return when; });
  }
  // A save of one range at the start of the file: bytes past the end of the new text stay as they
  // were.
  static std::vector<FileRange> Save(FileSlot& file, const std::string& bytes) {
    return {FileRange{&file, 0, Bytes(bytes.begin(), bytes.end())}};
  }
  std::set<std::string> Copies() const {
    std::set<std::string> names;
    // A missing BACKUP/ gives an empty set instead of an exception, which the tests that expect no
    // copies rely on.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("BACKUP"), error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  test::ScopedTimeZone zone{"UTC"};
  TempDir dir;
  FileSlot players;
  FileSlot program;
  std::vector<std::string> reports;
};

TEST_F(FirstWriteBackupTest, CopiesEachFileAsItWasBeforeTheRunFirstWritesIt) {
  // 3723 seconds are 3600 + 120 + 3, hence 010203 in the names.
  FirstWriteBackups run = Run(kChristmas + 3723);  // 01:02:03
  const std::vector<FileRange> first = {FileRange{&players, 0, Bytes{'n', 'e', 'w'}},
                                        FileRange{&program, 4, Bytes{'P'}}};
  // Both files of the save are copied here, though the second range starts at offset 4: the copy
  // is of the whole file, not of the range.
  run.BeforeWriting(first);
  ASSERT_TRUE(WriteGameFileRanges(first));
  // Later saves of the same run leave the copies as they were.
  const std::vector<FileRange> second = Save(players, "newer");
  run.BeforeWriting(second);
  ASSERT_TRUE(WriteGameFileRanges(second));

  EXPECT_EQ(Copies(), (std::set<std::string>{"PLAYER.DAT.20251225-010203", "VORN.EXE.20251225-010203"}));
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20251225-010203"), "old players");
  EXPECT_EQ(dir.Read("BACKUP/VORN.EXE.20251225-010203"), "old program");
  // "new players" with its first five bytes replaced by "newer" gives "newerlayers", so both saves
  // reached the file while the copy kept the first state.
  EXPECT_EQ(dir.Read("PLAYER.DAT"), "newerlayers");
  EXPECT_TRUE(reports.empty());
}

TEST_F(FirstWriteBackupTest, KeepsCopiesByAgeAcrossDaysAndNothingElseIsTouched) {
  std::filesystem::create_directory(dir.File("BACKUP"));
  // The sysop's own files there, and copies of another file, stay.
  for (const char* other : {"notes.txt", "PLAYER.DAT.old", "PLAYER.DAT.20200101-000000.x", "VORN.EXE.20200101-000000"}) {
    // The name ending in .x begins like a copy of PLAYER.DAT, but its ending is no number, so it
    // must not be taken for one.
    dir.Write(std::string("BACKUP/") + other, "mine");
  }
  // One save a day from Thursday 2025-12-25 to Tuesday 2026-01-13.
  for (int day = 0; day < 20; ++day) {
    // A new object for each day, as one object would copy the file just the first time.
    FirstWriteBackups run = Run(kChristmas + day * 86400);
    dir.Write("PLAYER.DAT", "day " + std::to_string(day));
    FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
    // The save itself is never carried out; the copy holds the text written for that day.
    run.BeforeWriting(Save(file, "x"));
  }
  // The last 7 days (the newest 5 among them), and the newest of each of the
  // weeks from Monday 12-22, 12-29 and 01-05.
  EXPECT_EQ(Copies(), (std::set<std::string>{"notes.txt", "PLAYER.DAT.old", "PLAYER.DAT.20200101-000000.x",
                                             "VORN.EXE.20200101-000000", "PLAYER.DAT.20251228-000000",
                                             "PLAYER.DAT.20260104-000000", "PLAYER.DAT.20260107-000000",
                                             "PLAYER.DAT.20260108-000000", "PLAYER.DAT.20260109-000000",
                                             "PLAYER.DAT.20260110-000000", "PLAYER.DAT.20260111-000000",
                                             "PLAYER.DAT.20260112-000000", "PLAYER.DAT.20260113-000000"}));
  // Day 3 is Sunday 2025-12-28, the last day of its week, and so the copy that stands for the week
  // from 12-22.
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20251228-000000"), "day 3");
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20260113-000000"), "day 19");
  EXPECT_TRUE(reports.empty());
}

TEST_F(FirstWriteBackupTest, TheCopyJustMadeIsKeptWhenTheClockWasSetBack) {
  for (int day = 0; day < 6; ++day) {
    FirstWriteBackups run = Run(kChristmas + day * 86400);
    FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
    run.BeforeWriting(Save(file, "x"));
  }
  // 2020-01-01 00:00:00 UTC, older by its name than every copy there.
  FirstWriteBackups run = Run(1577836800);
  dir.Write("PLAYER.DAT", "as it was");
  FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
  run.BeforeWriting(Save(file, "x"));
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20200101-000000"), "as it was");
  // Six earlier copies and the new one: none was given up for it.
  EXPECT_EQ(Copies().size(), 7u);
}

TEST_F(FirstWriteBackupTest, TheKeptCountsAreTheSysopsToSet) {
  ::setenv("VYK_KEEP_LAST", "2", 1);
  ::setenv("VYK_KEEP_DAILY", "0", 1);
  ::setenv("VYK_KEEP_WEEKLY", "many", 1);
  // The variables are set before the first run is made and removed after the last, as they belong
  // to the whole process and would reach later tests.
  for (int day = 0; day < 20; ++day) {
    FirstWriteBackups run = Run(kChristmas + day * 86400);
    FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
    run.BeforeWriting(Save(file, "x"));
  }
  ::unsetenv("VYK_KEEP_LAST");
  ::unsetenv("VYK_KEEP_DAILY");
  ::unsetenv("VYK_KEEP_WEEKLY");
  // The newest 2, and the newest of 4 weeks: a count that is no number keeps its default.
  EXPECT_EQ(Copies(), (std::set<std::string>{"PLAYER.DAT.20251228-000000", "PLAYER.DAT.20260104-000000",
                                             "PLAYER.DAT.20260111-000000", "PLAYER.DAT.20260112-000000",
                                             "PLAYER.DAT.20260113-000000"}));
  // Checked before front(), which is undefined on an empty vector. There are twenty runs, so the
  // number of reports is left open and the first is compared.
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), "VYK_KEEP_WEEKLY must be a whole number from 0 to 10000; 4 is kept");
}

TEST_F(FirstWriteBackupTest, ASecondCopyWithinTheSameSecondNeverOverwritesTheFirst) {
  for (int runs = 0; runs < 12; ++runs) {
    FirstWriteBackups run = Run(kChristmas);
    // The text tells the runs apart: run 0 gets the plain name and run n the number n + 1, so .12
    // holds "run 11" and .8 holds "run 7".
    dir.Write("PLAYER.DAT", "run " + std::to_string(runs));
    FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
    run.BeforeWriting(Save(file, "x"));
  }
  // All of them, numbered within the second (10 after 9): copies of the
  // last day are all kept.
  std::set<std::string> expected = {"PLAYER.DAT.20251225-000000"};
  for (int number = 2; number <= 12; ++number) expected.insert("PLAYER.DAT.20251225-000000." + std::to_string(number));
  EXPECT_EQ(Copies(), expected);
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20251225-000000.12"), "run 11");
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20251225-000000.8"), "run 7");
}

TEST_F(FirstWriteBackupTest, ACopyThatCannotBeMadeIsReportedOnceAndTheSaveGoesOn) {
  // A file where the directory should be.
  dir.Write("BACKUP", "in the way");
  // Installed this time, so WriteGameFileRanges makes the copies itself and the test sees that a
  // failed copy does not stop the save.
  KeepFirstWriteBackups(dir.File("BACKUP"), [this](const std::string& line, FirstWriteBackups::CopyMade) { reports.push_back(line); });
  ASSERT_TRUE(WriteGameFileRanges(Save(players, "new")));
  ASSERT_TRUE(WriteGameFileRanges(Save(players, "NEW")));
  EXPECT_EQ(dir.Read("PLAYER.DAT"), "NEW players");
  // Two saves tried to write the file, but the failure is told once, not at each save.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "No copy of PLAYER.DAT in " + dir.File("BACKUP") + "/: Not a directory");
  EXPECT_EQ(dir.Read("BACKUP"), "in the way");
}

TEST_F(FirstWriteBackupTest, NothingIsCopiedWhenTurnedOffNorOfAnEmptyFile) {
  // Nothing is installed here, so the save goes straight to the file and BACKUP/ is not even
  // created.
  ASSERT_TRUE(WriteGameFileRanges(Save(players, "new")));
  EXPECT_FALSE(dir.Exists("BACKUP"));

  dir.Write("VENEMY.DAT", "");
  FileSlot monsters = FileSlot::Open(dir.File("VENEMY.DAT"));
  FirstWriteBackups run = Run(kChristmas);
  // The file has no bytes before its first write, so there is no earlier state to keep and nothing
  // to report.
  run.BeforeWriting(Save(monsters, "first monster"));
  EXPECT_TRUE(Copies().empty());
  EXPECT_TRUE(reports.empty());
}

TEST_F(FirstWriteBackupTest, AFileInMemoryIsNeverCopiedNorTheFileOnDiskUnderItsName) {
  const std::string bytes = "players in memory";
  // Bears the path of the real PLAYER.DAT but holds other bytes, so a copy made by name would take
  // the wrong file.
  FileSlot inMemory = FileSlot::InMemory(dir.File("PLAYER.DAT"), Bytes(bytes.begin(), bytes.end()));
  ASSERT_TRUE(inMemory.IsOpen());
  FirstWriteBackups run = Run(kChristmas);
  run.BeforeWriting(Save(inMemory, "x"));
  EXPECT_TRUE(Copies().empty());
  EXPECT_TRUE(reports.empty());
  // The same run must still copy the real file: the save in memory may not mark the name as done.
  run.BeforeWriting(Save(players, "x"));
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20251225-000000"), "old players") << "the file on disk is still copied once";
}

TEST_F(FirstWriteBackupTest, AFileReplacedDuringTheRunIsCopiedAgain) {
  FirstWriteBackups run = Run(kChristmas);
  run.BeforeWriting(Save(players, "x"));
  // The game directory restored from elsewhere: another file under the name.
  dir.Write("NEW.DAT", "restored players");
  // The rename puts a different file under the old name, while the open slot still refers to the
  // one it replaced.
  std::filesystem::rename(dir.File("NEW.DAT"), dir.File("PLAYER.DAT"));
  // Without this the next save would go to the replaced file and not to the restored one.
  ASSERT_TRUE(players.ReopenAtItsName());
  run.BeforeWriting(Save(players, "x"));
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20251225-000000"), "old players");
  // The same run and the same second, so the second copy takes the number 2. What a run has copied
  // goes by the file and not by its name alone.
  EXPECT_EQ(dir.Read("BACKUP/PLAYER.DAT.20251225-000000.2"), "restored players");
}

}  // namespace
}  // namespace vyk

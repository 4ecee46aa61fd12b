#include "history/backup_keeping.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/scoped_time_zone.h"

namespace vyk {
namespace {

std::vector<BackupCopy> Copies(const std::vector<std::string>& entries) {
  std::vector<BackupCopy> copies;
  for (const std::string& entry : entries) copies.push_back(*BackupCopyOf(entry));
  return copies;
}

// Long after every copy of the cases below, so that no copy is of the last day.
constexpr std::time_t kLongAfter = 1900000000;

std::set<std::string> Kept(const std::vector<std::string>& entries, const std::string& justMade,
                           const BackupKeeping& keeping, std::time_t now = kLongAfter) {
  std::set<std::string> kept(entries.begin(), entries.end());
  for (const BackupCopy& pruned : CopiesToPrune(Copies(entries), justMade, keeping, now)) kept.erase(pruned.entry);
  return kept;
}

TEST(BackupKeepingTest, EveryCopyOfTheLastDayIsKeptWhateverTheCounts) {
  const test::ScopedTimeZone zone{"UTC0"};
  const std::vector<std::string> entries = {"P.20261222-080000", "P.20261224-090000", "P.20261224-100000",
                                            "P.20261224-110000", "P.20261225-080000"};
  // 2026-12-25 08:00:00 UTC: the three of the 24th within the day before.
  const std::time_t now = 1798185600;
  EXPECT_EQ(Kept(entries, "P.20261225-080000", {0, 0, 0}, now),
            (std::set<std::string>{"P.20261224-090000", "P.20261224-100000", "P.20261224-110000", "P.20261225-080000"}));
  // A day later only the counts keep them.
  EXPECT_EQ(Kept(entries, "P.20261225-080000", {1, 0, 0}, now + 2 * 86400), (std::set<std::string>{"P.20261225-080000"}));
  // A copy stamped after now (a clock set back) is not of the last day.
  EXPECT_EQ(Kept(entries, "P.20261224-090000", {0, 0, 0}, now - 86400 + 3600),
            (std::set<std::string>{"P.20261224-090000"}));
}

TEST(BackupKeepingTest, KeepsTheNewestOfEachDayAndWeekByTheStampInTheName) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::string justMade;
    BackupKeeping keeping;
    std::set<std::string> kept;
  };
  const Case cases[] = {
      {"three saves a day: the day's newest, within its second too",
       {"P.20261221-080000", "P.20261221-090000", "P.20261221-090000.2", "P.20261222-080000", "P.20261222-180000"},
       "P.20261222-180000",
       {1, 2, 0},
       {"P.20261222-180000", "P.20261221-090000.2"}},
      // Sunday the 27th ends a week; Monday the 28th begins one.
      {"weeks run Monday to Sunday",
       {"P.20261220-100000", "P.20261221-100000", "P.20261227-100000", "P.20261228-100000"},
       "P.20261228-100000",
       {0, 0, 3},
       {"P.20261228-100000", "P.20261227-100000", "P.20261220-100000"}},
      {"only days that have copies count",
       {"P.20260101-000000", "P.20260601-000000", "P.20261201-000000"},
       "P.20261201-000000",
       {0, 2, 0},
       {"P.20261201-000000", "P.20260601-000000"}},
      {"the copy just made stays when the clock was set back",
       {"P.20261220-100000", "P.20261221-100000", "P.20200101-000000"},
       "P.20200101-000000",
       {1, 0, 0},
       {"P.20261221-100000", "P.20200101-000000"}},
      // The hour repeated when daylight saving ends: the copy made in the
      // second 01:30 is older by its name than the one of the first 01:45.
      {"the repeated hour of daylight saving",
       {"P.20261025-014500", "P.20261025-013000"},
       "P.20261025-013000",
       {1, 0, 0},
       {"P.20261025-014500", "P.20261025-013000"}},
      {"nothing kept by count but the copy just made",
       {"P.20261220-100000", "P.20261221-100000"},
       "P.20261221-100000",
       {0, 0, 0},
       {"P.20261221-100000"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Kept(c.entries, c.justMade, c.keeping), c.kept) << c.name;
}

TEST(BackupKeepingTest, OnlyNamesOfCopiesAreCopies) {
  struct Case {
    const char* entry;
    const char* file;  // nullptr: no copy
    long sequence;
  };
  const Case cases[] = {
      {"PLAYER.DAT.20261225-130500", "PLAYER.DAT", 1},
      {"PLAYER.DAT.20261225-130500.12", "PLAYER.DAT", 12},
      {"VORN.EXE.20200101-000000", "VORN.EXE", 1},
      {"PLAYER.DAT.20261225-130500.1", nullptr, 0},
      {"PLAYER.DAT.20261225-130500.x", nullptr, 0},
      {"PLAYER.DAT.2026122-130500", nullptr, 0},
      {"PLAYER.DAT.old", nullptr, 0},
      {".20261225-130500", nullptr, 0},
      {"notes.txt", nullptr, 0},
  };
  for (const Case& c : cases) {
    const std::optional<BackupCopy> copy = BackupCopyOf(c.entry);
    ASSERT_EQ(copy.has_value(), c.file != nullptr) << c.entry;
    if (!copy) continue;
    EXPECT_EQ(copy->file, c.file) << c.entry;
    EXPECT_EQ(copy->sequence, c.sequence) << c.entry;
  }
}

}  // namespace
}  // namespace vyk

/*
 * Checks the log that gets a JSON line for a changed field, from a save's record to the file and
 * back through ParseLogLine. Most tests call Append on a ChangeLog with a fixed clock and then
 * read VYK.LOG and its numbered older generations from a temporary directory. One test installs
 * the log with KeepChangeLog instead, so that WriteGameFileRanges feeds it. What the log has to
 * complain about lands in the fixture's reports, since a log that fails must not fail the save.
 * The last tests give the line parser and the time parser good and bad input directly.
 */
#include "history/change_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "save/game_file_writer.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace vyk {
namespace {

using test::TempDir;

// 2025-12-25 00:00:00 UTC.
constexpr std::time_t kChristmas = 1766620800;

using test::Lines;

// Local time an hour ahead of UTC, so that the offset shows.
class ChangeLogTest : public ::testing::Test {
 protected:
  // A log installed with KeepChangeLog outlives the test body, and its reporter points into this
  // fixture, so it is taken out before the fixture goes.
  void TearDown() override { KeepNoChangeLog(); }
  ChangeLog Log() {
    // Each call builds a new ChangeLog on the same path, so what a second Append finds comes from
    // the files and not from an earlier object.
    return ChangeLog(dir.File("VYK.LOG"), [this](const std::string& line) { reports.push_back(line); },
                     [] { return kChristmas; });
  }

  // In a POSIX zone string the sign is what must be added to reach UTC, so -1 means an hour ahead
  // of it.
  test::ScopedTimeZone zone{"XMT-1"};
  TempDir dir;
  // Lines the log handed to its reporter; empty means it had nothing to complain about.
  std::vector<std::string> reports;
  // One numbered record with a name and whole numbers, and one part without a name and with texts,
  // so both shapes of a line are written. Tests that count two lines count these.
  const std::vector<LoggedChange> changes = {
      {"PLAYER.DAT", {"account", 3, "Vask", "GoldOnHand", 5000, 50}},
      {"VORN.EXE", {"chat", 0, "", "Begin Chat", "Hail", "Well met"}},
  };
};

TEST_F(ChangeLogTest, EachChangedFieldIsOneLineWithTimeUserAndValues) {
  Log().Append({"players", ChangesIn(changes)});
  const std::string user = EffectiveUserName();
  const std::string log = dir.Read("VYK.LOG");
  // The save's id, the same on each of its lines.
  const std::size_t idAt = log.find(R"("save":")") + 8;
  // The 8 added above is the length of the tag up to and including the quotation mark that opens
  // the value, so the id starts right there and runs for 16 hex digits.
  const std::string id = log.substr(idAt, 16);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  // The user and the id differ from run to run and are put in as found; the rest of both lines
  // must match byte for byte, with a newline after each.
  EXPECT_EQ(log,
            R"({"time":"2025-12-25T01:00:00+01:00","user":")" + user +
                R"(","by":"players","save":")" + id + R"(","file":"PLAYER.DAT","account":3,"name":"Vask","field":"GoldOnHand","old":5000,"new":50})"
                "\n"
                R"({"time":"2025-12-25T01:00:00+01:00","user":")" + user +
                R"(","by":"players","save":")" + id + R"(","file":"VORN.EXE","part":"chat","field":"Begin Chat","old":"Hail","new":"Well met"})"
                "\n");
  // The mask leaves just the nine read, write and execute bits, which must be 0600: the owner
  // reads and writes, others get nothing.
  EXPECT_EQ(std::filesystem::status(dir.File("VYK.LOG")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Read back as written.
  const std::string first = log.substr(0, log.find('\n'));
  const Result<LogEntry> entry = ParseLogLine(first);
  ASSERT_TRUE(entry) << entry.message();
  EXPECT_EQ(entry->by, "players");
  EXPECT_EQ(entry->save, id);
  EXPECT_EQ(ChangeLineText(entry->change), "account 3 (Vask): GoldOnHand 5000 -> 50");
  // 01:00 at +01:00 is 00:00 UTC, the second the clock gave, so the offset is taken off again when
  // read.
  EXPECT_EQ(TimeOfRfc3339(entry->time), kChristmas);
  // Parsing and writing again must give the same bytes, so no member is lost or moved on the way.
  EXPECT_EQ(LogLineText(*entry), first);
  EXPECT_TRUE(reports.empty());

  // Another save, another id.
  Log().Append({"players", ChangesIn(changes)});
  // The log now holds four lines, two for each save; the last belongs to the second save.
  const Result<LogEntry> next = ParseLogLine(Lines(dir.Read("VYK.LOG")).back());
  ASSERT_TRUE(next) << next.message();
  EXPECT_NE(next->save, id);
}

TEST_F(ChangeLogTest, ARestoreNamesItsCopyAndTheFirstLineOfAFileTheCopyMadeBeforeTheSave) {
  // The third member names the copy restored from and belongs on both lines. The function is asked
  // by file name for the copy made before this save, and an empty answer means there is none.
  Log().Append({"restore", ChangesIn(changes), "PLAYER.DAT.20251224-201500"},
               [](const std::string& file) { return file == "PLAYER.DAT" ? "PLAYER.DAT.20251225-010000" : ""; });
  const std::vector<std::string> lines = Lines(dir.Read("VYK.LOG"));
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    const Result<LogEntry> entry = ParseLogLine(line);
    ASSERT_TRUE(entry) << entry.message();
    EXPECT_EQ(entry->from, "PLAYER.DAT.20251224-201500");
    // VORN.EXE got an empty answer, so its entry reads back with an empty copy.
    EXPECT_EQ(entry->copy, entry->file == "PLAYER.DAT" ? "PLAYER.DAT.20251225-010000" : "");
    EXPECT_EQ(LogLineText(*entry), line);
  }
}

TEST_F(ChangeLogTest, ARebuildIsOneLineNamingItsFileCopyAndAreas) {
  // A rebuild has no changed fields, so it does not go through Append; its two areas share one
  // line instead of getting one each.
  Log().AppendRebuild("VORN.TXT", "VORN.TXT.20251225-010000", {"Town", "Forest"});
  const std::vector<std::string> lines = Lines(dir.Read("VYK.LOG"));
  ASSERT_EQ(lines.size(), 1u);
  const Result<LogEntry> entry = ParseLogLine(lines[0]);
  ASSERT_TRUE(entry) << entry.message();
  EXPECT_TRUE(entry->IsRebuild());
  EXPECT_EQ(entry->file, "VORN.TXT");
  EXPECT_EQ(entry->copy, "VORN.TXT.20251225-010000");
  EXPECT_EQ(entry->areas, (std::vector<std::string>{"Town", "Forest"}));
  EXPECT_EQ(LogLineText(*entry), lines[0]);
}

TEST_F(ChangeLogTest, ALogPastTenMebibytesIsMovedAsideAndANewOneBegun) {
  // One byte past the bound, the smallest size that makes the log move.
  const std::string full(static_cast<std::size_t>(ChangeLog::kLogRotationBytes) + 1, 'x');
  dir.Write("VYK.LOG.1", "older");
  dir.Write("VYK.LOG", full);
  Log().Append({"import", ChangesIn(changes)});
  // The old log became .1 and the former .1 became .2, so the older one must be moved first or it
  // would be overwritten.
  EXPECT_EQ(dir.Read("VYK.LOG.1"), full);
  EXPECT_EQ(dir.Read("VYK.LOG.2"), "older");
  const std::string fresh = dir.Read("VYK.LOG");
  EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 2);
  // One just at the bound is not moved yet.
  dir.Write("VYK.LOG", full.substr(1));
  // At exactly the bound the lines go on the end of the same file, and .1 stays as the first save
  // left it.
  Log().Append({"import", ChangesIn(changes)});
  EXPECT_EQ(dir.Read("VYK.LOG.1"), full);
  EXPECT_TRUE(dir.Read("VYK.LOG").starts_with(full.substr(1) + "{"));
}

TEST_F(ChangeLogTest, FiveGenerationsAreKeptTheOldestDropped) {
  const std::string full(static_cast<std::size_t>(ChangeLog::kLogRotationBytes) + 1, 'x');
  for (int generation = 1; generation <= 5; ++generation) {
    dir.Write("VYK.LOG." + std::to_string(generation), "generation " + std::to_string(generation));
  }
  dir.Write("VYK.LOG", full);
  Log().Append({"import", ChangesIn(changes)});
  EXPECT_EQ(dir.Read("VYK.LOG.1"), full);
  // Each generation moves up by one: .2 holds what was .1, and .5 holds what was .4. The text
  // "generation 5" is gone, as there is no .6 to take it.
  for (int generation = 2; generation <= 5; ++generation) {
    EXPECT_EQ(dir.Read("VYK.LOG." + std::to_string(generation)), "generation " + std::to_string(generation - 1));
  }
  EXPECT_FALSE(dir.Exists("VYK.LOG.6"));
  EXPECT_EQ(Lines(dir.Read("VYK.LOG")).size(), 2u);
}

TEST_F(ChangeLogTest, OneLargeSaveIsSplitBetweenGenerationsAtWholeLines) {
  // Over twelve MiB of lines in one save: the log is moved on when it passes
  // the bound, between two lines, and no line is cut.
  constexpr std::uint64_t kAccounts = 80000;
  // The long name makes a line more than 200 bytes, so 80000 lines pass the bound once but stay
  // far below twice the bound.
  const std::string name(60, 'n');
  // The record hands its changes one by one to take, so a save of this size need not be held as a
  // list.
  Log().Append({"import", [&](const SaveRecord::Take& take) {
                  for (std::uint64_t account = 0; account < kAccounts; ++account) {
                    take({"PLAYER.DAT", {"account", account, name, "Gems", 0, 1}});
                  }
                }});
  ASSERT_TRUE(dir.Exists("VYK.LOG.1"));
  EXPECT_FALSE(dir.Exists("VYK.LOG.2"));
  const std::string older = dir.Read("VYK.LOG.1");
  const std::string newer = dir.Read("VYK.LOG");
  EXPECT_GT(older.size(), static_cast<std::size_t>(ChangeLog::kLogRotationBytes));
  // The old log has to pass the bound before it is moved, and may overrun it by less than two MiB.
  EXPECT_LT(older.size(), static_cast<std::size_t>(ChangeLog::kLogRotationBytes) + 2 * 1024 * 1024);
  EXPECT_FALSE(newer.empty());
  // Runs on from the older file into the newer one, so a line lost or doubled at the split shows
  // as a wrong number.
  std::uint64_t expected = 0;
  for (const std::string& part : {older, newer}) {
    ASSERT_TRUE(part.ends_with("\n"));
    // Each line whole, in order: the first of each generation read fully.
    const std::vector<std::string> lines = Lines(part);
    const Result<LogEntry> first = ParseLogLine(lines.front());
    ASSERT_TRUE(first) << first.message();
    EXPECT_EQ(first->change.number, expected);
    for (const std::string& line : lines) {
      ASSERT_TRUE(line.starts_with("{\"time\":") && line.ends_with("}")) << line;
      // The commas on both sides make the number match whole: without the last one, account 12
      // would also be found in 123. The assertion evaluates its arguments once, so expected moves
      // on by one for a line.
      ASSERT_NE(line.find(",\"account\":" + std::to_string(expected++) + ","), std::string::npos) << line;
    }
  }
  EXPECT_EQ(expected, kAccounts);
}

TEST_F(ChangeLogTest, ALogThatCannotBeWrittenIsSaidAndTheSaveStands) {
  dir.Write("PLAYER.DAT", "old bytes");
  FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
  // A directory where the log should be.
  std::filesystem::create_directory(dir.File("VYK.LOG"));
  // From here on WriteGameFileRanges itself appends the record it is given, which is the way a
  // real save reaches the log.
  KeepChangeLog(dir.File("VYK.LOG"), [this](const std::string& line) { reports.push_back(line); });
  const SaveRecord record{"import", ChangesIn(changes)};
  // The save must succeed although its log cannot be opened. Three bytes at offset 0 turn "old
  // bytes" into "new bytes".
  EXPECT_TRUE(WriteGameFileRanges(std::vector<FileRange>{{&file, 0, Bytes{'n', 'e', 'w'}}}, &record));
  EXPECT_EQ(dir.Read("PLAYER.DAT"), "new bytes");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("did not get its lines"), std::string::npos) << reports[0];
  // A save that fails logs nothing.
  std::filesystem::remove(dir.File("VYK.LOG"));
  // With the directory gone a log could be made, so its absence below shows that the failed write
  // logged nothing. The slot is open for reading, which is what makes the write fail.
  FileSlot readOnly = FileSlot::OpenForReading(dir.File("PLAYER.DAT"));
  EXPECT_FALSE(WriteGameFileRanges(std::vector<FileRange>{{&readOnly, 0, Bytes{'x'}}}, &record));
  EXPECT_FALSE(dir.Exists("VYK.LOG"));
}

TEST_F(ChangeLogTest, TheLinesOfALargeSaveGoInWholeAndInOrder) {
  // More lines than are made before they go to the file.
  constexpr std::uint64_t kAccounts = 20000;
  Log().Append({"import", [](const SaveRecord::Take& take) {
                  for (std::uint64_t account = 0; account < kAccounts; ++account) {
                    take({"PLAYER.DAT", {"account", account, "", "Gems", 0, 1}});
                  }
                }});
  const std::string log = dir.Read("VYK.LOG");
  ASSERT_EQ(static_cast<std::uint64_t>(std::count(log.begin(), log.end(), '\n')), kAccounts);
  std::uint64_t expected = 0;
  // Steps from one line start to the next; after the last newline, at equals the size of the log
  // and the loop ends.
  for (std::size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
    const Result<LogEntry> entry = ParseLogLine(log.substr(at, log.find('\n', at) - at));
    ASSERT_TRUE(entry) << entry.message();
    ASSERT_EQ(entry->change.number, expected++);
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(ChangeLogTest, NoMemoryForTheLinesIsSaidAndThrowsNothing) {
  // One change is taken before the exception, so the failure comes in the middle of a save. Append
  // must catch it and turn it into a single report.
  Log().Append({"import", [](const SaveRecord::Take& take) {
                  take({"PLAYER.DAT", {"account", 0, "", "Gems", 0, 1}});
                  throw std::bad_alloc();
                }});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("did not get its lines: not enough memory"), std::string::npos) << reports[0];
}

TEST(ChangeLogLines, ALineIsCheckedMemberByMember) {
  // The members that the cases share, without braces, so that a case can add its own. There is no
  // "save" here: a line may lack it, but if present it must be a text, as a case below checks.
  const std::string ok = R"("time":"2026-12-25T13:05:00Z","user":"u","by":"import","file":"PLAYER.DAT")";
  struct Case {
    std::string line;
    std::string failure;  // empty: it is read
  };
  const Case cases[] = {
      {"{" + ok + R"(,"account":1,"field":"Gems","old":1,"new":2})", ""},
      {"{" + ok + R"(,"record":4,"name":"Rat","field":"Gold","old":1,"new":2})", ""},
      {"{" + ok + R"(,"part":"chat","field":"Begin Chat","old":"a","new":"b"})", ""},
      {"{" + ok + R"(,"account":1,"field":"empty","old":true,"new":false})", ""},
      {"not json", "not valid JSON"},
      {"[1]", "no JSON object"},
      {R"({"time":"2026-12-25 13:05","user":"u","by":"b","file":"f","field":"g","account":1,"old":1,"new":2})",
       "\"time\" is no RFC 3339 time"},
      {R"({"time":"2026-12-25T13:05:00Z","by":"b","file":"f","field":"g","account":1,"old":1,"new":2})",
       "\"user\" is missing"},
      {"{" + ok + R"(,"field":"Gems","old":1,"new":2})", "it names no account, record or part"},
      {"{" + ok + R"(,"account":-1,"field":"Gems","old":1,"new":2})", "the record's number is no whole number"},
      {"{" + ok + R"(,"account":1,"field":"Gems","old":1})", "\"old\" or \"new\" is missing"},
      {"{" + ok + R"(,"account":1,"field":"Gems","old":[1],"new":2})",
       "\"old\" and \"new\" must be texts, whole numbers or true and false"},
      {"{" + ok + R"(,"account":1,"name":7,"field":"Gems","old":1,"new":2})", "\"name\" is no text"},
      {"{" + ok + R"(,"save":7,"account":1,"field":"Gems","old":1,"new":2})", "\"save\" is no text"},
      {R"({"time":"2026-12-25T13:05:00Z","user":"u","by":"rebuild","file":"A.TXT","areas":["Town"]})", ""},
      {R"({"time":"2026-12-25T13:05:00Z","user":"u","by":"rebuild","file":"A.TXT"})", "a rebuild's \"areas\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Result<LogEntry> entry = ParseLogLine(c.line);
    // A line that was read counts as an empty message, so one comparison covers both outcomes and
    // the exact wording.
    EXPECT_EQ(entry ? "" : entry.message(), c.failure);
  }
}

TEST(ChangeLogLines, Rfc3339TimesAreReadWithTheirOffset) {
  struct Case {
    const char* text;
    std::optional<std::time_t> time;
  };
  // The third is 19:30 plus 4:30, which is midnight UTC of the next day. Small t and z are taken
  // as well. A time without an offset, a day or hour that does not exist, and a one-digit offset
  // hour give no time.
  const Case cases[] = {
      {"2025-12-25T00:00:00Z", kChristmas},
      {"2025-12-25T01:00:00+01:00", kChristmas},
      {"2025-12-24T19:30:00-04:30", kChristmas},
      {"2025-12-25t00:00:00z", kChristmas},
      {"2025-12-25T00:00:00", std::nullopt},
      {"2025-02-30T00:00:00Z", std::nullopt},
      {"2025-12-25T24:00:00Z", std::nullopt},
      {"2025-12-25T00:00:00+1:00", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeOfRfc3339(c.text), c.time) << c.text;
}

}  // namespace
}  // namespace vyk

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

namespace vyk {
namespace {

using test::TempDir;

// 2025-12-25 00:00:00 UTC.
constexpr std::time_t kChristmas = 1766620800;

// Local time an hour ahead of UTC, so that the offset shows.
class ChangeLogTest : public ::testing::Test {
 protected:
  void TearDown() override { KeepNoChangeLog(); }
  ChangeLog Log() {
    return ChangeLog(dir.File("VYK.LOG"), [this](const std::string& line) { reports.push_back(line); },
                     [] { return kChristmas; });
  }

  test::ScopedTimeZone zone{"XMT-1"};
  TempDir dir;
  std::vector<std::string> reports;
  const std::vector<LoggedChange> changes = {
      {"PLAYER.DAT", {"account", 3, "Vask", "GoldOnHand", 5000, 50}},
      {"VORN.EXE", {"chat", 0, "", "Begin Chat", "Hail", "Well met"}},
  };
};

TEST_F(ChangeLogTest, EachChangedFieldIsOneLineWithTimeUserAndValues) {
  Log().Append({"players", ChangesIn(changes)});
  const std::string user = EffectiveUserName();
  EXPECT_EQ(dir.Read("VYK.LOG"),
            R"({"time":"2025-12-25T01:00:00+01:00","user":")" + user +
                R"(","by":"players","file":"PLAYER.DAT","account":3,"name":"Vask","field":"GoldOnHand","old":5000,"new":50})"
                "\n"
                R"({"time":"2025-12-25T01:00:00+01:00","user":")" + user +
                R"(","by":"players","file":"VORN.EXE","part":"chat","field":"Begin Chat","old":"Hail","new":"Well met"})"
                "\n");
  EXPECT_EQ(std::filesystem::status(dir.File("VYK.LOG")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Read back as written.
  const std::string first = dir.Read("VYK.LOG").substr(0, dir.Read("VYK.LOG").find('\n'));
  const Result<LogEntry> entry = ParseLogLine(first);
  ASSERT_TRUE(entry) << entry.message();
  EXPECT_EQ(entry->by, "players");
  EXPECT_EQ(ChangeLineText(entry->change), "account 3 (Vask): GoldOnHand 5000 -> 50");
  EXPECT_EQ(TimeOfRfc3339(entry->time), kChristmas);
  EXPECT_TRUE(reports.empty());
}

TEST_F(ChangeLogTest, ALogPastTenMebibytesIsMovedAsideAndANewOneBegun) {
  const std::string full(static_cast<std::size_t>(ChangeLog::kLogRotationBytes) + 1, 'x');
  dir.Write("VYK.LOG.1", "older");
  dir.Write("VYK.LOG", full);
  Log().Append({"import", ChangesIn(changes)});
  EXPECT_EQ(dir.Read("VYK.LOG.1"), full);
  const std::string fresh = dir.Read("VYK.LOG");
  EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 2);
  // One just at the bound is not moved yet.
  dir.Write("VYK.LOG", full.substr(1));
  Log().Append({"import", ChangesIn(changes)});
  EXPECT_EQ(dir.Read("VYK.LOG.1"), full);
  EXPECT_TRUE(dir.Read("VYK.LOG").starts_with(full.substr(1) + "{"));
}

TEST_F(ChangeLogTest, ALogThatCannotBeWrittenIsSaidAndTheSaveStands) {
  dir.Write("PLAYER.DAT", "old bytes");
  FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
  // A directory where the log should be.
  std::filesystem::create_directory(dir.File("VYK.LOG"));
  KeepChangeLog(dir.File("VYK.LOG"), [this](const std::string& line) { reports.push_back(line); });
  const SaveRecord record{"import", ChangesIn(changes)};
  EXPECT_TRUE(WriteGameFileRanges(std::vector<FileRange>{{&file, 0, Bytes{'n', 'e', 'w'}}}, &record));
  EXPECT_EQ(dir.Read("PLAYER.DAT"), "new bytes");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("did not get its lines"), std::string::npos) << reports[0];
  // A save that fails logs nothing.
  std::filesystem::remove(dir.File("VYK.LOG"));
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
  for (std::size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
    const Result<LogEntry> entry = ParseLogLine(log.substr(at, log.find('\n', at) - at));
    ASSERT_TRUE(entry) << entry.message();
    ASSERT_EQ(entry->change.number, expected++);
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(ChangeLogTest, NoMemoryForTheLinesIsSaidAndThrowsNothing) {
  Log().Append({"import", [](const SaveRecord::Take& take) {
                  take({"PLAYER.DAT", {"account", 0, "", "Gems", 0, 1}});
                  throw std::bad_alloc();
                }});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("did not get its lines: not enough memory"), std::string::npos) << reports[0];
}

TEST(ChangeLogLines, ALineIsCheckedMemberByMember) {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Result<LogEntry> entry = ParseLogLine(c.line);
    EXPECT_EQ(entry ? "" : entry.message(), c.failure);
  }
}

TEST(ChangeLogLines, Rfc3339TimesAreReadWithTheirOffset) {
  struct Case {
    const char* text;
    std::optional<std::time_t> time;
  };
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

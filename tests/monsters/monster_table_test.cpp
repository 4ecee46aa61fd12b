/*
 * Loads the 131 monster records through a file slot, changes fields in memory, saves, and compares
 * the bytes on disk. A save is a merge of three versions: fields changed since loading are
 * written, and the rest stays as the file has it at that moment. Writes made straight through the
 * slot between load and save play the part of the running game. Other tests cut the file short or
 * close the slot to see what a save does then.
 */
#include "monsters/monster_table.h"

#include <gtest/gtest.h>

#include "monster_rig.h"
#include "support/logged_changes.h"

namespace vyk {
namespace {

using test::MonsterRig;
using test::RecordIn;
using test::SampleMonsterBytes;
namespace m = monster_fields;

TEST(MonsterTableLoad, ReadsRecordsOneTo131ByteForByte) {
  MonsterRig rig;
  const std::optional<MonsterTable> table = LoadMonsterTable(rig.file);
  ASSERT_TRUE(table);
  const std::string bytes = SampleMonsterBytes();
  for (const int number : {1, 2, 121, 122, 131}) EXPECT_EQ(table->Record(number), RecordIn(bytes, number)) << number;
  EXPECT_EQ(ValueOf(table->Record(131), m::Name), sample::SampleMonsterName(131));
}

TEST(MonsterTableLoad, AFailedReadIsReportedAndGivesNoTable) {
  MonsterRig rig;
  int reports = 0;
  rig.file.SetReadFailureHandler([&](const FileSlot&, const std::string&) { ++reports; });
  // A closed slot makes the read fail. The failure has to show in two places: once in the handler
  // and as an empty result.
  rig.file.Close();
  EXPECT_FALSE(LoadMonsterTable(rig.file));
  EXPECT_EQ(reports, 1);
}

// Strength is changed only in the file and stays 999; gold is changed only in the table and
// becomes 500; hit points are changed in both, and there the table's 40 replaces the game's 7.
TEST(MonsterTableSave, WritesTheChangedFieldsAndKeepsWhatTheGameChangedMeanwhile) {
  MonsterRig rig;
  MonsterTable table = *LoadMonsterTable(rig.file);
  Set(table.Record(12), m::Gold, 500);
  Set(table.Record(12), m::Hp, 40);
  // The game gives the monster new strength and hit points meanwhile.
  MonsterRecord game = LoadMonsterTable(rig.file)->Record(12);
  Set(game, m::Strength, 999);
  Set(game, m::Hp, 7);
  ASSERT_TRUE(rig.file.Write(MonsterRecordOffset(12), std::string(game.begin(), game.end())));
  std::vector<OverwrittenField> overwritten;
  ASSERT_TRUE(SaveMonsterTable(table, rig.file, &overwritten));
  MonsterRecord expected = game;
  Set(expected, m::Gold, 500);
  Set(expected, m::Hp, 40);
  EXPECT_EQ(RecordIn(rig.FileBytes(), 12), expected);
  // Only a field changed on both sides is listed, so gold, which the game left alone, is missing
  // here.
  ASSERT_EQ(overwritten.size(), 1u);
  EXPECT_EQ(overwritten[0].record, 12u);
  EXPECT_EQ(overwritten[0].name, "Hp");
}

TEST(MonsterTableSave, WritesOnlyTheChangedRecordAtItsOffset) {
  // A file longer than 131 records: the bytes behind them are not the table's.
  const std::string bytes = SampleMonsterBytes() + "tail";
  MonsterRig rig(bytes);
  MonsterTable table = *LoadMonsterTable(rig.file);
  Set(table.Record(131), m::Gold, -1);
  ASSERT_TRUE(SaveMonsterTable(table, rig.file));
  const std::string saved = rig.FileBytes();
  ASSERT_EQ(saved.size(), bytes.size());
  // Gold lies 65 bytes into the record: 31070 + 65 = 31135, so bytes 31135 to 31138 are the ones
  // to change.
  const std::size_t gold = static_cast<std::size_t>(MonsterRecordOffset(131)) + 65;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const bool inGold = i >= gold && i < gold + 4;
    // This also demands that each of the four gold bytes did change, so the sample's gold may not
    // contain a 0xff byte.
    EXPECT_EQ(saved[i] == bytes[i], !inGold) << "byte " << i;
  }
  EXPECT_EQ(saved.substr(gold, 4), std::string(4, '\xff'));
}

TEST(MonsterTableSave, ARecordTheGameChangedMeanwhileKeepsTheGamesBytes) {
  MonsterRig rig;
  MonsterTable table = *LoadMonsterTable(rig.file);
  Set(table.Record(1), m::Hp, 7);
  // Changed and changed back: the same bytes as loaded.
  Set(table.Record(2), m::Hp, 7);
  // A change is judged by the value against the loaded one, not by Set having been called.
  Set(table.Record(2), m::Hp, Get(RecordIn(SampleMonsterBytes(), 2), m::Hp));
  const std::string game(kMonsterRecordSize, 'G');
  ASSERT_TRUE(rig.file.Write(MonsterRecordOffset(2), game));
  ASSERT_TRUE(rig.file.Write(MonsterRecordOffset(3), game));
  ASSERT_TRUE(SaveMonsterTable(table, rig.file));
  const std::string saved = rig.FileBytes();
  EXPECT_EQ(Get(RecordIn(saved, 1), m::Hp), 7);
  EXPECT_EQ(saved.substr(MonsterRecordOffset(2), kMonsterRecordSize), game);
  EXPECT_EQ(saved.substr(MonsterRecordOffset(3), kMonsterRecordSize), game);
}

TEST(MonsterTableShortFile, ReadsTheMissingBytesAsZeroAndIsNotExtendedWhenUntouched) {
  // Ten whole records and 100 bytes of the eleventh: 2390 + 100 = 2490 bytes.
  const std::string bytes = SampleMonsterBytes().substr(0, 10 * kMonsterRecordSize + 100);
  MonsterRig rig(bytes);
  MonsterTable table = *LoadMonsterTable(rig.file);
  EXPECT_EQ(table.Record(12), MonsterRecord{});
  // Record 11 lies partly in the file: its first 100 bytes, then zeros.
  EXPECT_EQ(table.Record(11), RecordIn(bytes, 11));
  EXPECT_EQ(table.Record(11)[99], RecordIn(SampleMonsterBytes(), 11)[99]);
  EXPECT_EQ(table.Record(11)[100], 0);
  ASSERT_TRUE(SaveMonsterTable(table, rig.file));
  EXPECT_EQ(rig.FileBytes(), bytes);
}

TEST(MonsterTableShortFile, AChangedRecordBeyondTheEndIsWrittenAtItsOffset) {
  const std::string bytes = SampleMonsterBytes().substr(0, 10 * kMonsterRecordSize);
  MonsterRig rig(bytes);
  MonsterTable table = *LoadMonsterTable(rig.file);
  Set(table.Record(20), m::Exp, 5);
  ASSERT_TRUE(SaveMonsterTable(table, rig.file));
  const std::string saved = rig.FileBytes();
  ASSERT_EQ(saved.size(), 20 * kMonsterRecordSize);
  EXPECT_EQ(saved.substr(0, bytes.size()), bytes);
  // Records 11 to 19 lie between the old end and record 20; these nine become zeros as the file
  // grows from 2390 to 4780 bytes.
  EXPECT_EQ(saved.substr(bytes.size(), 9 * kMonsterRecordSize), std::string(9 * kMonsterRecordSize, '\0'));
  EXPECT_EQ(RecordIn(saved, 20), table.Record(20));
}

TEST(MonsterTableSave, AFailedWriteIsReportedAndTheRecordIsWrittenByTheNextSave) {
  MonsterRig rig;
  MonsterTable table = *LoadMonsterTable(rig.file);
  Set(table.Record(5), m::Strength, 55);
  Set(table.Record(9), m::Strength, 99);
  int reports = 0;
  rig.file.SetWriteFailureHandler([&](const FileSlot&, const std::string&) { ++reports; });
  // Both handlers share one counter, so the test holds whether the save fails while reading the
  // file or while writing it.
  rig.file.SetReadFailureHandler([&](const FileSlot&, const std::string&) { ++reports; });
  rig.file.Close();
  EXPECT_FALSE(SaveMonsterTable(table, rig.file));
  EXPECT_EQ(reports, 1) << "the first failure ends the save";
  EXPECT_EQ(rig.FileBytes(), SampleMonsterBytes());
  // The table outlives the failed save and still counts both records as changed, so a freshly
  // opened slot is all the retry needs.
  rig.file = FileSlot::Open(rig.dir.File("VENEMY.DAT"));
  ASSERT_TRUE(SaveMonsterTable(table, rig.file));
  EXPECT_EQ(Get(RecordIn(rig.FileBytes(), 5), m::Strength), 55);
  EXPECT_EQ(Get(RecordIn(rig.FileBytes(), 9), m::Strength), 99);
}

TEST(MonsterTableSave, ASaveLogsEachChangedFieldWithTheMonstersName) {
  MonsterRig rig;
  MonsterTable table = *LoadMonsterTable(rig.file);
  Set(table.Record(12), m::Gold, 500);
  Set(table.Record(12), m::Hp, 40);
  const std::string name = ValueOf(table.Record(12), m::Name);
  // The log is set for the whole program, not for one table, so it is switched on just before the
  // save and off right after; otherwise later saves in this process would be logged too.
  KeepChangeLog(rig.dir.File("VYK.LOG"), nullptr);
  ASSERT_TRUE(SaveMonsterTable(table, rig.file));
  KeepNoChangeLog();
  const auto before = RecordIn(SampleMonsterBytes(), 12);
  const std::string record = "monsters VENEMY.DAT: monster 12 (" + name + "): ";
  EXPECT_EQ(test::LoggedChanges(rig.dir.File("VYK.LOG")),
            (std::vector<std::string>{record + "Gold " + std::to_string(IntegerValue(before, m::Gold)) + " -> 500",
                                      record + "Hp " + std::to_string(IntegerValue(before, m::Hp)) + " -> 40"}));
}

}  // namespace
}  // namespace vyk

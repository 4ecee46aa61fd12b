#include "players/player_table.h"

#include <gtest/gtest.h>

#include "player_rig.h"

namespace vyk {
namespace {

using test::PlayerRig;
namespace f = player_fields;

std::string Patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + 1);
  return bytes;
}

TEST(PlayerTableCount, FromTheLengthRoundedHalfToEven) {
  struct Case { std::uint64_t length; std::uint64_t count; };
  for (const Case& c : {Case{0, 0}, Case{117, 0}, Case{118, 0}, Case{119, 1}, Case{236, 1}, Case{354, 2},
                        Case{590, 2}, Case{708, 3}, Case{825, 3}, Case{826, 4}, Case{827, 4},
                        Case{236ull * 139, 139}, Case{236ull * 100000 + 118, 100000},
                        Case{236ull * 40000000, 40000000}, Case{236ull * 40000001 + 118, 40000002}}) {
    EXPECT_EQ(AccountCountForLength(c.length), c.count) << c.length << " bytes";
  }
}

TEST(PlayerTableLoad, RecordsAtTheirOffsetsMissingBytesZero) {
  const std::string bytes = Patterned(826);
  PlayerRig rig(bytes);
  const PlayerTable table = LoadPlayerTable(rig.file);
  ASSERT_EQ(table.Count(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const auto& record = table.Record(k).RawBytes();
    for (std::size_t i = 0; i < kPlayerRecordSize; ++i) {
      const std::size_t at = k * kPlayerRecordSize + i;
      const std::uint8_t expected = at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
      ASSERT_EQ(record[i], expected) << "account " << k << " byte " << i;
    }
  }
}

TEST(PlayerTableSave, UnchangedTableReproducesTheFile) {
  for (int accounts : {1, 6, 12, 200}) {
    const std::string bytes = PlayerRig::SampleBytes(accounts);
    PlayerRig rig(bytes);
    PlayerTable table = LoadPlayerTable(rig.file);
    EXPECT_TRUE(SavePlayerTable(table, rig.file));
    EXPECT_EQ(rig.FileBytes(), bytes) << accounts << " accounts";
  }
}

TEST(PlayerTableSave, OddLengthsAsWritingEveryRecordWould) {
  // A half-held last record is written in full; bytes beyond the last counted
  // record are left as they are.
  struct Case { std::size_t length; std::size_t after; };
  for (const Case& c : {Case{826, 944}, Case{590, 590}, Case{825, 825}, Case{100, 100}}) {
    const std::string bytes = Patterned(c.length);
    PlayerRig rig(bytes);
    PlayerTable table = LoadPlayerTable(rig.file);
    EXPECT_TRUE(SavePlayerTable(table, rig.file));
    std::string expected = bytes;
    expected.resize(c.after, '\0');
    EXPECT_EQ(rig.FileBytes(), expected) << c.length << " bytes";
  }
}

TEST(PlayerTableSave, ChangesLandAtTheirOffsetsBeyondThe16BitLimit) {
  // Account 180 starts at 42,480, past what a 16-bit offset reaches.
  const std::string bytes = PlayerRig::SampleBytes(200);
  PlayerRig rig(bytes);
  PlayerTable table = LoadPlayerTable(rig.file);
  table.Record(180).Set(f::GoldOnHand, 123456789);
  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), bytes.size());
  const std::size_t gold = 180 * kPlayerRecordSize + 109;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= gold && i < gold + 4) continue;
    ASSERT_EQ(after[i], bytes[i]) << "byte " << i;
  }
  EXPECT_EQ(after.substr(gold, 4), std::string("\x15\xCD\x5B\x07", 4));
}

TEST(PlayerTableGrow, AddsAnEmptyMarkedAccountAndKeepsUnsavedChanges) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = LoadPlayerTable(rig.file);
  table.Record(1).Set(f::Level, 11);
  GrowPlayerTable(table);
  GrowPlayerTable(table);
  ASSERT_EQ(table.Count(), 5u);
  EXPECT_EQ(table.Record(1).Get(f::Level), 11);
  EXPECT_TRUE(IsEmptyAccount(table.Record(3)));
  EXPECT_TRUE(IsEmptyAccount(table.Record(4)));
  EXPECT_EQ(rig.FileBytes().size(), 708u) << "nothing is written before a save";

  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), 1180u);
  PlayerRecord marked;
  MarkAccountEmpty(marked);
  const std::string expected(marked.RawBytes().begin(), marked.RawBytes().end());
  EXPECT_EQ(after.substr(708, 236), expected);
  EXPECT_EQ(after.substr(944, 236), expected);
  EXPECT_EQ(LoadPlayerTable(rig.file).Record(1).Get(f::Level), 11);
}

TEST(PlayerTableGrow, ThreeRecordsGrowToNineHundredFortyFourBytes) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = LoadPlayerTable(rig.file);
  GrowPlayerTable(table);
  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), 944u);
  for (std::size_t i = 708 + 72; i < 944; ++i) EXPECT_EQ(after[i], '\0') << i;
}

TEST(PlayerTableSave, RecordsTheGameChangedMeanwhileKeepTheGamesBytes) {
  const std::string bytes = PlayerRig::SampleBytes(4);
  PlayerRig rig(bytes);
  PlayerTable table = LoadPlayerTable(rig.file);
  table.Record(1).Set(f::Gems, 99);
  // Another node of the board changes account 2 on disk.
  const std::string game(kPlayerRecordSize, 'G');
  ASSERT_TRUE(rig.file.Write(2 * kPlayerRecordSize, game));
  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const PlayerTable reloaded = LoadPlayerTable(rig.file);
  EXPECT_EQ(reloaded.Record(1).Get(f::Gems), 99);
  EXPECT_EQ(rig.FileBytes().substr(2 * kPlayerRecordSize, kPlayerRecordSize), game);
  EXPECT_EQ(rig.FileBytes().substr(0, kPlayerRecordSize), bytes.substr(0, kPlayerRecordSize));
}

TEST(PlayerTableSave, AFailedWriteIsReportedAndNotPassedAsSuccess) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = LoadPlayerTable(rig.file);
  table.Record(0).Set(f::Gems, 1);
  table.Record(2).Set(f::Gems, 2);
  int reports = 0;
  rig.file.SetWriteFailureHandler([&](const FileSlot&, const std::string&) { ++reports; });
  rig.file.Close();
  EXPECT_FALSE(SavePlayerTable(table, rig.file));
  EXPECT_EQ(reports, 1) << "the first failure ends the save";
}

}  // namespace
}  // namespace vyk

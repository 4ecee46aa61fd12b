/*
 * Loads PLAYER.DAT from a fresh directory into a table, changes or grows that table in memory,
 * saves it, and judges the outcome by the file's bytes or by a second load. The table remembers
 * what it loaded or last wrote, so a save can tell the sysop's changes from what the file has come
 * to hold since. Several tests write to the file between load and save, in the place of the game,
 * to show whose bytes win. Further tests cover failed reads and writes, a refused memory budget, a
 * record locked through another descriptor, and the lines a save adds to the change log.
 */
#include "players/player_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_budget.h"
#include "player_rig.h"
#include "players/player_list.h"
#include "support/logged_changes.h"
#include "support/file_size_limit.h"

namespace vyk {
namespace {

using test::FileSizeLimit;
using test::PlayerRig;
namespace f = player_fields;

// The first byte of a record behind the two names that the empty marker sets.
constexpr std::size_t kBehindTheNames = f::RealName.lengthOffset + 1 + f::RealName.capacity;

// Byte i is i * 13 + 1 cut to eight bits, so the pattern repeats after 256 bytes and not after
// 236. The same position in two neighbouring records therefore differs, and a record read from the
// wrong offset shows up.
std::string Patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + 1);
  return bytes;
}

// A count is the length divided by 236, and an exact half goes to the even neighbour: 118 bytes
// are 0.5 and give 0, 354 are 1.5 and give 2, 590 are 2.5 and give 2, 826 are 3.5 and give 4. One
// byte either side of a half decides it plainly, as 825 gives 3 and 827 gives 4. The last two
// lengths are beyond 32 bits.
TEST(PlayerTableCount, FromTheLengthRoundedHalfToEven) {
  struct Case { std::uint64_t length; std::uint64_t count; };
  for (const Case& c : {Case{0, 0}, Case{117, 0}, Case{118, 0}, Case{119, 1}, Case{236, 1}, Case{354, 2},
                        Case{590, 2}, Case{708, 3}, Case{825, 3}, Case{826, 4}, Case{827, 4},
                        Case{236ull * 139, 139}, Case{236ull * 100000 + 118, 100000},
                        Case{236ull * 40000000, 40000000}, Case{236ull * 40000001 + 118, 40000002}}) {
    EXPECT_EQ(AccountCountForLength(c.length), c.count) << c.length << " bytes";
  }
}

// 826 bytes are 3.5 records and load as 4. Account 3 starts at 708, so its first 118 bytes come
// from the file and the other 118 must read as zero.
TEST(PlayerTableLoad, RecordsAtTheirOffsetsMissingBytesZero) {
  const std::string bytes = Patterned(826);
  PlayerRig rig(bytes);
  const PlayerTable table = *LoadPlayerTable(rig.file);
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

// Only a change keeps the bytes an account had: a search of every name, as
// F makes it, and a change to the same bytes keep none.
TEST(PlayerTableCopies, AFindKeepsNoCopyAndOnlyAChangedAccountKeepsOne) {
  // The search has to find somebody, or the count of zero copies after it would prove little.
  PlayerRig rig(PlayerRig::SampleBytes(200));
  PlayerTable table = *LoadPlayerTable(rig.file);
  EXPECT_FALSE(AccountsNamedWith(table, "a").empty());
  EXPECT_EQ(table.KeptCopies(), 0u);
  table.Change(3, table.Record(3));
  EXPECT_EQ(table.KeptCopies(), 0u);
  // This is a copy by value, so the table does not see the new Gems until Change hands the record
  // back.
  PlayerRecord changed = table.Record(3);
  changed.Set(f::Gems, static_cast<std::int16_t>(changed.Get(f::Gems) + 1));
  table.Change(3, changed);
  EXPECT_EQ(table.KeptCopies(), 1u);
  EXPECT_EQ(table.Record(3), changed);
  EXPECT_EQ(UnsavedChangesOf(table).records.size(), 1u);
}

// With no change made, a save must succeed and leave the file byte for byte as it was, for a
// single account as well as for 200.
TEST(PlayerTableSave, UnchangedTableReproducesTheFile) {
  for (int accounts : {1, 6, 12, 200}) {
    const std::string bytes = PlayerRig::SampleBytes(accounts);
    PlayerRig rig(bytes);
    PlayerTable table = *LoadPlayerTable(rig.file);
    EXPECT_TRUE(SavePlayerTable(table, rig.file));
    EXPECT_EQ(rig.FileBytes(), bytes) << accounts << " accounts";
  }
}

TEST(PlayerTableSave, OddLengthsAsWritingEveryRecordWould) {
  // A half-held last record is written in full; bytes beyond the last counted
  // record are left as they are.
  struct Case { std::size_t length; std::size_t after; };
  // 826 bytes count as 4 accounts, so the file grows to 4 * 236 = 944. 590 count as 2 and 825 as
  // 3, which leaves 118 and 117 bytes behind the last counted record, and 100 count as none. Those
  // three files keep their length.
  for (const Case& c : {Case{826, 944}, Case{590, 590}, Case{825, 825}, Case{100, 100}}) {
    const std::string bytes = Patterned(c.length);
    PlayerRig rig(bytes);
    PlayerTable table = *LoadPlayerTable(rig.file);
    EXPECT_TRUE(SavePlayerTable(table, rig.file));
    std::string expected = bytes;
    // Growing the string pads it with zeros, which is what the missing half of the last record was
    // loaded as.
    expected.resize(c.after, '\0');
    EXPECT_EQ(rig.FileBytes(), expected) << c.length << " bytes";
  }
}

TEST(PlayerTableSave, ChangesLandAtTheirOffsetsBeyondThe16BitLimit) {
  // Account 180 starts at 42,480, past what a 16-bit offset reaches.
  const std::string bytes = PlayerRig::SampleBytes(200);
  PlayerRig rig(bytes);
  PlayerTable table = *LoadPlayerTable(rig.file);
  table.RecordToChange(180).Set(f::GoldOnHand, 123456789);
  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), bytes.size());
  // The field is four bytes wide. Everything outside it is compared byte by byte, so a write at a
  // wrapped offset would be caught where it landed.
  const std::size_t gold = 180 * kPlayerRecordSize + f::GoldOnHand.offset;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= gold && i < gold + 4) continue;
    ASSERT_EQ(after[i], bytes[i]) << "byte " << i;
  }
  // 123456789 is 0x075BCD15, stored with the lowest byte first.
  EXPECT_EQ(after.substr(gold, 4), std::string("\x15\xCD\x5B\x07", 4));
}

// Growing works in memory alone: the two new accounts exist in the table while the file still has
// its 708 bytes. The save then brings it to 5 * 236 = 1180, with the new records at 708 and 944,
// and the change made to account 1 before the growth goes out with them.
TEST(PlayerTableGrow, AddsAnEmptyMarkedAccountAndKeepsUnsavedChanges) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = *LoadPlayerTable(rig.file);
  table.RecordToChange(1).Set(f::Level, 11);
  GrowPlayerTable(table, rig.file);
  GrowPlayerTable(table, rig.file);
  ASSERT_EQ(table.Count(), 5u);
  EXPECT_EQ(table.Record(1).Get(f::Level), 11);
  EXPECT_TRUE(IsEmptyAccount(table.Record(3)));
  EXPECT_TRUE(IsEmptyAccount(table.Record(4)));
  EXPECT_EQ(rig.FileBytes().size(), 708u) << "nothing is written before a save";

  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), 1180u);
  // The file ended exactly at a record's end, so there were no leftover bytes to start from and a
  // new account equals a default record with the marker set.
  PlayerRecord marked;
  MarkAccountEmpty(marked);
  const std::string expected(marked.RawBytes().begin(), marked.RawBytes().end());
  EXPECT_EQ(after.substr(708, 236), expected);
  EXPECT_EQ(after.substr(944, 236), expected);
  EXPECT_EQ(LoadPlayerTable(rig.file)->Record(1).Get(f::Level), 11);
}

TEST(PlayerTableGrow, ThreeRecordsGrowToNineHundredFortyFourBytes) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = *LoadPlayerTable(rig.file);
  GrowPlayerTable(table, rig.file);
  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), 944u);
  // The marker fills the two names, so the zero check starts behind them and runs to the end of
  // the new record.
  for (std::size_t i = 708 + kBehindTheNames; i < 944; ++i) EXPECT_EQ(after[i], '\0') << i;
}

// 2.5 records round to the even 2, which leaves bytes 472 to 589 in the file but in no account.
// The account added next lies over them, and growing must take them up instead of starting from
// zeros.
TEST(PlayerTableGrow, ANewAccountStartsFromThePartOfTheLastRecordTheFileHolds) {
  // 2.5 records load as 2 accounts; the third's first 118 bytes are the game's.
  const std::string bytes = PlayerRig::SampleBytes(3).substr(0, 590);
  PlayerRig rig(bytes);
  PlayerTable table = *LoadPlayerTable(rig.file);
  ASSERT_EQ(table.Count(), 2u);
  ASSERT_TRUE(GrowPlayerTable(table, rig.file));
  PlayerRecord expected;
  // The expected record is built in the same order: the 118 leftover bytes first, then the marker
  // over the names. The other way round, the leftovers would wipe out the marker.
  std::copy(bytes.begin() + 472, bytes.end(), expected.RawBytes().begin());
  MarkAccountEmpty(expected);
  EXPECT_EQ(table.Record(2), expected);

  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), 708u);
  EXPECT_EQ(after.substr(472 + kBehindTheNames, 118 - kBehindTheNames), bytes.substr(472 + kBehindTheNames))
      << "the game's bytes behind the names stay";
  // The half of the record that the file did not hold is written as zeros, from 590 up to 708.
  EXPECT_EQ(after.substr(590), std::string(118, '\0'));
}

// A closed slot makes the reads fail. Loading answers with an empty optional and growing with
// false, and the table keeps its 3 accounts, because growing has to read the file for leftover
// bytes behind the last record.
TEST(PlayerTableRead, AFailedReadGivesNoTableAndAddsNoAccount) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = *LoadPlayerTable(rig.file);
  std::vector<std::string> reports;
  rig.file.SetReadFailureHandler([&](const FileSlot&, const std::string& reason) { reports.push_back(reason); });
  rig.file.Close();
  EXPECT_FALSE(LoadPlayerTable(rig.file).has_value());
  EXPECT_FALSE(GrowPlayerTable(table, rig.file));
  EXPECT_EQ(table.Count(), 3u);
  EXPECT_EQ(reports.size(), 2u) << "each failed read is reported";
}

TEST(PlayerTableSave, RecordsTheGameChangedMeanwhileKeepTheGamesBytes) {
  const std::string bytes = PlayerRig::SampleBytes(4);
  PlayerRig rig(bytes);
  PlayerTable table = *LoadPlayerTable(rig.file);
  table.RecordToChange(1).Set(f::Gems, 99);
  // Another node of the board changes account 2 on disk.
  const std::string game(kPlayerRecordSize, 'G');
  // The write goes through the slot and past the table, which still holds account 2 as loaded. A
  // save that wrote whole tables would put those old bytes back.
  ASSERT_TRUE(rig.file.Write(2 * kPlayerRecordSize, game));
  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  const PlayerTable reloaded = *LoadPlayerTable(rig.file);
  EXPECT_EQ(reloaded.Record(1).Get(f::Gems), 99);
  EXPECT_EQ(rig.FileBytes().substr(2 * kPlayerRecordSize, kPlayerRecordSize), game);
  EXPECT_EQ(rig.FileBytes().substr(0, kPlayerRecordSize), bytes.substr(0, kPlayerRecordSize));
}

// Two accounts are changed so that a save that carried on after the first failure would report
// twice.
TEST(PlayerTableSave, AFailedWriteIsReportedAndNotPassedAsSuccess) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = *LoadPlayerTable(rig.file);
  table.RecordToChange(0).Set(f::Gems, 1);
  table.RecordToChange(2).Set(f::Gems, 2);
  int reports = 0;
  rig.file.SetWriteFailureHandler([&](const FileSlot&, const std::string&) { ++reports; });
  // Both handlers share one counter, since the save may meet the closed file at a read before it
  // gets to a write.
  rig.file.SetReadFailureHandler([&](const FileSlot&, const std::string&) { ++reports; });
  rig.file.Close();
  EXPECT_FALSE(SavePlayerTable(table, rig.file));
  EXPECT_EQ(reports, 1) << "the first failure ends the save";
}

TEST(PlayerTableSave, ARetryWritesTheWholeSaveAgain) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = *LoadPlayerTable(rig.file);
  table.RecordToChange(0).Set(f::Gems, 1);
  ASSERT_TRUE(GrowPlayerTable(table, rig.file));
  {
    // 708 bytes are exactly the three accounts the file has, so the change to account 0 would fit
    // but the new account at 708 to 943 does not. The limit ends with the block, before the retry.
    const FileSizeLimit full(708);
    EXPECT_FALSE(SavePlayerTable(table, rig.file)) << "the new account does not fit";
  }
  // Another node changes account 0 between the two tries.
  const std::string game(kPlayerRecordSize, 'G');
  ASSERT_TRUE(rig.file.Write(0, game));
  EXPECT_TRUE(SavePlayerTable(table, rig.file));
  EXPECT_EQ(rig.FileBytes().size(), 944u);
  // A failed save counts as not written: the retry writes Gems again, and
  // the other node's bytes of the account stay.
  PlayerRecord expected(*reinterpret_cast<const PlayerRecord::Bytes*>(game.data()));
  // Had the failed try marked Gems as written, the retry would skip it and the record would be
  // nothing but the other node's bytes.
  expected.Set(f::Gems, 1);
  EXPECT_EQ(LoadPlayerTable(rig.file)->Record(0), expected);
  EXPECT_TRUE(IsEmptyAccount(LoadPlayerTable(rig.file)->Record(3)));
}

// The game writes account 0 while the sysop edits it: a field the sysop did
// not change keeps the game's value; one both changed gets the sysop's, and
// the save says which.
TEST(PlayerTableSave, WritesTheChangedFieldsAndKeepsWhatTheGameChangedMeanwhile) {
  PlayerRig rig(PlayerRig::SampleBytes(3));
  PlayerTable table = *LoadPlayerTable(rig.file);
  table.RecordToChange(0).Set(f::Gems, 77);
  table.RecordToChange(0).Set(f::Level, 9);
  table.RecordToChange(0).WriteEdited(f::WeaponName, "Oak Club");
  // The game's record is read from the file again, so it does not carry the sysop's unsaved edits.
  PlayerRecord game = LoadPlayerTable(rig.file)->Record(0);
  game.Set(f::GoldOnHand, 123456);
  game.Set(f::Level, 4);
  game.Set(f::Kills, 3);
  ASSERT_TRUE(rig.file.Write(0, std::string(game.RawBytes().begin(), game.RawBytes().end())));
  std::vector<OverwrittenField> overwritten;
  ASSERT_TRUE(SavePlayerTable(table, rig.file, &overwritten));
  PlayerRecord expected = game;
  expected.Set(f::Gems, 77);
  expected.Set(f::Level, 9);
  expected.WriteEdited(f::WeaponName, "Oak Club");
  EXPECT_EQ(LoadPlayerTable(rig.file)->Record(0), expected);
  // Level is the one field changed on both sides. The file still had the loaded Gems and weapon
  // when the save came, so writing those over cost the game nothing and is not reported.
  ASSERT_EQ(overwritten.size(), 1u);
  EXPECT_EQ(overwritten[0].record, 0u);
  EXPECT_EQ(overwritten[0].name, "Level");
  EXPECT_EQ(OverwrittenFieldsText(overwritten, "account"), "account 0 Level");
  // Grouped by account, and cut to the room with a count of the rest.
  const std::vector<OverwrittenField> many = {{0, "Gems"}, {0, "Level"}, {3, "Kills"}, {12, "Sex"}};
  EXPECT_EQ(OverwrittenFieldsText(many, "account"), "account 0 Gems, Level; account 3 Kills; account 12 Sex");
  // The text shown has 32 characters. Adding account 3 would make 38, and 49 with the count of the
  // one field left, which is more than 40.
  EXPECT_EQ(OverwrittenFieldsText(many, "account", 40), "account 0 Gems, Level and 2 more");
  // Not even the first account with one field fits into 10 characters, so the text falls back to
  // the number of accounts: 0, 3 and 12.
  EXPECT_EQ(OverwrittenFieldsText(many, "account", 10), "3 accounts");
}

// The reference stays usable after the save, and a change made through it still has to be found.
// Compared with the bytes first loaded, the restored value would look unchanged and the file would
// keep the 1.
TEST(PlayerTableSave, AHandleKeptAcrossASaveIsComparedWithWhatWasWritten) {
  const std::string bytes = PlayerRig::SampleBytes(4);
  PlayerRig rig(bytes);
  PlayerTable table = *LoadPlayerTable(rig.file);
  PlayerRecord& record = table.RecordToChange(2);
  const std::int16_t loaded = record.Get(f::Gems);
  record.Set(f::Gems, 1);
  ASSERT_TRUE(SavePlayerTable(table, rig.file));
  // Back to the bytes it was loaded with, which the file no longer holds.
  record.Set(f::Gems, loaded);
  ASSERT_TRUE(SavePlayerTable(table, rig.file));
  EXPECT_EQ(rig.FileBytes(), bytes);
}

TEST(PlayerTableGrow, PastABlockOfRecordsNothingMovesAndEveryChangeIsSaved) {
  // 4095 accounts fill all but one place of the blocks of records before
  // the first full-sized one.
  const std::string bytes = PlayerRig::SampleBytes(4095);
  PlayerRig rig(bytes);
  PlayerTable table = *LoadPlayerTable(rig.file);
  // The reference is taken before the table grows and written through afterwards. If growing moved
  // the records, it would point at memory no longer in use.
  PlayerRecord& last = table.RecordToChange(4094);
  PlayerRecord* const where = &last;
  // The first new account takes the last free place, number 4095. The next two, 4096 and 4097,
  // need a further block.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(GrowPlayerTable(table, rig.file));
  ASSERT_EQ(table.Count(), 4098u);
  EXPECT_EQ(&table.Record(4094), where);
  last.Set(f::Gems, 4094);
  table.RecordToChange(4097).Set(f::Gems, 4097);
  ASSERT_TRUE(SavePlayerTable(table, rig.file));

  const std::string after = rig.FileBytes();
  ASSERT_EQ(after.size(), 4098 * kPlayerRecordSize);
  EXPECT_EQ(after.substr(0, 4094 * kPlayerRecordSize), bytes.substr(0, 4094 * kPlayerRecordSize));
  const PlayerTable saved = *LoadPlayerTable(rig.file);
  EXPECT_EQ(saved.Record(4094).Get(f::Gems), 4094);
  EXPECT_EQ(saved.Record(4097).Get(f::Gems), 4097);
  // Account 4097 still counts as empty although its Gems were set, so Gems has no part in that
  // test.
  for (std::size_t k = 4095; k < 4098; ++k) EXPECT_TRUE(IsEmptyAccount(saved.Record(k))) << k;
}

TEST(PlayerTableGrow, AcrossEveryBlockOfGrowingSizeNoRecordMovesAndEachReadsItsOwnBytes) {
  // Loaded across the first block boundaries, then grown one account at a
  // time over the others and into a full-sized block.
  for (const int loaded : {0, 255, 257, 1500}) {
    const std::string bytes = PlayerRig::SampleBytes(loaded);
    PlayerRig rig(bytes);
    PlayerTable table = *LoadPlayerTable(rig.file);
    std::vector<const PlayerRecord*> where;
    for (std::size_t k = 0; k < table.Count(); ++k) where.push_back(&std::as_const(table).Record(k));
    while (table.Count() < 4200) {
      ASSERT_TRUE(GrowPlayerTable(table, rig.file));
      where.push_back(&std::as_const(table).Record(table.Count() - 1));
    }
    // The addresses are compared after the last growth, so a move at any step would show. Loaded
    // accounts must also still have their own bytes of the file, and added ones the empty marker.
    for (std::size_t k = 0; k < table.Count(); ++k) {
      ASSERT_EQ(&std::as_const(table).Record(k), where[k]) << loaded << " " << k;
      if (k < static_cast<std::size_t>(loaded)) {
        ASSERT_EQ(bytes.substr(k * kPlayerRecordSize, kPlayerRecordSize),
                  std::string(table.Record(k).RawBytes().begin(), table.Record(k).RawBytes().end())) << loaded << " " << k;
      } else {
        ASSERT_TRUE(IsEmptyAccount(std::as_const(table).Record(k))) << loaded << " " << k;
      }
    }
  }
}

TEST(PlayerTableMemory, ATableThatWouldNotFitIsRefusedBeforeAnythingIsRead) {
  PlayerRig rig(PlayerRig::SampleBytes(10));
  {
    // Ten accounts need one record more than this budget allows. The refusal is an exception,
    // unlike a failed read, which gives an empty optional.
    const ScopedMemoryBudget budget(9 * kPlayerRecordSize);
    EXPECT_THROW(LoadPlayerTable(rig.file), std::bad_alloc);
  }
  PlayerTable table = *LoadPlayerTable(rig.file);
  {
    // Ten records' worth leaves no room for an eleventh account. The growth must throw before it
    // alters the table, so that the count stays at 10 and the same call succeeds once the budget
    // is gone.
    const ScopedMemoryBudget budget(10 * kPlayerRecordSize);
    EXPECT_THROW(GrowPlayerTable(table, rig.file), std::bad_alloc);
  }
  EXPECT_EQ(table.Count(), 10u);
  EXPECT_TRUE(GrowPlayerTable(table, rig.file));
}

TEST(PlayerTableSave, ASaveLogsEachChangedFieldWithTheAccountsName) {
  PlayerRig rig = PlayerRig::WithSample(6);
  PlayerTable table = *LoadPlayerTable(rig.file);
  const std::string name = table.Record(2).Value(f::PlayerName);
  // The old gold and the name are taken before the change, since the expected log line needs both.
  const long long gold = IntegerValue(table.Record(2).RawBytes(), f::GoldOnHand);
  table.RecordToChange(2).Set(f::GoldOnHand, 7);
  KeepChangeLog(rig.dir.File("VYK.LOG"), nullptr);
  ASSERT_TRUE(SavePlayerTable(table, rig.file));
  // A save of nothing logs nothing.
  ASSERT_TRUE(SavePlayerTable(table, rig.file));
  KeepNoChangeLog();
  EXPECT_EQ(test::LoggedChanges(rig.dir.File("VYK.LOG")),
            std::vector<std::string>{"players PLAYER.DAT: account 2 (" + name + "): GoldOnHand " + std::to_string(gold) +
                                     " -> 7"});
}

// The game changed the gold the save changes too: the log's old value is
// the one the save wrote over, not the one the editor loaded.
TEST(PlayerTableSave, TheLogsOldValueIsTheOneTheSaveOverwrote) {
  PlayerRig rig = PlayerRig::WithSample(6);
  PlayerTable table = *LoadPlayerTable(rig.file);
  const std::string name = table.Record(3).Value(f::PlayerName);
  table.RecordToChange(3).Set(f::GoldInBank, 7);
  // The game's version comes from the file after the sysop's edit, so the bank holds 5150 when the
  // save reads it, and neither the table nor its loaded copy knows that number.
  PlayerRecord game = LoadPlayerTable(rig.file)->Record(3);
  game.Set(f::GoldInBank, 5150);
  ASSERT_TRUE(rig.file.Write(3 * kPlayerRecordSize, std::string(game.RawBytes().begin(), game.RawBytes().end())));
  KeepChangeLog(rig.dir.File("VYK.LOG"), nullptr);
  std::vector<OverwrittenField> overwritten;
  ASSERT_TRUE(SavePlayerTable(table, rig.file, &overwritten));
  KeepNoChangeLog();
  EXPECT_EQ(OverwrittenFieldsText(overwritten, "account"), "account 3 GoldInBank");
  EXPECT_EQ(test::LoggedChanges(rig.dir.File("VYK.LOG")),
            std::vector<std::string>{"players PLAYER.DAT: account 3 (" + name + "): GoldInBank 5150 -> 7"});
}

// Another program (a node, through dosemu2's record locks) holds account 4
// while the sysop saves accounts 1 and 4: the save waits a while, then says
// which account is held and writes nothing; let go within the wait, the save
// goes through.
TEST(PlayerTableSave, AnAccountAnotherProgramHoldsIsNamedAndNothingIsWritten) {
  for (const bool letGo : {false, true}) {
    SCOPED_TRACE(letGo ? "let go within the wait" : "held past the wait");
    PlayerRig rig = PlayerRig::WithSample(6);
    const std::string before = rig.FileBytes();
    PlayerTable table = *LoadPlayerTable(rig.file);
    table.RecordToChange(1).Set(f::Gems, 11);
    table.RecordToChange(4).Set(f::Gems, 44);
    std::string told;
    rig.file.SetWriteFailureHandler([&](const FileSlot&, const std::string& reason) { told = reason; });
    // The lock is taken through a descriptor of its own. A lock made with F_OFD_SETLK belongs to
    // the open file and not to the process, so it stands against the save although both run in the
    // same process.
    const int node = ::open(rig.file.Path().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(node, 0);
    // The braces zero the whole structure, and these lock commands require l_pid to be 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 4 * kPlayerRecordSize;
    lock.l_len = kPlayerRecordSize;
    ASSERT_EQ(::fcntl(node, F_OFD_SETLK, &lock), 0);
    std::thread release;
    if (letGo) {
      release = std::thread([&] {
        // This has to be shorter than the time the save keeps trying, and long enough for the save
        // to meet the lock first.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        struct flock unlock = lock;
        unlock.l_type = F_UNLCK;
        ::fcntl(node, F_OFD_SETLK, &unlock);
      });
    }
    const bool saved = SavePlayerTable(table, rig.file);
    // The thread uses node and lock by reference, so it must end before the descriptor is closed
    // and the locals go. A thread destroyed while still joinable would also end the program.
    if (release.joinable()) release.join();
    ::close(node);
    EXPECT_EQ(saved, letGo);
    if (letGo) {
      EXPECT_EQ(LoadPlayerTable(rig.file)->Record(4).Get(f::Gems), 44);
    } else {
      EXPECT_EQ(told, "account 4 is held by another program (a node playing?); nothing of it was written");
      // Account 1 was free, yet its change is not written either: a save that cannot have one of
      // its accounts writes none of them.
      EXPECT_EQ(rig.FileBytes(), before);
      EXPECT_FALSE(rig.dir.Exists("PLAYER.DAT-journal"));
    }
  }
}

// An account added with A is new to the file: what it got since it was added
// empty is logged as an import into an empty account logs it; one left empty
// got nothing.
TEST(PlayerTableSave, ASaveLogsTheFieldsAnAddedAccountGot) {
  // Six accounts are loaded, so the two added are 6 and 7. Number 6 stays empty and must give no
  // log line, while 7 is logged against the empty marker, whose names read "X" and whose Gems are
  // 0.
  PlayerRig rig = PlayerRig::WithSample(6);
  PlayerTable table = *LoadPlayerTable(rig.file);
  const std::string name = table.Record(1).Value(f::PlayerName);
  const long long gems = IntegerValue(table.Record(1).RawBytes(), f::Gems);
  table.RecordToChange(1).Set(f::Gems, 3);
  ASSERT_TRUE(GrowPlayerTable(table, rig.file));
  ASSERT_TRUE(GrowPlayerTable(table, rig.file));
  table.RecordToChange(7).WriteEdited(f::PlayerName, "Carol");
  table.RecordToChange(7).WriteEdited(f::RealName, "Carol Dunn");
  table.RecordToChange(7).Set(f::Gems, 5);
  KeepChangeLog(rig.dir.File("VYK.LOG"), nullptr);
  ASSERT_TRUE(SavePlayerTable(table, rig.file));
  // Held from then on: a later change is logged against what was written.
  table.RecordToChange(7).Set(f::Gems, 6);
  // The second save logs 5 -> 6 and not 0 -> 6, because the first one made the written bytes the
  // new base for comparison.
  ASSERT_TRUE(SavePlayerTable(table, rig.file));
  KeepNoChangeLog();
  EXPECT_EQ(test::LoggedChanges(rig.dir.File("VYK.LOG")),
            (std::vector<std::string>{
                "players PLAYER.DAT: account 1 (" + name + "): Gems " + std::to_string(gems) + " -> 3",
                R"(players PLAYER.DAT: account 7 (Carol): PlayerName "X" -> "Carol")",
                R"(players PLAYER.DAT: account 7 (Carol): RealName "X" -> "Carol Dunn")",
                "players PLAYER.DAT: account 7 (Carol): Gems 0 -> 5",
                "players PLAYER.DAT: account 7 (Carol): Gems 5 -> 6",
            }));
  // Account 6 is in the file too, though the log does not mention it.
  EXPECT_EQ(rig.FileBytes().size(), 8 * kPlayerRecordSize);
}

}  // namespace
}  // namespace vyk

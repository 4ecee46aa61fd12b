/*
 * Checks how a player record lays its values out in bytes and how the typed accessors read and
 * write them, often by setting one side and looking at the other through RawBytes. The field table
 * and the areas of the game together describe the record, and two tests hold them to it: no byte
 * unclaimed, none claimed twice, none of the game's bytes written through a field. The last tests
 * cover the marker in the two names by which an account counts as empty.
 */
#include "players/player_record.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "editing/field_rules.h"
#include "players/player_fields.h"

namespace vyk {
namespace {

namespace f = player_fields;

std::set<std::size_t> GameBytes() {
  std::set<std::size_t> bytes;
  for (const FieldExtent& area : PlayerGameAreas()) {
    for (std::size_t i = area.first; i < area.first + area.size; ++i) bytes.insert(i);
  }
  return bytes;
}

TEST(PlayerRecord, TheFieldsAndTheGameAreasCoverEveryByteExactlyOnce) {
  std::array<int, kPlayerRecordSize> covers{};
  std::vector<FieldExtent> extents = PlayerGameAreas();
  for (const TableField& row : PlayerFieldTable()) extents.push_back(ExtentOf(row.screen.field));
  for (const FieldExtent& extent : extents) {
    // Stops before the count below could write past covers.
    ASSERT_LE(extent.first + extent.size, kPlayerRecordSize);
    for (std::size_t i = extent.first; i < extent.first + extent.size; ++i) ++covers[i];
  }
  // A count of 0 is a byte nobody claims, 2 a byte claimed twice.
  for (std::size_t i = 0; i < kPlayerRecordSize; ++i) EXPECT_EQ(covers[i], 1) << "byte " << i;
}

TEST(PlayerRecord, WritingEveryFieldChangesEveryByteButTheGames) {
  PlayerRecord record;
  // The filler must not turn up in what is written: 0x11111111 gives bytes of 0x11 in any width. A
  // byte that is still 0xEE afterwards was not written.
  record.RawBytes().fill(0xEE);
  for (const TableField& row : PlayerFieldTable()) {
    if (row.allowed.kind == ValueRule::Kind::kText) {
      std::string empty;
      StoredAsText(record.RawBytes(), row.screen.field, empty);
    } else {
      SetInteger(record.RawBytes(), row.screen.field, 0x11111111);
    }
  }
  const std::set<std::size_t> game = GameBytes();
  for (std::size_t i = 0; i < kPlayerRecordSize; ++i) {
    EXPECT_EQ(record.RawBytes()[i] == 0xEE, game.contains(i)) << "byte " << i;
  }
}

TEST(PlayerRecord, NumbersAreLittleEndianAndSigned) {
  PlayerRecord record;
  record.Set(f::HitPoints, -2);
  record.Set(f::GoldOnHand, 0x01020304);
  record.Set(f::Experience, -100000);
  // -2 is 0xFFFE in 16 bits and the low byte comes first, so 0xFE is at 72 and 0xFF at 73.
  EXPECT_EQ(record.RawBytes()[72], 0xFE);
  EXPECT_EQ(record.RawBytes()[73], 0xFF);
  EXPECT_EQ(record.RawBytes()[109], 0x04);
  EXPECT_EQ(record.RawBytes()[112], 0x01);
  EXPECT_EQ(record.Get(f::HitPoints), -2);
  EXPECT_EQ(record.Get(f::GoldOnHand), 0x01020304);
  EXPECT_EQ(record.Get(f::Experience), -100000);
  // A byte field is unsigned, so 255 must not read as -1.
  record.RawBytes()[214] = 255;
  EXPECT_EQ(record.Get(f::FighterPoints), 255);
}

TEST(PlayerRecord, BlockTextValueAndEditedText) {
  PlayerRecord record;
  record.SetRaw(f::PlayerName, 3, "Bramblewick");
  // The value is the first 3 characters of the block; the others stay stored behind it.
  EXPECT_EQ(record.Value(f::PlayerName), "Bra");
  EXPECT_EQ(record.Block(f::PlayerName), "Bramblewick         ");
  record.RawBytes()[0] = 200;  // a length beyond the block shows the whole block
  EXPECT_EQ(record.Value(f::PlayerName), "Bramblewick         ");

  record.WriteEdited(f::PlayerName, "Bob");
  EXPECT_EQ(record.Length(f::PlayerName), 20);
  EXPECT_EQ(record.Block(f::PlayerName), "Bob                 ");
  record.WriteEdited(f::RealName, std::string(60, 'r'));
  EXPECT_EQ(record.Length(f::RealName), 50);
  EXPECT_EQ(record.Block(f::RealName), std::string(50, 'r'));
  // The real name's block ends at byte 71, so the ten letters too many would have run into Hit
  // Points.
  EXPECT_EQ(record.RawBytes()[72], 0) << "the byte after the block is not touched";
}

TEST(PlayerRecord, TimeShownWithoutLeadingBlanksWrittenToFiveCharacters) {
  PlayerRecord record;
  // The time is bytes 174 to 178. Marks on both sides show whether a write strays.
  record.RawBytes()[173] = 0x7C;
  record.RawBytes()[179] = 2;
  record.SetTime(" 9:05");
  EXPECT_EQ(record.Time(), "9:05");
  record.SetTime("123456789");
  EXPECT_EQ(record.Characters(f::Time), "12345");
  record.SetTime("7");
  EXPECT_EQ(record.Characters(f::Time), "7    ");
  record.SetTime("");
  EXPECT_EQ(record.Time(), "");
  EXPECT_EQ(record.RawBytes()[173], 0x7C);
  EXPECT_EQ(record.RawBytes()[179], 2);
}

TEST(EmptyAccount, MarkerChangesOnlyTheTwoNames) {
  PlayerRecord record;
  // Neighbouring bytes differ, so one that is cleared or moved by mistake shows.
  for (std::size_t i = 0; i < kPlayerRecordSize; ++i) record.RawBytes()[i] = static_cast<std::uint8_t>(i + 1);
  const PlayerRecord before = record;
  MarkAccountEmpty(record);
  EXPECT_TRUE(IsEmptyAccount(record));
  EXPECT_EQ(record.Length(f::PlayerName), 1);
  EXPECT_EQ(record.Block(f::PlayerName), "X" + std::string(19, ' '));
  EXPECT_EQ(record.Length(f::RealName), 1);
  EXPECT_EQ(record.Block(f::RealName), "X" + std::string(49, ' '));
  // The two names and their lengths take up bytes 0 to 71.
  for (std::size_t i = 72; i < kPlayerRecordSize; ++i) EXPECT_EQ(record.RawBytes()[i], before.RawBytes()[i]) << i;
}

// The first length characters have to be exactly X: at length 2 the blank counts too, and at
// length 0 there is nothing to compare.
TEST(EmptyAccount, OnlyTheSingleUpperCaseXIsEmpty) {
  struct Case { std::uint8_t length; std::string block; bool empty; };
  const Case cases[] = {
      {1, "X", true},
      {1, "Xavier", true},  // only the value counts
      {1, "x", false},
      {2, "X ", false},
      {20, "X", false},  // "X" and spaces, but all 20 are the value
      {0, "X", false},
      {1, "Y", false},
  };
  for (const Case& c : cases) {
    PlayerRecord record;
    record.SetRaw(f::PlayerName, c.length, c.block);
    EXPECT_EQ(IsEmptyAccount(record), c.empty) << "length " << int(c.length) << " block '" << c.block << "'";
  }
}

}  // namespace
}  // namespace vyk

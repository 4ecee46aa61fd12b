/*
 * Checks how each kind of field reads and writes its place in a record's bytes, then how two
 * records are compared. Most tests start from KnownBytes, change one field and look at the raw
 * bytes around it, so that a write one byte too long shows as a changed neighbour. Three text
 * kinds differ in what a short text leaves behind: a block is filled with blanks, while fixed and
 * counted texts keep the old bytes after the new ones.
 */
#include "editing/field_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace vyk {
namespace {

// 32 known bytes, 0x40 + offset, so that any stray write shows.
std::array<std::uint8_t, 32> KnownBytes() {
  // Offset 0 holds @, offset 1 holds A and so on, so the expected texts below can be read off as
  // letters.
  std::array<std::uint8_t, 32> bytes{};
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x40});
  return bytes;
}

// Reads the characters straight from the bytes, without a field's own rules; from + count must not
// pass the end of the view.
std::string Text(ByteView bytes, std::size_t from, std::size_t count) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                     bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

TEST(FieldKindsTest, IntegersAreLittleEndianTwosComplementInTheirOwnWidth) {
  auto bytes = KnownBytes();
  Set(bytes, Int16Field{2}, std::int16_t{-2});
  Set(bytes, Int32Field{4}, std::int32_t{0x01020304});
  Set(bytes, ByteField{8}, std::uint8_t{0xFE});
  EXPECT_EQ(bytes[2], 0xFE);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(bytes[4], 0x04);
  EXPECT_EQ(bytes[7], 0x01);
  EXPECT_EQ(bytes[9], 0x49) << "the byte after a field stays";
  EXPECT_EQ(Get(bytes, Int16Field{2}), -2);
  EXPECT_EQ(Get(bytes, Int32Field{4}), 0x01020304);
  EXPECT_EQ(IntegerValue(bytes, ByteField{8}), 254);
  SetInteger(bytes, Int16Field{2}, 40000);
  // 40000 - 65536 = -25536: a number too large for the field wraps and is not held at 32767.
  EXPECT_EQ(Get(bytes, Int16Field{2}), -25536) << "the low 16 bits";
}

TEST(FieldKindsTest, BlockTextValueBlockAndEditedText) {
  auto bytes = KnownBytes();
  const BlockTextField name{0, 6};
  bytes[0] = 3;
  EXPECT_EQ(ValueOf(bytes, name), "ABC");
  EXPECT_EQ(BlockOf(bytes, name), "ABCDEF");
  bytes[0] = 200;
  EXPECT_EQ(ValueOf(bytes, name), "ABCDEF") << "a length above the capacity gives the whole block";
  WriteEdited(bytes, name, "xy");
  // The length written is the capacity 6, not the 2 characters typed, so the filling blanks become
  // part of the value.
  EXPECT_EQ(bytes[0], 6);
  EXPECT_EQ(Text(bytes, 1, 7), "xy    G");
  WriteEdited(bytes, name, "0123456789");
  EXPECT_EQ(Text(bytes, 1, 7), "012345G");
}

TEST(FieldKindsTest, FixedTextWritesOnlyItsOwnBytesAndNeverTheLengthByte) {
  auto bytes = KnownBytes();
  const FixedTextField field{1, 4};
  EXPECT_EQ(ReadFixedText(bytes, field), "ABCD");
  WriteFixedText(bytes, field, "xy");
  EXPECT_EQ(Text(bytes, 0, 6), "@xyCDE") << "a shorter text leaves the rest";
  // A caller that wants the old text gone has to fit the new one to the width first.
  WriteFixedText(bytes, field, FitToWidth("xy", 4));
  EXPECT_EQ(Text(bytes, 0, 6), "@xy  E");
  WriteFixedText(bytes, field, "123456");
  EXPECT_EQ(Text(bytes, 0, 6), "@1234E");
}

TEST(FieldKindsTest, CountedTextKeepsTheSlotBehindAShorterText) {
  auto bytes = KnownBytes();
  const CountedTextField field{0, 5};
  bytes[0] = 4;
  EXPECT_EQ(ReadCountedText(bytes, field), "ABCD");
  WriteCountedText(bytes, field, "z");
  EXPECT_EQ(bytes[0], 1);
  // Only the z and the length byte are written. BCDE stays in the slot, but a length of 1 hides it
  // from ReadCountedText.
  EXPECT_EQ(Text(bytes, 1, 6), "zBCDEF");
  WriteCountedText(bytes, field, "0123456789");
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(Text(bytes, 1, 6), "01234F") << "cut to the capacity, the next slot untouched";
}

TEST(FieldKindsTest, GameCodeIsFourUpperCaseCharacters) {
  auto bytes = KnownBytes();
  WriteGameCode(bytes, GameCodeField{1}, "ab;");
  EXPECT_EQ(Text(bytes, 0, 6), "@AB; E");
  EXPECT_EQ(GameCodeOf("hello"), "HELL");
  EXPECT_EQ(GameCodeOf("\xe4z"), "\xe4Z  ") << "only a-z change";
}

TEST(FieldKindsTest, NothingOutsideTheSpanIsReadOrWritten) {
  std::array<std::uint8_t, 4> bytes{1, 2, 3, 4};
  // Two of the four bytes lie past the end and count as 0, which leaves 03 04, read as 0x0403. The
  // write below likewise stores just the two bytes that exist.
  EXPECT_EQ(Get(bytes, Int32Field{2}), 0x0403);
  Set(bytes, Int32Field{2}, -1);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[3], 0xFF);
  // All three characters lie outside, yet the block keeps its width and comes back as three zero
  // characters.
  EXPECT_EQ(BlockOf(bytes, BlockTextField{3, 3}), std::string(3, '\0'));
}

TEST(FieldKindsTest, ExtentsCoverExactlyTheBytesOfEachKind) {
  // Block and counted texts take one byte more than their capacity, for the length byte in front.
  EXPECT_EQ(ExtentOf(BlockTextField{10, 20}), (FieldExtent{10, 21}));
  EXPECT_EQ(ExtentOf(CountedTextField{10, 20}), (FieldExtent{10, 21}));
  EXPECT_EQ(ExtentOf(FixedTextField{10, 20}), (FieldExtent{10, 20}));
  EXPECT_EQ(ExtentOf(GameCodeField{10}), (FieldExtent{10, 4}));
  EXPECT_EQ(ExtentOf(Int32Field{10}), (FieldExtent{10, 4}));
  EXPECT_EQ(ExtentOf(CountByteField{10}), (FieldExtent{10, 1}));
}

// The bytes that differ, found eight at a time, are those a byte by byte
// look finds, a byte one record lacks counting as 0.
TEST(FieldKindsTest, TheDifferingBytesAreFoundWhereverTheyLie) {
  // The sizes lie on both sides of a multiple of eight, where a comparison by eights passes to
  // single bytes. A flip or second beyond b changes nothing, which also gives records with no
  // difference.
  for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 16u, 31u, 236u}) {
    for (std::size_t shorter : {0u, 3u}) {
      for (std::size_t flip = 0; flip <= size + 1; ++flip) {
        for (std::size_t second : {0u, 5u, 200u}) {
          std::vector<std::uint8_t> a(size, 7);
          // Up to three bytes are missing at the end of b. They count as 0 against the 7 in a, so
          // they differ: with size 9, shorter 3, flip 2 and second 200 the result runs from 2 to
          // 9.
          std::vector<std::uint8_t> b(size - std::min(size, shorter), 7);
          if (flip < b.size()) b[flip] = 9;
          if (second < b.size()) b[second] = 1;
          // A first still equal to size means that nothing differed; end is one past the last
          // difference.
          std::size_t first = size;
          std::size_t end = 0;
          for (std::size_t i = 0; i < size; ++i) {
            const std::uint8_t x = i < a.size() ? a[i] : 0;
            const std::uint8_t y = i < b.size() ? b[i] : 0;
            if (x == y) continue;
            first = std::min(first, i);
            end = i + 1;
          }
          const DifferingBytes found = DifferingBytesOf(a, b, size);
          if (first == size) {
            EXPECT_TRUE(found.Empty()) << size << " " << flip;
          } else {
            EXPECT_EQ(found.first, first) << size << " " << flip << " " << second;
            EXPECT_EQ(found.end, end) << size << " " << flip << " " << second;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vyk

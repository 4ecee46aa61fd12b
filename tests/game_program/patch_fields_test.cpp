/*
 * Checks how much of the program file a field covers when written, how stored numbers are turned
 * into text, and that the known field positions fit the program and one another. The first two
 * work on small zeroed arrays, the last on the real tables of positions.
 */
#include "game_program/patch_fields.h"

#include <gtest/gtest.h>

#include <array>

#include "application/game_release.h"
#include "game_program/patch_positions.h"
#include "game_program/program_texts.h"

namespace vyk {
namespace {

// The slot here is a length byte at 10 and room for 18 characters. Length 5 gives 1 + 5 = 6 bytes;
// 200 is held to the capacity and gives 1 + 18 = 19. Fixed texts and numbers have one constant
// size.
TEST(PatchFieldsTest, ASaveWritesACountedTextsLengthByteAndTextOnly) {
  std::array<std::uint8_t, 40> image{};
  const CountedTextField name{10, 18};
  image[10] = 5;
  EXPECT_EQ(WrittenExtentOf(image, name), (FieldExtent{10, 6}));
  image[10] = 0;
  EXPECT_EQ(WrittenExtentOf(image, name), (FieldExtent{10, 1}));
  // A damaged length byte never takes the write beyond the slot.
  image[10] = 200;
  EXPECT_EQ(WrittenExtentOf(image, name), (FieldExtent{10, 19}));
  EXPECT_EQ(WrittenExtentOf(image, FixedTextField{3, 7}), (FieldExtent{3, 7}));
  EXPECT_EQ(WrittenExtentOf(image, Int16Field{30}), (FieldExtent{30, 2}));
}

// Both forms end in a blank, and a number without a minus sign has a blank in its place. A count
// byte is unsigned: 200 must not appear as -56.
TEST(PatchFieldsTest, NumbersAreShownAsTheProgramShowsThem) {
  std::array<std::uint8_t, 4> image{};
  Set(image, Int16Field{0}, std::int16_t{-10000});
  Set(image, CountByteField{2}, std::uint8_t{200});
  EXPECT_EQ(ShownAsPlainNumber(image, Int16Field{0}), "-10000 ");
  EXPECT_EQ(ShownAsPlainNumber(image, CountByteField{2}), " 200 ");
}

TEST(PatchPositionsTest, EveryValueLiesInsideTheReleasesProgramAndTheDragonsTextsLieBackToBack) {
  for (const TextPart& part : ProgramTextParts()) {
    // Offsets of overlay parts refer to the other file, so the program's length says nothing about
    // them.
    if (part.inOverlay) continue;
    for (const TableField& row : part.fields) {
      const FieldExtent extent = ExtentOf(row.screen.field);
      EXPECT_LE(extent.first + extent.size, kReleaseProgramLength) << row.name;
    }
  }
  namespace d = dragon_texts;
  // Starting from the first slot's own offset makes its check trivially true. After that, each
  // slot must begin one length byte and one full capacity past the one before, so a gap fails as
  // well as an overlap.
  std::size_t next = d::Encounter.lengthOffset;
  for (const CountedTextField slot : {d::Encounter, d::Approach, d::Name, d::Weapon, d::Death}) {
    EXPECT_EQ(slot.lengthOffset, next);
    next = slot.lengthOffset + 1 + slot.capacity;
  }
}

}  // namespace
}  // namespace vyk

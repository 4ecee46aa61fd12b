/*
 * Checks the arithmetic behind the monster records: the field table must fill one record end to
 * end, and a record number must split into a level and a place on that level.
 */
#include "monsters/monster_record.h"

#include <gtest/gtest.h>

#include "monster_rig.h"
#include "monsters/monster_fields.h"

namespace vyk {
namespace {

TEST(MonsterRecordLayout, TheFieldsCoverTheRecordInOrderWithoutAGap) {
  std::size_t next = 0;
  for (const TableField& row : MonsterFieldTable()) {
    const FieldExtent extent = ExtentOf(row.screen.field);
    EXPECT_EQ(extent.first, next);
    next = extent.first + extent.size;
  }
  EXPECT_EQ(next, kMonsterRecordSize);
  // 31309 bytes over 131 records makes 239 a record, so the last one starts at 130 * 239 = 31070.
  EXPECT_EQ(MonsterRecordOffset(131) + kMonsterRecordSize, 31309u);
}

struct LevelCase {
  const char* name;
  int record;
  int level;
  int monster;
};

class MonsterLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MonsterLevelTest, RecordNumberGivesLevelAndMonsterOnIt) {
  EXPECT_EQ(LevelOfRecord(GetParam().record), GetParam().level);
  EXPECT_EQ(MonsterOnLevel(GetParam().record), GetParam().monster);
}

// A level has eleven records, counted from 1: for 115, 114 / 11 is 10 with 4 left over, so level
// 11, monster 5.
INSTANTIATE_TEST_SUITE_P(Borders, MonsterLevelTest,
                         ::testing::Values(LevelCase{"FirstRecord", 1, 1, 1}, LevelCase{"LastOfLevel1", 11, 1, 11},
                                           LevelCase{"FirstOfLevel2", 12, 2, 1}, LevelCase{"Record115", 115, 11, 5},
                                           LevelCase{"LastOfLevel11", 121, 11, 11},
                                           LevelCase{"FirstOfLevel12", 122, 12, 1},
                                           LevelCase{"LastRecord", 131, 12, 10}),
                         test::CaseName<LevelCase>);

}  // namespace
}  // namespace vyk

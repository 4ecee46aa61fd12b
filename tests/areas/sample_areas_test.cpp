/*
 * Holds the sample game's area texts against the real builder code. One test draws the builder
 * screen on a device and checks which rows stay free; the other loads the sample area file in a
 * fresh directory, sets the replacement and rebuilds. The sample's constants and texts must agree,
 * so a change to one may need a change to the other.
 */
#include "sample_game/sample_areas.h"

#include <gtest/gtest.h>

#include "area_fixture.h"
#include "areas/area_builder.h"
#include "areas/area_file.h"
#include "areas/area_list.h"
#include "areas/area_rebuild.h"
#include "console/art/screen_files.h"
#include "console/console_device.h"

namespace vyk::sample {
namespace {

TEST(SampleAreas, TheBuilderScreenLeavesTheListAndTheNoticeFree) {
  Screen screen;
  ConsoleDevice device(screen);
  ShowScreenFile(device, SampleBuilderScreen());
  EXPECT_EQ(screen.Row(1).substr(1, 1), "\xc9");  // drawn from the top, not scrolled
  for (int row = kFirstListRow; row <= kLastListRow; ++row) EXPECT_EQ(screen.Row(row), "") << row;
  EXPECT_EQ(screen.Row(25), "");
  EXPECT_EQ(screen.Row(kBuilderPromptRow), "  " + std::string(76, '.'));
  EXPECT_NE(screen.Text().find(std::string(kSampleAreaFileName)), std::string::npos);
}

TEST(SampleAreas, TheReplacementFileIsMeantForTheInn) {
  test::AreaDir at;
  at.dir.Write(std::string(kSampleAreaFileName), SampleAreaFile());
  at.dir.Write(std::string(kSampleReplacementFileName), SampleReplacementFile());
  AreaTable table;
  ASSERT_EQ(LoadAreaNames(table, std::string(kSampleAreaFileName)), LoadOutcome::kLoaded);
  EXPECT_EQ(table.count, 6);
  EXPECT_EQ(table.Name(kSampleReplacedArea), "Inn");
  SetReplacement(table, kSampleReplacedArea, std::string(kSampleReplacementFileName));
  ASSERT_EQ(RebuildAreaFile(table, "REBUILT.TXT").kind, RebuildOutcome::Kind::kWritten);
  const std::string rebuilt = at.dir.Read("REBUILT.TXT");
  // The match runs from the Inn's header to the next one, so any old Inn line left between them,
  // or a byte lost from the replacement, makes it fail.
  EXPECT_NE(rebuilt.find("@#Inn\r\n" + SampleReplacementFile() + "@#Temple\r\n"), std::string::npos) << rebuilt;
  EXPECT_EQ(rebuilt.find("Places of the practice game"), std::string::npos);
}

}  // namespace
}  // namespace vyk::sample

/*
 * Checks which pairs of paths DenoteSameFile takes for one file: letter case, dot segments, an
 * absolute path and a hard link must not matter, but directory and file name must.
 */
#include "platform/files/same_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vyk {
namespace {

TEST(SameFile, NamesOfOneFile) {
  test::TempDir dir;
  // The relative names below resolve against the temporary directory while this object lives.
  const test::ScopedCurrentDirectory inDir(dir.Path());
  std::filesystem::create_directory(dir.File("game"));
  dir.Write("game/AREAS.TXT", "x");
  dir.Write("game/OTHER.TXT", "x");
  // No rule about names can match HARD.TXT to AREAS.TXT; that takes the file's identity on disk.
  ASSERT_EQ(::link(dir.File("game/AREAS.TXT").c_str(), dir.File("HARD.TXT").c_str()), 0);
  for (const std::string& same : std::vector<std::string>{"game/AREAS.TXT", "game/areas.txt", "GAME/AREAS.TXT", "./game/../game/AREAS.TXT",
                                  dir.File("game/AREAS.TXT"), "HARD.TXT"}) {
    EXPECT_TRUE(DenoteSameFile("game/AREAS.TXT", same)) << same;
  }
  EXPECT_FALSE(DenoteSameFile("game/AREAS.TXT", "game/OTHER.TXT"));
  EXPECT_FALSE(DenoteSameFile("game/AREAS.TXT", "AREAS.TXT"));
  EXPECT_FALSE(DenoteSameFile("game/AREAS.TXT", ""));
  EXPECT_TRUE(DenoteSameFile("", ""));
  // Files not there yet compare by name.
  EXPECT_TRUE(DenoteSameFile("new/x.txt", "NEW/X.TXT"));
  EXPECT_FALSE(DenoteSameFile("new/x.txt", "new/y.txt"));
}

}  // namespace
}  // namespace vyk

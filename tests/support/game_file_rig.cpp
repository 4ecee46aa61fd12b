/*
 * Runs an editor from a script and turns screens and files into text that a failed comparison can
 * show.
 */
#include "support/game_file_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/screen_assertions.h"

namespace vyk::test {

void GameFileRig::Run(std::string_view script, const std::function<void()>& editor) {
  keys.Type(script);
  // A script that is too short is recorded without leaving the function, so the check below still
  // runs and catches one that is too long.
  try {
    editor();
  } catch (const ScriptExhausted& exhausted) {
    ADD_FAILURE() << exhausted.what();
  }
  EXPECT_EQ(keys.Remaining(), 0u) << "the editor ended before the script did";
}

std::string Look(const Screen& screen) {
  std::string look;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string colours = ColourRow(screen, row);
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (screen.CellAt(row, column).glyph == ' ') colours[static_cast<std::size_t>(column - 1)] = '.';
    }
    look += screen.Row(row) + "\n" + colours + "\n";
  }
  return look;
}

std::string Differences(const Bytes& actual, const Bytes& expected) {
  constexpr int kShown = 8;
  std::string report;
  if (actual.size() != expected.size()) {
    report += "length " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size()) + "; ";
  }
  int shown = 0;
  // Compares only the length both files share; a surplus at the end shows in the length report
  // alone. The report stops after eight differences.
  for (std::size_t at = 0; at < std::min(actual.size(), expected.size()) && shown < kShown; ++at) {
    if (actual[at] == expected[at]) continue;
    report += "offset " + std::to_string(at) + ": " + std::to_string(actual[at]) + " instead of " +
              std::to_string(expected[at]) + "; ";
    ++shown;
  }
  return report;
}

}  // namespace vyk::test

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace vyk::replay {

// One cell as the eye sees it: the glyph and the terminal's look of it (ANSI
// colour indexes, -1 for the terminal's own colours).
struct ReplayCell {
  char32_t glyph = U' ';
  std::int8_t foreground = 7;
  std::int8_t background = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const ReplayCell&) const = default;
};

// A whole visible frame: 25 rows of 80 cells and the cursor.
struct ReplayFrame {
  std::array<ReplayCell, kScreenRows * kScreenColumns> cells{};
  bool cursorVisible = false;
  int cursorRow = 1;     // from 1
  int cursorColumn = 1;  // from 1
  const ReplayCell& At(int row, int column) const { return cells[Index(row, column)]; }
  void Set(int row, int column, const ReplayCell& cell) { cells[Index(row, column)] = cell; }
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
  }
};

// The frames as the bytes of a frames file, and back; nothing when the bytes
// are no whole frames.
std::string EncodeFrames(const std::vector<ReplayFrame>& frames);
std::optional<std::vector<ReplayFrame>> DecodeFrames(std::string_view bytes);

}  // namespace vyk::replay

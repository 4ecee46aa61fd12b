#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"

namespace vyk::bench {

// One cell as the eye sees it: the glyph and the terminal's look of it (ANSI
// colour indexes, -1 for the terminal's own colours).
struct VisibleLook {
  char32_t glyph = U' ';
  std::int8_t foreground = 7;
  std::int8_t background = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const VisibleLook&) const = default;
};

// A whole visible frame: 25 rows of 80 cells and the cursor.
struct VisibleFrame {
  std::array<VisibleLook, kScreenRows * kScreenColumns> cells{};
  bool cursorVisible = false;
  int cursorRow = 1;     // from 1
  int cursorColumn = 1;  // from 1
  const VisibleLook& At(int row, int column) const { return cells[Index(row, column)]; }
  void Set(int row, int column, const VisibleLook& cell) { cells[Index(row, column)] = cell; }
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
  }
};


}  // namespace vyk::bench

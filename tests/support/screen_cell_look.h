#pragma once

#include <string>

#include "console/screen.h"

namespace vyk::test {

// How many colours a terminal type shows.
enum class Colours { kNone, kEight, kSixteen };

// How a cell looks on a terminal: its character and ANSI colour indexes.
struct CellLook {
  char32_t character;
  int foreground;
  int background;
  bool bold;
  bool blink;
};

// How a cell of the Screen should look on a terminal of `colours`, the
// Screen's mode of colours `iceColours`.
CellLook ExpectedLook(const Cell& cell, Colours colours, bool iceColours);

// A space, a no-break space, or nothing written (character 0).
bool IsBlank(char32_t character);

// Whether `seen` shows as `wanted` does: a blank shows only its background
// and its blink.
bool LooksAlike(const CellLook& seen, const CellLook& wanted);

// "'x' colour 7 on 0 bold", for failure messages.
std::string Describe(const CellLook& look);

}  // namespace vyk::test

#pragma once

#include "console/screen.h"

namespace vyk {

// How many colours the terminal can show.
enum class ColourDepth { kMonochrome, kEight, kSixteen };

// What a DOS attribute becomes on the terminal: colour indexes in the
// terminal's (ANSI) order, bold for the bright colours where only eight exist.
// On a monochrome terminal both colours are -1 (plain text). With iCE colours
// the blink bit is a bright background where the terminal has 16 colours, and
// blink where it has fewer.
struct TerminalLook {
  short foreground = -1;
  short background = -1;
  bool bold = false;
  bool blink = false;
  bool operator==(const TerminalLook&) const = default;
};

// DOS numbers its colours blue, green, cyan, red, ...; ANSI red, green,
// yellow, blue, ...: the index of DOS colour 0-7 in the ANSI order.
constexpr short AnsiColourOfDos(int dosColour) {
  constexpr short kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfDos[dosColour & 7];
}

TerminalLook LookOf(Attribute attribute, ColourDepth depth, bool iceColours);

}  // namespace vyk

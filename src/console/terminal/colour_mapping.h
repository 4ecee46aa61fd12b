#pragma once

#include "console/colours.h"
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

TerminalLook LookOf(Attribute attribute, ColourDepth depth, bool iceColours);

}  // namespace vyk

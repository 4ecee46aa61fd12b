#pragma once

#include "console/terminal/terminal_strings.h"

namespace vyk {

// The terminal of a caller at a board (SyncTERM, NetRunner, MagiTerm: CTerm
// and its kin), fixed here since no terminfo describes it: ANSI with eight
// colours and bold for the bright ones, blink, CP437 bytes. Writing the last
// column moves the cursor on at once, so that the bottom right cell would
// scroll the screen: it is drawn by inserting.
TerminalStrings BbsAnsiStrings();

// The cursor hidden and shown.
inline constexpr const char* kBbsHideCursor = "\x1b[?25l";
inline constexpr const char* kBbsShowCursor = "\x1b[?25h";

}  // namespace vyk

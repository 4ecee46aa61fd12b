/*
 * Turns DOS attributes into curses attributes and colour pairs, making each pair on first use and
 * keeping its number for later calls.
 */
#include "console/terminal/colour_pairs.h"

namespace vyk {

ColourDepth TerminalColourDepth() {
  if (!has_colors()) return ColourDepth::kMonochrome;
  return COLORS >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
}

// COLORS is set by start_color, which must have run before this.
ColourPairs::ColourPairs() : depth_(TerminalColourDepth()) {}

short ColourPairs::PairOf(short foreground, short background) {
  if (foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;  // set up by the terminal
  // Red (1) on blue (4) is slot 20; a slot holding 0 has no pair yet.
  short& pair = pairs_[static_cast<std::size_t>(foreground * 16 + background)];
  if (pair == 0) {
    if (nextPair_ >= COLOR_PAIRS) return 0;
    pair = static_cast<short>(nextPair_++);
    init_pair(pair, foreground, background);
  }
  return pair;
}

attr_t ColourPairs::AttributesOf(Attribute attribute, short& pair) {
  const TerminalLook look = LookOf(attribute, depth_, iceColours_);
  attr_t attributes = A_NORMAL;
  if (look.blink) attributes |= A_BLINK;
  if (look.bold) attributes |= A_BOLD;
  // A monochrome look has -1 for both colours, which would index slot -17.
  pair = look.foreground < 0 ? 0 : PairOf(look.foreground, look.background);
  return attributes;
}

}  // namespace vyk

#pragma once

#include <array>

#include <curses.h>

#include "console/screen.h"
#include "console/terminal/colour_mapping.h"

namespace vyk {

// The colours of the current curses screen's terminal. Call after
// start_color().
ColourDepth TerminalColourDepth();

// The curses attributes of each DOS attribute on the current curses screen.
// Colour pairs are made on first use; when the terminal has no pair left, the
// cell falls back to the terminal's own colours.
class ColourPairs {
 public:
  // Call after start_color(); reads the depth from COLORS.
  ColourPairs();
  ColourDepth Depth() const { return depth_; }
  // How the blink bit shows from now on (the Screen's iCE colours).
  void SetIceColours(bool on) { iceColours_ = on; }
  attr_t AttributesOf(Attribute attribute, short& pair);

 private:
  short PairOf(short foreground, short background);

  ColourDepth depth_;
  bool iceColours_ = false;
  // Index foreground * 16 + background (ANSI indexes); 0 = not made yet.
  std::array<short, 16 * 16> pairs_{};
  int nextPair_ = 1;
};

}  // namespace vyk

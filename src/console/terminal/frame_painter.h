#pragma once

#include <curses.h>

#include "console/screen.h"
#include "console/terminal/colour_pairs.h"
#include "console/terminal/sent_cells.h"

namespace vyk {

// Writes the cells of a Screen into a curses window, top left, each byte as
// its glyph: Unicode in a UTF-8 locale, close ASCII in any other. No byte of
// the Screen reaches the terminal as it is. What the eye cannot tell from the
// last frame is written as it was then (SentCells), so curses sends only what
// the eye sees change.
class FramePainter {
 public:
  // Call on a curses screen after start_color().
  explicit FramePainter(bool unicodeGlyphs);
  // The window must hold at least 25 rows of 80 columns.
  void Paint(WINDOW* window, const Screen& screen);
  ColourDepth Depth() const { return pairs_.Depth(); }

 private:
  void PaintRow(WINDOW* window, int row);

  bool unicodeGlyphs_;
  ColourPairs pairs_;
  SentCells sent_;
};

// True when the current locale encodes characters in UTF-8.
bool LocaleIsUtf8();

}  // namespace vyk

#pragma once

#include <array>

#include "console/screen.h"

namespace vyk {

// A cell as it goes to the terminal: the glyph as sent (Unicode, or the close
// ASCII) and the attribute. Four bytes (Unicode needs 21 bits), so that the
// screens of them that the writer holds and copies stay small.
struct VisibleCell {
  char32_t glyph : 24 = 0;  // 0: nothing sent yet, alike to no cell
  Attribute attribute : 8 = 0;
};
static_assert(sizeof(VisibleCell) == 4);

VisibleCell VisibleCellOf(const Cell& cell, bool unicodeGlyphs);

// A glyph that shows nothing but its background: space, and the no-break
// space that CP437 byte 255 becomes.
constexpr bool IsBlankGlyph(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

// True when the eye cannot tell the two apart. A blank shows only its
// background; its blink bit counts, since terminals that show blink as a
// bright background show it on a blank too.
bool LooksAlike(const VisibleCell& a, const VisibleCell& b);

// What the terminal is sent for the cells of the Screens shown one after the
// other. A blank's foreground cannot be seen, so it is not the Screen's but
// one that depends only on what can be seen: that of the text before it on
// its row (before the first text: that of the first), so that text and the
// blanks among it go out without colour changes; on the row where a line is
// typed, the blanks after it are light grey, as the terminal's own echo and
// erase leave them. A blank that looks as it did keeps the glyph sent before.
// So curses, which sends what differs, sends only what the eye sees change.
class SentCells {
 public:
  explicit SentCells(bool unicodeGlyphs) : unicodeGlyphs_(unicodeGlyphs) {}
  void Update(const Screen& screen);
  const VisibleCell& At(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
  }

 private:
  void UpdateRow(const Screen& screen, int row);

  bool unicodeGlyphs_;
  std::array<VisibleCell, kScreenRows * kScreenColumns> cells_{};
};

}  // namespace vyk

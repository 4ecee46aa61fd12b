/*
 * Keeps what was last sent for each cell and merges every new Screen into it, so that differences
 * the eye cannot see do not become differences in the output. A row is first read in full to find
 * where its text starts and ends; then its blanks get a foreground derived from that text and are
 * compared with the stored cells.
 */
#include "console/terminal/sent_cells.h"

#include "console/colours.h"
#include "console/cp437.h"

namespace vyk {

namespace {

constexpr int kPlainForeground = kLightGrey;

}  // namespace

VisibleCell VisibleCellOf(const Cell& cell, bool unicodeGlyphs) {
  const char32_t glyph = unicodeGlyphs ? UnicodeOfCp437(cell.glyph)
                                       : static_cast<char32_t>(static_cast<unsigned char>(AsciiOfCp437(cell.glyph)));
  return {glyph, cell.attribute};
}

bool LooksAlike(const VisibleCell& a, const VisibleCell& b) {
  // Two unset cells are not alike either, so the first Update stores the whole Screen.
  if (a.glyph == 0 || b.glyph == 0) return false;
  if (IsBlankGlyph(a.glyph) && IsBlankGlyph(b.glyph)) {
    return BackgroundOf(a.attribute) == BackgroundOf(b.attribute) && BlinkOf(a.attribute) == BlinkOf(b.attribute);
  }
  return a.glyph == b.glyph && a.attribute == b.attribute;
}

void SentCells::Update(const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) UpdateRow(screen, row);
}

void SentCells::UpdateRow(const Screen& screen, int row) {
  std::array<VisibleCell, kScreenColumns> seen;
  int firstText = kScreenColumns;
  int endOfText = 0;
  for (int column = 0; column < kScreenColumns; ++column) {
    seen[column] = VisibleCellOf(screen.CellAt(row, column + 1), unicodeGlyphs_);
    if (IsBlankGlyph(seen[column].glyph)) continue;
    if (firstText == kScreenColumns) firstText = column;
    endOfText = column + 1;
  }
  const bool typedOn = screen.CursorVisible() && screen.CursorRow() == row;
  // For "  AB  C" and trailing blanks, firstText is 2 and endOfText 7: columns 0-1 take A's
  // foreground, 4-5 take B's, and those from 7 on take C's, or light grey when the visible cursor
  // is on this row.
  int foreground = firstText < kScreenColumns ? ForegroundOf(seen[firstText].attribute) : kPlainForeground;
  VisibleCell* sent = &cells_[static_cast<std::size_t>((row - 1) * kScreenColumns)];
  for (int column = 0; column < kScreenColumns; ++column) {
    VisibleCell& cell = seen[column];
    if (!IsBlankGlyph(cell.glyph)) {
      foreground = ForegroundOf(cell.attribute);
    } else {
      const int blankForeground = typedOn && column >= endOfText ? kPlainForeground : foreground;
      cell.attribute = MakeAttribute(blankForeground, BackgroundOf(cell.attribute), BlinkOf(cell.attribute));
      // Where a space follows a no-break space of the same look, the stored glyph stays. The
      // attribute is compared as well because LooksAlike ignores a blank's foreground.
      if (LooksAlike(cell, sent[column]) && sent[column].attribute == cell.attribute) continue;
    }
    sent[column] = cell;
  }
}

}  // namespace vyk

/*
 * Keeps the text screen as one array of cells, row after row, together with a cursor and a current
 * colour. Printing writes at the cursor and moves it on, scrolling at the bottom; the raw cell
 * operations take their own position and attribute, and only SetCursor among them moves the
 * cursor. Cell lookups clamp row and column to the screen, so a position outside it lands on the
 * nearest edge.
 */
#include "console/screen.h"

#include <algorithm>
#include <string>

#include "console/blanks.h"

namespace vyk {

namespace {
int ClampRow(int row) { return std::clamp(row, 1, kScreenRows); }
int ClampColumn(int column) { return std::clamp(column, 1, kScreenColumns); }
}  // namespace

Screen::Screen() { FillAll(MakeAttribute(kLightGrey, kBlack, false)); }

Cell& Screen::At(int row, int column) {
  // Row 2, column 1 is index (2 - 1) * 80 + 1 - 1 = 80, the first cell after row 1.
  return cells_[static_cast<std::size_t>((ClampRow(row) - 1) * kScreenColumns + ClampColumn(column) - 1)];
}

const Cell& Screen::CellAt(int row, int column) const {
  return cells_[static_cast<std::size_t>((ClampRow(row) - 1) * kScreenColumns + ClampColumn(column) - 1)];
}

// Colour 20 gives foreground 4 with the blink bit set; the background is black for every colour.
Attribute Screen::CurrentAttribute() const { return MakeAttribute(colour_ & 15, 0, colour_ >= 16); }

void Screen::Clear() {
  FillAll(CurrentAttribute());
  SetCursor(1, 1);
  iceColours_ = false;
}

void Screen::SetColour(int colour) { colour_ = colour & 31; }

void Screen::MoveTo(int row, int column) { SetCursor(row, column); }
void Screen::MoveToRow(int row) { SetCursor(row, column_); }
void Screen::MoveToColumn(int column) { SetCursor(row_, column); }

void Screen::SetCursor(int row, int column) {
  row_ = ClampRow(row);
  column_ = ClampColumn(column);
  wrapPending_ = false;
}

void Screen::NextRow() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ == kScreenRows) {
    ScrollUp(CurrentAttribute());
  } else {
    ++row_;
  }
}

void Screen::Print(std::string_view text) {
  const Attribute attribute = CurrentAttribute();
  for (char c : text) {
    if (wrapPending_) NextRow();
    Cell& cell = At(row_, column_);
    cell.glyph = static_cast<std::uint8_t>(c);
    cell.attribute = attribute;
    if (column_ == kScreenColumns) {
      // The cursor stays on column 80 until another character comes, so filling the last cell of
      // row 25 does not scroll by itself.
      wrapPending_ = true;
    } else {
      ++column_;
    }
  }
}

void Screen::LineEnd() { NextRow(); }

void Screen::PrintLine(std::string_view text) {
  Print(text);
  LineEnd();
}

std::string PlainNumber(long long value) {
  std::string digits = std::to_string(value);
  if (value >= 0) digits.insert(digits.begin(), ' ');
  digits.push_back(' ');
  return digits;
}

void Screen::PrintNumber(long long value) { Print(PlainNumber(value)); }

void Screen::PutCell(int row, int column, std::uint8_t glyph, Attribute attribute) {
  Cell& cell = At(row, column);
  cell.glyph = glyph;
  cell.attribute = attribute;
}

void Screen::PutGlyphs(int row, int column, std::string_view glyphs, Attribute attribute) {
  // Tested before clamping, which would turn column 81 into 80 and overwrite the last cell.
  if (column > kScreenColumns) return;
  const int from = ClampColumn(column);
  const std::size_t count = std::min(glyphs.size(), static_cast<std::size_t>(kScreenColumns - from + 1));
  // The cells of a row lie side by side: one pass, not one lookup per cell.
  Cell* const first = &At(row, from);
  for (std::size_t i = 0; i < count; ++i) first[i] = Cell{static_cast<std::uint8_t>(glyphs[i]), attribute};
}

void Screen::ScrollUp(Attribute fill) {
  // The target lies before the source, so this overlapping forward move is well defined. The top
  // row is lost.
  std::move(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  FillRow(kScreenRows, 1, kScreenColumns, fill);
}

void Screen::FillAll(Attribute fill) { cells_.fill(Cell{' ', fill}); }

void Screen::FillRow(int row, int fromColumn, int toColumn, Attribute fill) {
  const int from = ClampColumn(fromColumn);
  const int to = ClampColumn(toColumn);
  if (from > to) return;
  // The cells of a row lie side by side: one fill, not one lookup per cell.
  Cell* const first = &At(row, from);
  // Both ends are included: columns 78 to 200 clamp to 78 to 80, three cells.
  std::fill(first, first + (to - from + 1), Cell{' ', fill});
}

std::string Screen::Row(int row) const {
  std::string text;
  for (int c = 1; c <= kScreenColumns; ++c) text.push_back(static_cast<char>(CellAt(row, c).glyph));
  return WithoutTrailingBlanks(text);
}

std::string Screen::Text() const {
  std::string text;
  for (int r = 1; r <= kScreenRows; ++r) {
    // A blank row still gives an empty line, so 25 rows are joined by 24 separators.
    if (r > 1) text.push_back('\n');
    text += Row(r);
  }
  return text;
}

}  // namespace vyk

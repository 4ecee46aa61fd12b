#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colours.h"

namespace vyk {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

// A DOS text attribute: bits 0-3 foreground, 4-6 background, 7 blink.
using Attribute = std::uint8_t;

constexpr Attribute MakeAttribute(int foreground, int background, bool blink) {
  return static_cast<Attribute>((foreground & 15) | ((background & 7) << 4) | (blink ? 0x80 : 0));
}
constexpr int ForegroundOf(Attribute a) { return a & 15; }
constexpr int BackgroundOf(Attribute a) { return (a >> 4) & 7; }
constexpr bool BlinkOf(Attribute a) { return (a & 0x80) != 0; }
// Colour numbers of the program: 0-15, and 16-31 for the blinking ones.
constexpr int ColourNumberOf(Attribute a) { return ForegroundOf(a) + (BlinkOf(a) ? 16 : 0); }

// " 5 " or "-5 ": a blank or a minus sign, the digits, one blank; how the
// program shows every number.
std::string PlainNumber(long long value);

struct Cell {
  std::uint8_t glyph = ' ';  // a CP437 byte
  Attribute attribute = MakeAttribute(kLightGrey, kBlack, false);
  bool operator==(const Cell&) const = default;
};

// The 80x25 text screen. Rows and columns count from 1.
//
// The program's own operations (Print, PrintLine, ...) use the current colour
// and defer the wrap of a row filled to column 80: the next character goes to
// the next row, while a line end moves down one row only. The console device
// writes through the raw cell operations below with its own rules.
class Screen {
 public:
  Screen();

  // --- the program's screen operations ---
  void Clear();
  void SetColour(int colour);  // 0-15, 16-31 blinking
  int Colour() const { return colour_; }
  void MoveTo(int row, int column);
  void MoveToRow(int row);
  void MoveToColumn(int column);
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});
  void LineEnd();
  // " 5 " or "-5 ": a blank or a minus sign, the digits, one blank.
  void PrintNumber(long long value);
  void HideCursor() { cursorVisible_ = false; }
  void ShowCursor() { cursorVisible_ = true; }
  // The PC speaker's beep; the front end sounds each one when it next shows
  // the screen.
  void Beep() { ++beeps_; }

  // iCE colours, a mode of the whole screen: the picture on it asked that the
  // blink bit be shown as a bright background (colours 8-15 behind the text).
  // The attributes stay as DOS has them; the front end decides how to show
  // them. Clear() gives the program's own screens blink as blink again.
  bool IceColours() const { return iceColours_; }
  void SetIceColours(bool on) { iceColours_ = on; }

  // --- state ---
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  // How many beeps there have been.
  long Beeps() const { return beeps_; }
  const Cell& CellAt(int row, int column) const;
  // The row's 80 bytes without trailing blanks.
  std::string Row(int row) const;
  // All 25 rows, each without trailing blanks, joined by '\n'.
  std::string Text() const;
  int ColourAt(int row, int column) const { return ColourNumberOf(CellAt(row, column).attribute); }
  int BackgroundAt(int row, int column) const { return BackgroundOf(CellAt(row, column).attribute); }
  bool operator==(const Screen&) const = default;

  // --- raw cell operations (the console device and the test rig) ---
  void PutCell(int row, int column, std::uint8_t glyph, Attribute attribute);
  // The glyphs side by side from the column on, in one attribute; those that
  // would lie past the row's end are left out.
  void PutGlyphs(int row, int column, std::string_view glyphs, Attribute attribute);
  // Places the cursor, clamped to the screen; cancels a deferred wrap.
  void SetCursor(int row, int column);
  // Everything moves up one row; the new bottom row is blank in `fill`.
  void ScrollUp(Attribute fill);
  void FillAll(Attribute fill);
  void FillRow(int row, int fromColumn, int toColumn, Attribute fill);
  Attribute CurrentAttribute() const;

 private:
  void NextRow();
  Cell& At(int row, int column);

  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
  int colour_ = 7;
  bool cursorVisible_ = true;
  bool iceColours_ = false;
  long beeps_ = 0;
};

}  // namespace vyk

/*
 * Draws a whole Screen into a curses window, one row per call, and detects whether the locale can
 * carry Unicode glyphs. Each cell's attribute goes through the colour pairs and its CP437 byte
 * through a glyph conversion, giving wide cells or plain chtype cells depending on the flag set at
 * construction. Paint only fills the window; the result appears after a curses refresh.
 */
#include "console/terminal/frame_painter.h"

#include <langinfo.h>

#include <cstring>

#include "console/cp437.h"

namespace vyk {

FramePainter::FramePainter(bool unicodeGlyphs) : unicodeGlyphs_(unicodeGlyphs) {}

void FramePainter::Paint(WINDOW* window, const Screen& screen) {
  // Has to precede the cell loops, because AttributesOf reads this setting when it interprets the
  // blink bit.
  pairs_.SetIceColours(screen.IceColours());
  // Whole rows at a time: the row calls neither wrap nor scroll, so the
  // bottom right cell is as safe to write as any other.
  for (int row = 1; row <= kScreenRows; ++row) {
    if (unicodeGlyphs_) {
      cchar_t cells[kScreenColumns];
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen.CellAt(row, column);
        short pair = 0;
        const attr_t attributes = pairs_.AttributesOf(cell.attribute, pair);
        const wchar_t glyph[2] = {static_cast<wchar_t>(UnicodeOfCp437(cell.glyph)), L'\0'};
        setcchar(&cells[column - 1], glyph, attributes, pair, nullptr);
      }
      mvwadd_wchnstr(window, row - 1, 0, cells, kScreenColumns);
    } else {
      chtype cells[kScreenColumns + 1];
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen.CellAt(row, column);
        short pair = 0;
        const attr_t attributes = pairs_.AttributesOf(cell.attribute, pair);
        cells[column - 1] = static_cast<chtype>(static_cast<unsigned char>(AsciiOfCp437(cell.glyph))) |
                            attributes | static_cast<chtype>(COLOR_PAIR(pair));
      }
      // A zero chtype terminates the string, hence the extra element in this array.
      cells[kScreenColumns] = 0;
      mvwaddchnstr(window, row - 1, 0, cells, kScreenColumns);
    }
  }
}

bool LocaleIsUtf8() {
  // Reflects the locale chosen with setlocale, so that call has to come first.
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace vyk

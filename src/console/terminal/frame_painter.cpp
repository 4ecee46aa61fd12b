#include "console/terminal/frame_painter.h"

#include <langinfo.h>

#include <cstring>

namespace vyk {

FramePainter::FramePainter(bool unicodeGlyphs) : unicodeGlyphs_(unicodeGlyphs), sent_(unicodeGlyphs) {}

void FramePainter::Paint(WINDOW* window, const Screen& screen) {
  pairs_.SetIceColours(screen.IceColours());
  sent_.Update(screen);
  for (int row = 1; row <= kScreenRows; ++row) PaintRow(window, row);
}

void FramePainter::PaintRow(WINDOW* window, int row) {
  // Whole rows at a time: the row calls neither wrap nor scroll, so the
  // bottom right cell is as safe to write as any other.
  const VisibleCell* cells = &sent_.At(row, 1);
  if (unicodeGlyphs_) {
    cchar_t line[kScreenColumns];
    for (int column = 0; column < kScreenColumns; ++column) {
      short pair = 0;
      const attr_t attributes = pairs_.AttributesOf(cells[column].attribute, pair);
      const wchar_t glyph[2] = {static_cast<wchar_t>(cells[column].glyph), L'\0'};
      setcchar(&line[column], glyph, attributes, pair, nullptr);
    }
    mvwadd_wchnstr(window, row - 1, 0, line, kScreenColumns);
  } else {
    chtype line[kScreenColumns + 1];
    for (int column = 0; column < kScreenColumns; ++column) {
      short pair = 0;
      const attr_t attributes = pairs_.AttributesOf(cells[column].attribute, pair);
      line[column] = static_cast<chtype>(cells[column].glyph) | attributes | static_cast<chtype>(COLOR_PAIR(pair));
    }
    line[kScreenColumns] = 0;
    mvwaddchnstr(window, row - 1, 0, line, kScreenColumns);
  }
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace vyk

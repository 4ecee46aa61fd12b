/*
 * Works out how a Screen cell should look on a terminal and compares that with what was seen
 * there. ExpectedLook splits the cell's attribute and maps its colours through AnsiOfDos;
 * LooksAlike compares two looks, and Describe spells one as UTF-8 for a message.
 */
#include "support/screen_cell_look.h"

#include "console/cp437.h"

namespace vyk::test {

namespace {

// DOS and ANSI colours swap the bits for red and blue: DOS 1 (blue) becomes 4, and 4 (red) becomes
// 1. The mask drops brightness, so 12 gives 1 as well; callers add it back in their own way.
int AnsiOfDos(int colour) {
  static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[colour & 7];
}

}  // namespace

CellLook ExpectedLook(const Cell& cell, Colours colours, bool iceColours) {
  const int foreground = ForegroundOf(cell.attribute);
  const int background = BackgroundOf(cell.attribute);
  const bool blink = BlinkOf(cell.attribute);
  const char32_t character = UnicodeOfCp437(cell.glyph);
  switch (colours) {
    case Colours::kNone:
      return {character, 7, 0, false, blink};
    case Colours::kEight:
      return {character, AnsiOfDos(foreground), AnsiOfDos(background), foreground >= 8, blink};
    case Colours::kSixteen:
      // With ice colours the blink bit means a bright background instead: background 4 becomes 1 +
      // 8 = 9, and nothing blinks.
      if (iceColours && blink) return {character, AnsiOfDos(foreground) + (foreground & 8), AnsiOfDos(background) + 8,
                                       false, false};
      return {character, AnsiOfDos(foreground) + (foreground & 8), AnsiOfDos(background), false, blink};
  }
  return {};
}

bool IsBlank(char32_t character) { return character == 0 || character == U' ' || character == U'\u00A0'; }

bool LooksAlike(const CellLook& seen, const CellLook& wanted) {
  if (IsBlank(seen.character) && IsBlank(wanted.character)) {
    return seen.background == wanted.background && seen.blink == wanted.blink;
  }
  return seen.character == wanted.character && seen.foreground == wanted.foreground &&
         seen.background == wanted.background && seen.bold == wanted.bold && seen.blink == wanted.blink;
}

std::string Describe(const CellLook& look) {
  std::string text = "'";
  const char32_t c = look.character;
  if (c == 0) {
    text += "nothing";
  } else if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))};
  }
  text += "' colour " + std::to_string(look.foreground) + " on " + std::to_string(look.background);
  if (look.bold) text += " bold";
  if (look.blink) text += " blink";
  return text;
}

}  // namespace vyk::test

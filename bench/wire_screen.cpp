/*
 * Plays terminal output onto a grid of cells and compares the result with a wanted frame. Apply
 * splits the bytes into control sequences, control characters and UTF-8 glyphs; Sequence moves the
 * cursor, erases or changes the pen, and PutGlyph stamps the pen's look on the cell under the
 * cursor. Cells, pen and cursor last from one Apply to the next, so updates must be applied in the
 * order they were encoded.
 */
#include "bench/wire_screen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vyk::bench {

namespace {

bool IsBlank(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

// Starts with one zero, so callers can always read a first number: an empty text gives {0}, "1;31"
// gives {1, 31} and "5;" gives {5, 0}.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

}  // namespace

void WireScreen::PutGlyph(char32_t glyph) {
  // A glyph in column 80 leaves the cursor there, and the wrap waits for the next glyph. That way
  // the last column can be filled without moving to another row.
  if (pendingWrap_) {
    pendingWrap_ = false;
    column_ = 1;
    row_ = std::min(row_ + 1, kScreenRows);
  }
  VisibleLook cell = pen_;
  cell.glyph = glyph;
  cells_.Set(row_, column_, cell);
  if (column_ == kScreenColumns) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

void WireScreen::Sequence(std::string_view parameters, char final) {
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  if (privateMode) return;  // cursor and screen modes change no cell
  const std::vector<int> n = Numbers(parameters);
  // A missing or zero count means one, so "C" alone moves as far as "1C".
  const int count = std::max(n[0], 1);
  pendingWrap_ = false;
  switch (final) {
    case 'H':
      row_ = std::clamp(std::max(n[0], 1), 1, kScreenRows);
      column_ = std::clamp(n.size() > 1 ? std::max(n[1], 1) : 1, 1, kScreenColumns);
      break;
    case 'A': row_ = std::max(row_ - count, 1); break;
    case 'B': row_ = std::min(row_ + count, kScreenRows); break;
    case 'C': column_ = std::min(column_ + count, kScreenColumns); break;
    case 'D': column_ = std::max(column_ - count, 1); break;
    case 'G': column_ = std::clamp(count, 1, kScreenColumns); break;
    case 'K':
      // Erased cells take the pen's colours but not its bold or blink.
      for (int c = column_; c <= kScreenColumns; ++c) cells_.Set(row_, c, {U' ', pen_.foreground, pen_.background, false, false});
      break;
    case 'J':
      for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) cells_.Set(r, c, {U' ', pen_.foreground, pen_.background, false, false});
      }
      break;
    case 'm':
      // The numbers act in order on the same pen: "0;1;97;44" resets it, then sets bold,
      // foreground 15 (97 - 90 + 8) and background 4.
      for (int p : n) {
        if (p == 0) pen_ = {U' ', 7, 0, false, false};
        else if (p == 1) pen_.bold = true;
        else if (p == 22) pen_.bold = false;
        else if (p == 5) pen_.blink = true;
        else if (p == 25) pen_.blink = false;
        else if (p >= 30 && p <= 37) pen_.foreground = static_cast<std::int8_t>(p - 30);
        else if (p >= 90 && p <= 97) pen_.foreground = static_cast<std::int8_t>(p - 90 + 8);
        else if (p >= 40 && p <= 47) pen_.background = static_cast<std::int8_t>(p - 40);
        else if (p >= 100 && p <= 107) pen_.background = static_cast<std::int8_t>(p - 100 + 8);
      }
      break;
    default:
      break;
  }
}

void WireScreen::Apply(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
      // A sequence cut off at the end is dropped, not kept for the next call, so each call needs
      // whole sequences.
      if (end == bytes.size()) return;
      Sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    } else if (byte == '\r') {
      column_ = 1, pendingWrap_ = false, ++i;
    } else if (byte == '\n') {
      row_ = std::min(row_ + 1, kScreenRows), pendingWrap_ = false, ++i;
    } else if (byte == '\b') {
      column_ = std::max(column_ - 1, 1), pendingWrap_ = false, ++i;
    } else {
      // One UTF-8 glyph.
      const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      // The mask strips the length bits from the lead byte, and each following byte adds six bits.
      // For E2 96 88 the length is 3 and the mask 0x0F, which leaves 2, then 0x96, then 0x2588.
      char32_t glyph = length == 1 ? byte : byte & (0xFF >> (length + 1));
      for (int k = 1; k < length && i + static_cast<std::size_t>(k) < bytes.size(); ++k) {
        glyph = (glyph << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
      }
      PutGlyph(glyph);
      i += static_cast<std::size_t>(length);
    }
  }
}

std::string WireScreen::DifferenceFrom(const VisibleFrame& frame) const {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      const VisibleLook& shown = cells_.At(r, c);
      const VisibleLook& wanted = frame.At(r, c);
      // Two blanks differ only by background or blink, as their foreground and boldness cannot be
      // seen.
      const bool alike = IsBlank(shown.glyph) && IsBlank(wanted.glyph)
                             ? shown.background == wanted.background && shown.blink == wanted.blink
                             : shown == wanted;
      if (!alike) return std::to_string(r) + "," + std::to_string(c);
    }
  }
  // A hidden cursor may stand anywhere. A visible one with a wrap pending counts as wrong even in
  // the right cell, since the next glyph would not land there.
  if (frame.cursorVisible && (row_ != frame.cursorRow || column_ != frame.cursorColumn || pendingWrap_)) {
    return "the cursor";
  }
  return {};
}

}  // namespace vyk::bench

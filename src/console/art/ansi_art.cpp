/*
 * Builds a screen as one growing string of text and escape sequences. The calls append to bytes_
 * and return the object, so they can be chained, and their order is the order in which the
 * terminal acts on them. Text and Repeat write at the current cursor in the current colour, so At
 * and Colour have to come before them.
 */
#include "console/art/ansi_art.h"

#include <algorithm>
#include <string>

#include "console/colours.h"

namespace vyk {

namespace {

constexpr char kEscape = 27;

constexpr char kDoubleTopLeft = static_cast<char>(0xC9);
constexpr char kDoubleTopRight = static_cast<char>(0xBB);
constexpr char kDoubleBottomLeft = static_cast<char>(0xC8);
constexpr char kDoubleBottomRight = static_cast<char>(0xBC);
constexpr char kDoubleHorizontal = static_cast<char>(0xCD);
constexpr char kDoubleVertical = static_cast<char>(0xBA);

// The columns are 37 apart and a key takes at most 36 characters when it passes FitsKeyColumn,
// which leaves a blank between the two.
constexpr int kKeyColumns[] = {5, 42};

}  // namespace

AnsiArt& AnsiArt::Clear() {
  bytes_ += kEscape;
  bytes_ += "[0m";
  bytes_ += kEscape;
  bytes_ += "[2J";
  return *this;
}

// Rows and columns count from 1, as in the ANSI cursor sequence.
AnsiArt& AnsiArt::At(int row, int column) {
  bytes_ += kEscape;
  bytes_ += "[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  return *this;
}

AnsiArt& AnsiArt::Colour(int colour) {
  bytes_ += kEscape;
  // The leading 0 resets the attributes, so the bold that makes colours 8 to 15 bright does not
  // carry over into a dark one.
  bytes_ += colour >= 8 ? "[0;1;3" : "[0;3";
  bytes_ += std::to_string(AnsiColourOfDos(colour)) + "m";
  return *this;
}

AnsiArt& AnsiArt::Text(std::string_view text) {
  bytes_ += text;
  return *this;
}

AnsiArt& AnsiArt::Repeat(char glyph, int count) {
  if (count > 0) bytes_.append(static_cast<std::size_t>(count), glyph);
  return *this;
}

AnsiArt& AnsiArt::Frame(int top, int left, int bottom, int right, int colour) {
  // The corners are not counted: from column 2 to 79 there are 76 glyphs between them.
  const int inside = right - left - 1;
  Colour(colour);
  At(top, left).Text(std::string(1, kDoubleTopLeft)).Repeat(kDoubleHorizontal, inside).Text(std::string(1, kDoubleTopRight));
  for (int row = top + 1; row < bottom; ++row) {
    At(row, left).Text(std::string(1, kDoubleVertical));
    At(row, right).Text(std::string(1, kDoubleVertical));
  }
  At(bottom, left).Text(std::string(1, kDoubleBottomLeft)).Repeat(kDoubleHorizontal, inside).Text(std::string(1, kDoubleBottomRight));
  return *this;
}

AnsiArt& AnsiArt::Centred(int row, int left, int right, std::string_view text) {
  const int width = right - left + 1;
  // An odd blank goes to the right: 3 characters in columns 1 to 10 start at column 4, with 3
  // blanks before and 4 behind.
  const int start = left + (width - static_cast<int>(text.size())) / 2;
  return At(row, start).Text(text);
}

AnsiArt& AnsiArt::TitleBox(int column, std::string_view subtitle) {
  Frame(1, 2, 3, 79, 9);
  Colour(14).At(2, column).Text("VYK");
  return Colour(7).Text(subtitle);
}

AnsiArt& AnsiArt::KeyAndAction(int row, int column, std::string_view key, std::string_view action) {
  At(row, column).Colour(2).Text("(").Colour(13).Text(key).Colour(2).Text(") ");
  return Colour(11).Text(action);
}

AnsiArt& AnsiArt::KeyColumns(int firstRow, int rowStep, std::span<const ArtKey> keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const ArtKey& key = keys[i];
    // Keys fill a row from left to right: with firstRow 5 and rowStep 2, the fifth key (i = 4)
    // lands on row 9 in the left column.
    const int row = firstRow + static_cast<int>(i / 2) * rowStep;
    std::string action(key.action);
    // The max only ever pads, so an action longer than the width is not cut.
    if (!key.file.empty()) action.resize(std::max(action.size(), kActionWidthBeforeFile), ' ');
    KeyAndAction(row, kKeyColumns[i % 2], key.key, action);
    if (!key.file.empty()) Colour(kDarkGrey).Text(key.file);
  }
  return *this;
}

}  // namespace vyk

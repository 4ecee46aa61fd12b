#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vyk {

// A key as a key screen lists it: "(K) action", and the file it edits in
// dark grey behind.
struct ArtKey {
  std::string_view key;
  std::string_view action;
  std::string_view file{};
};

// KeyColumns lays its keys out in two columns of this many characters; an
// action is filled to kActionWidthBeforeFile before its file.
inline constexpr std::size_t kKeyColumnWidth = 36;
inline constexpr std::size_t kActionWidthBeforeFile = 18;

// True when "(key) action  file" fits its column, with a blank between the
// action and the file.
constexpr bool FitsKeyColumn(const ArtKey& key) {
  const std::size_t action = key.file.empty() ? key.action.size() : kActionWidthBeforeFile;
  if (!key.file.empty() && key.action.size() >= kActionWidthBeforeFile) return false;
  return 1 + key.key.size() + 2 + action + key.file.size() <= kKeyColumnWidth;
}

// Builds a DOS ANSI screen: CP437 text placed with cursor moves and coloured
// with SGR sequences, as an ANSI art editor would save it. VYK's own screens
// and the practice game's are drawn with it, in one style.
class AnsiArt {
 public:
  // Resets the colours and clears the screen.
  AnsiArt& Clear();
  AnsiArt& At(int row, int column);
  // A DOS colour 0-15 on black.
  AnsiArt& Colour(int colour);
  // CP437 bytes at the cursor.
  AnsiArt& Text(std::string_view text);
  AnsiArt& Repeat(char glyph, int count);
  // A double-lined frame from corner to corner.
  AnsiArt& Frame(int top, int left, int bottom, int right, int colour);
  // `text` centred between columns `left` and `right` on `row`.
  AnsiArt& Centred(int row, int left, int right, std::string_view text);
  // The framed title row of the sample's screens: "VYK" and what follows it,
  // from `column` on.
  AnsiArt& TitleBox(int column, std::string_view subtitle);
  // "(K) " of a key and then its action, as the sample's screens list keys.
  AnsiArt& KeyAndAction(int row, int column, std::string_view key, std::string_view action);
  // Keys two to a row, at columns 5 and 42, from `firstRow` on every
  // `rowStep` rows; an action with a file is padded so the files line up.
  AnsiArt& KeyColumns(int firstRow, int rowStep, std::span<const ArtKey> keys);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace vyk

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vyk {

// The glyph of a CP437 byte as a Unicode code point, as the PC showed it:
// 0x01-0x1F and 0x7F are picture characters, not controls. 0x00 is a blank.
char32_t UnicodeOfCp437(std::uint8_t byte);

// A printable ASCII character close to the glyph of a CP437 byte, for
// terminals that cannot show Unicode: box drawing becomes + - | =, shades and
// blocks #, accented letters their base letter.
char AsciiOfCp437(std::uint8_t byte);

// The CP437 byte whose glyph is `codePoint`, or nothing when CP437 has no
// such glyph. Printable ASCII maps to itself; U+0000 has no byte (0x00 and
// 0x20 both show as a blank, and the blank is 0x20).
std::optional<std::uint8_t> Cp437OfUnicode(char32_t codePoint);

// Appends the code point (below U+10000, as every CP437 glyph is) in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace vyk

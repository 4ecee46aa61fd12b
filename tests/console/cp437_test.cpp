/*
 * Checks the tables between code page 437 bytes, Unicode glyphs and an ASCII fallback. The loops
 * cover the byte range for round trips, printable fallbacks and cell width, while a list of known
 * glyphs pins down actual values, which a consistently wrong table could otherwise slip past.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace vyk {
namespace {

TEST(Cp437, EveryByteButNulComesBackFromItsGlyph) {
  // The counter is an int because a std::uint8_t would wrap to 0 and never reach 256. NUL is left
  // out since it shares its blank with 0x20.
  for (int byte = 1; byte < 256; ++byte) {
    const auto back = Cp437OfUnicode(UnicodeOfCp437(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << "byte " << byte;
    EXPECT_EQ(*back, byte) << "byte " << byte;
  }
  // NUL shows as a blank, and a blank is typed as 0x20.
  EXPECT_EQ(UnicodeOfCp437(0x00), U' ');
  EXPECT_EQ(Cp437OfUnicode(U' '), 0x20);
}

TEST(Cp437, KnownGlyphsAndTheirAscii) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
    char ascii;
  };
  const Case cases[] = {
      {0x01, U'☺', 'o'}, {0x07, U'•', '.'}, {0x0D, U'♪', 'd'}, {0x1A, U'→', '>'}, {0x1B, U'←', '<'},
      {0x1F, U'▼', 'v'}, {'A', U'A', 'A'},  {'~', U'~', '~'},  {0x7F, U'⌂', '^'}, {0x80, U'Ç', 'C'},
      {0x82, U'é', 'e'}, {0x9E, U'₧', 'P'}, {0xB0, U'░', ':'}, {0xB2, U'▓', '#'}, {0xB3, U'│', '|'},
      {0xBA, U'║', '|'}, {0xC4, U'─', '-'}, {0xC5, U'┼', '+'}, {0xC9, U'╔', '+'}, {0xCD, U'═', '='},
      {0xDB, U'█', '#'}, {0xDF, U'▀', '#'}, {0xE1, U'ß', 'B'}, {0xE6, U'µ', 'u'}, {0xF8, U'°', 'o'},
      {0xFE, U'■', '#'}, {0xFF, U'\u00A0', ' '},
  };
  for (const Case& c : cases) {
    // Braces widen the byte to int; streamed as it is, it would print as a character.
    EXPECT_EQ(UnicodeOfCp437(c.byte), c.glyph) << "byte " << int{c.byte};
    EXPECT_EQ(AsciiOfCp437(c.byte), c.ascii) << "byte " << int{c.byte};
  }
}

TEST(Cp437, TheFallbackIsPrintableAsciiForEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const char ascii = AsciiOfCp437(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(ascii >= 0x20 && ascii <= 0x7E) << "byte " << byte;
    if (byte >= 0x20 && byte <= 0x7E) {
      EXPECT_EQ(ascii, byte);
    }
  }
}

TEST(Cp437, CharactersWithoutAGlyphHaveNoByte) {
  // The lookup goes by glyph, not by number: byte 0x1B shows an arrow, so U+001B itself has no
  // byte.
  for (char32_t codePoint : {U'\0', U'\x1b', U'\x7f', U'\u0085', U'€', U'ő', U'中', U'\U0001F600'}) {
    EXPECT_FALSE(Cp437OfUnicode(codePoint).has_value()) << "U+" << std::hex << static_cast<unsigned>(codePoint);
  }
}

// A glyph two cells wide, or of no width, would shift the rest of its row.
TEST(Cp437, EveryGlyphTakesOneCellInAUtf8Locale) {
  // Copied into a string because a later setlocale call may overwrite the returned text.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int byte = 0; byte < 256; ++byte) {
    // wcwidth depends on LC_CTYPE and gives -1 for a character that is not printable in the
    // current locale.
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(UnicodeOfCp437(static_cast<std::uint8_t>(byte)))), 1) << "byte " << byte;
  }
  // The locale belongs to the whole process, so later tests would inherit it.
  std::setlocale(LC_CTYPE, previous.c_str());
}

}  // namespace
}  // namespace vyk

/*
 * Converts text between CP437 bytes and UTF-8, and builds the regular expression that describes
 * the convertible texts. Cp437OfUtf8 takes code points one by one from NextCodePoint and looks
 * each up; the pattern is built from the same lookup, so a change there reaches both. Zero is
 * treated apart in both directions and in the pattern, because it stands for itself and not for a
 * glyph.
 */
#include "editing/cp437_utf8.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "console/cp437.h"

namespace vyk {

namespace {

// The next code point of `text` from `at`, which it moves on; nothing when
// the bytes there are no well-formed UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t count = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    count = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // The last continuation byte is at index at + count and must lie inside the text, so a sequence
  // cut off at the end fails here before anything is read past it.
  if (at + count >= text.size()) return std::nullopt;
  for (std::size_t i = 1; i <= count; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    c = (c << 6) | (next & 0x3F);
  }
  // The shortest form only, so that one character has one spelling.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Indexed by the number of continuation bytes: C0 80 decodes to 0, which is below 0x80, and is
  // refused.
  if (c < kSmallest[count]) return std::nullopt;
  at += count + 1;
  return c;
}

}  // namespace

std::string Utf8OfCp437(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto b = static_cast<std::uint8_t>(byte);
    AppendUtf8(out, b == 0 ? U'\0' : UnicodeOfCp437(b));
  }
  return out;
}

std::optional<std::string> Cp437OfUtf8(std::string_view utf8, std::string& error) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> c = NextCodePoint(utf8, at);
    if (!c) {
      error = "not valid UTF-8 at byte " + std::to_string(start + 1);
      return std::nullopt;
    }
    if (*c == 0) {
      bytes += '\0';
      continue;
    }
    const std::optional<std::uint8_t> byte = Cp437OfUnicode(*c);
    if (!byte) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
      error = std::string("the character ") + code + " has no place in the game's character set (CP437)";
      return std::nullopt;
    }
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

std::string Cp437TextPattern() {
  // Every glyph lies below U+10000; runs of code points become ranges.
  std::vector<char32_t> taken;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c == 0 || Cp437OfUnicode(c)) taken.push_back(c);
  }
  // Every character is escaped, so that "]", "-" or "^" has no special meaning inside the
  // brackets.
  const auto escaped = [](char32_t c) {
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
    return std::string(code);
  };
  std::string pattern = "^[";
  for (std::size_t i = 0; i < taken.size();) {
    std::size_t last = i;
    while (last + 1 < taken.size() && taken[last + 1] == taken[last] + 1) ++last;
    pattern += escaped(taken[i]);
    if (last > i) pattern += "-" + escaped(taken[last]);
    i = last + 1;
  }
  // Not "$": Python's also matches before a final line feed.
  return pattern + "]*(?![\\s\\S])";
}

}  // namespace vyk

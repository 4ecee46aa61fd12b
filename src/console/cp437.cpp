/*
 * Converts CP437 bytes to Unicode or to similar ASCII characters, finds the byte for a code point,
 * and writes code points as UTF-8. Bytes 0x20 to 0x7E are the same in ASCII and need no table;
 * 0x7F is handled by hand and the rest are looked up. The table for the way back is built at
 * compile time from the same glyph tables, so a changed glyph changes both directions together.
 */
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vyk {

namespace {

// The glyphs of 0x00-0x1F; 0x00 shows as a blank.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// The glyphs of 0x80-0xFF.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Close ASCII for 0x00-0x1F, 0x7F and 0x80-0xFF (each string one character a byte).
constexpr char kLowAscii[] = " oO****.#o#mfdd*><|!PS-|^v><L-^v";
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--//!<>"   // A0
    ":%#|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "aBGpSsutFOOd8fen"   // E0
    "=+><()/~o..vn2# ";  // F0
// Both sizes include the closing null, 32 + 1 and 128 + 1. One character too few or too many would
// shift the answers for the bytes after it, so the build stops instead.
static_assert(sizeof(kLowAscii) == 33 && sizeof(kHighAscii) == 129);

struct ReverseEntry {
  char32_t codePoint;
  std::uint8_t byte;
};

// Every non-ASCII glyph with its byte, sorted by code point for the lookup of
// typed characters.
constexpr std::array<ReverseEntry, 31 + 1 + 128> BuildReverseTable() {
  std::array<ReverseEntry, 31 + 1 + 128> table{};
  std::size_t n = 0;
  // Starts at 1 because 0x00 shows as a blank, and a space must come back as 0x20. That leaves 31
  // low glyphs, 0x7F and 128 high ones, 160 entries, which fill the table exactly.
  for (int b = 1; b < 32; ++b) table[n++] = {kLowGlyphs[b], static_cast<std::uint8_t>(b)};
  table[n++] = {0x2302, 0x7F};
  for (int b = 0; b < 128; ++b) table[n++] = {kHighGlyphs[b], static_cast<std::uint8_t>(0x80 + b)};
  // The glyph tables are in byte order, but the binary search in Cp437OfUnicode needs ascending
  // code points.
  std::sort(table.begin(), table.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.codePoint < b.codePoint; });
  return table;
}

constexpr auto kReverseTable = BuildReverseTable();

}  // namespace

char32_t UnicodeOfCp437(std::uint8_t byte) {
  if (byte < 0x20) return kLowGlyphs[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  // 0xC9 reads entry 73, U+2554, the double top left corner.
  return kHighGlyphs[byte - 0x80];
}

char AsciiOfCp437(std::uint8_t byte) {
  if (byte < 0x20) return kLowAscii[byte];
  if (byte == 0x7F) return '^';
  if (byte < 0x80) return static_cast<char>(byte);
  return kHighAscii[byte - 0x80];
}

std::optional<std::uint8_t> Cp437OfUnicode(char32_t codePoint) {
  // Printable ASCII stands for itself and is not in the table. Control characters and 0x7F go on
  // to the search and find nothing there; the byte 0x7F is reached through its glyph, U+2302.
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<std::uint8_t>(codePoint);
  const auto* found = std::lower_bound(
      kReverseTable.begin(), kReverseTable.end(), codePoint,
      [](const ReverseEntry& entry, char32_t wanted) { return entry.codePoint < wanted; });
  // lower_bound stops at the first entry not below the code point, which may be a larger neighbour
  // or the end. The end is tested first because it must not be read.
  if (found == kReverseTable.end() || found->codePoint != codePoint) return std::nullopt;
  return found->byte;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    // Two bytes carry 5 + 6 bits: U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // Three bytes carry 4 + 6 + 6 bits, enough up to U+FFFF, and the glyph tables stay below that.
    // U+2554 becomes E2 95 94.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace vyk

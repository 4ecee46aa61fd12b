#pragma once

#include <array>

namespace vyk {

// The program's colour numbers, as the DOS text attribute has them.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// DOS numbers the eight base colours blue first (1 blue, 4 red), ANSI red
// first (1 red, 4 blue). Swapping blue with red and cyan with brown turns one
// order into the other, so the one table serves both ways.
inline constexpr std::array<int, 8> kDosAnsiColourSwap = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int AnsiColourOfDos(int dosColour) { return kDosAnsiColourSwap[static_cast<std::size_t>(dosColour & 7)]; }
constexpr int DosColourOfAnsi(int ansiColour) { return kDosAnsiColourSwap[static_cast<std::size_t>(ansiColour & 7)]; }

}  // namespace vyk

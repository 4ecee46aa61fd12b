#pragma once

#include <array>
#include <cstdint>

namespace vyk {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The 16 colours of the VGA text screen in DOS order (0 black, 1 blue, ...,
// 15 white), as its palette registers hold them: 6-bit levels 0, 21, 42, 63
// times four, the values that art editors write.
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0, 0, 0},     {0, 0, 168},    {0, 168, 0},    {0, 168, 168},
    {168, 0, 0},   {168, 0, 168},  {168, 84, 0},   {168, 168, 168},
    {84, 84, 84},  {84, 84, 252},  {84, 252, 84},  {84, 252, 252},
    {252, 84, 84}, {252, 84, 252}, {252, 252, 84}, {252, 252, 252},
}};

// The DOS colour among the first `colours` (8 or 16) of the palette nearest
// to `colour` (by distance in RGB); of two equally near, the lower number.
int NearestPaletteColour(Rgb colour, int colours);

}  // namespace vyk

/*
 * Finds the nearest palette colour by squared distance, which ranks colours as the true distance
 * would, without a square root.
 */
#include "console/art/vga_palette.h"

#include <algorithm>

namespace vyk {

namespace {

int DistanceSquared(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

int NearestPaletteColour(Rgb colour, int colours) {
  const int count = std::clamp(colours, 1, static_cast<int>(kVgaPalette.size()));
  int nearest = 0;
  for (int candidate = 1; candidate < count; ++candidate) {
    // Strictly less, so a tie keeps the lower number: grey 126 lies 42 a channel from both 7 and 8
    // and gives 7.
    if (DistanceSquared(colour, kVgaPalette[static_cast<std::size_t>(candidate)]) <
        DistanceSquared(colour, kVgaPalette[static_cast<std::size_t>(nearest)])) {
      nearest = candidate;
    }
  }
  return nearest;
}

}  // namespace vyk

/*
 * Builds the three texts of the area builder's practice set: an area data file, new lines for one
 * of its areas, and a screen that tells the user which keys to try with them. The two files pass
 * through CrLfLines, so each of their lines ends in CR LF, the last one too. The functions return
 * bytes and touch no disk.
 */
#include "sample_game/sample_areas.h"

#include <initializer_list>

#include "areas/area_builder.h"
#include "areas/area_list.h"
#include "areas/builder_screen.h"

namespace vyk::sample {

namespace {

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::string SampleAreaFile() {
  // The order of the areas counts: from 1, the Inn is the third header, the number
  // kSampleReplacedArea holds. An area inserted above it would shift that number.
  return CrLfLines({
      "Places of the practice game. Lines above the first area belong to none.",
      "@#Town Gate",
      "`7The `%town gate`7 stands open. Guards lean on their spears.",
      "`8A cold wind comes down from the hills.",
      "@#Forest",
      "`2Tall trees close over the path.",
      "`2Somewhere ahead, water runs.",
      "@#Inn",
      "`6The `$Sleeping Dragon`6 is warm and loud.",
      "`6The innkeeper nods at you.",
      "@#Temple",
      "`9Candles burn before an old stone altar.",
      "@#Market",
      "`3Stalls of cloth, spice and iron crowd the square.",
      "@#Dragon's Lair",
      "`@Bones crunch under your feet. `4Something breathes in the dark.",
      "@#",
  });
}

std::string SampleReplacementFile() {
  return CrLfLines({
      "`6The `$Sleeping Dragon`6 has a new landlord: `%Mirelle`6.",
      "`6Fresh rushes on the floor, a fire in the hearth.",
      "`8A bard tunes a lute in the corner.",
  });
}

std::string SampleBuilderScreen() {
  AnsiArt art = BuilderScreenArt();
  art.Colour(7).At(9, 5).Text("Try: L ").Colour(15).Text(kSampleAreaFileName).Colour(7).Text(", I ");
  art.Colour(15).Text(kSampleReplacementFileName).Colour(7).Text(" for area " + std::to_string(kSampleReplacedArea));
  art.Text(", V " + std::to_string(kSampleReplacedArea) + ", S ").Colour(15).Text("REBUILT.TXT");
  // Leaves the cursor in the first column, two rows below the last list row.
  art.Colour(7).At(kLastListRow + 2, 1);
  return art.Bytes();
}

}  // namespace vyk::sample

/*
 * Draws VYK's own menu screen as a string of screen bytes, with its keys taken from the menu
 * table, so that a new row there appears here without a change.
 */
#include "application/menu_screen.h"

#include <vector>

#include "application/menu_keys.h"
#include "console/art/ansi_art.h"
#include "console/colours.h"

namespace vyk {

namespace {

constexpr char kLightShade = static_cast<char>(0xB0);
constexpr int kFirstKeyRow = 6;
constexpr int kKeyRowStep = 2;
constexpr int kFrameBottom = 21;
// 16 keys in two columns make 8 rows, the last at 6 + 7 * 2 = 20, just above the frame's bottom at
// 21.
static_assert(kFirstKeyRow + static_cast<int>(kMostMenuKeys / 2 - 1) * kKeyRowStep < kFrameBottom,
              "the last row of keys is inside the frame");

}  // namespace

std::string MenuScreenArt(std::string_view footer) {
  AnsiArt art;
  art.Clear();
  art.TitleBox(25, " - the editor for VORN 3.26a");
  art.Frame(4, 2, kFrameBottom, 79, kBlue);
  std::vector<ArtKey> keys;
  for (const MenuKey& entry : MenuKeyTable()) keys.push_back({entry.Name(), entry.what, entry.file});
  art.KeyColumns(kFirstKeyRow, kKeyRowStep, keys);
  // 76 characters from column 3 end at column 78, one column inside the frame's sides.
  art.Colour(kDarkGrey).At(22, 3).Repeat(kLightShade, 76);
  art.Colour(kLightGrey).Centred(23, 1, 80, footer);
  art.Colour(kDarkGrey).At(24, 3).Repeat(kLightShade, 76);
  art.Colour(kLightGrey).At(23, 1);
  return art.Bytes();
}

std::string OwnMenuScreen() {
  return MenuScreenArt("Press a key of the menu. A VYK.ANS of your own takes the place of this screen.");
}

}  // namespace vyk

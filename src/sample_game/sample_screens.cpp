/*
 * Draws the menu screen and the title pictures of the practice set-up as ANSI art. The pictures
 * share one layout and differ only in the file name, title and subtitle of their table row, so a
 * new one needs no more than a row.
 */
#include "sample_game/sample_screens.h"

#include <array>

#include "application/menu_screen.h"
#include "console/art/ansi_art.h"

namespace vyk::sample {

namespace {

// The medium shade block in code page 437. The cast is needed because 0xB1 is beyond the range of
// a signed char.
constexpr char kMediumShade = static_cast<char>(0xB1);

constexpr std::array<SamplePicture, 7> kPictures = {{
    {"PLAYER.ANS", "PLAYER ACCOUNTS", "List, add, empty and edit the accounts of PLAYER.DAT"},
    {"MONSTER.ANS", "MONSTERS", "The 131 monsters of VENEMY.DAT, level by level"},
    {"CHAT.ANS", "CHAT TEXTS", "What the game shows when the sysop breaks in to chat"},
    {"DRAGON.ANS", "THE DRAGON", "The dragon's texts, strength and hit points"},
    {"REZEVO.ANS", "SECRET CODES", "The riddle-teller's codes and what they do"},
    {"DISEASE.ANS", "DISEASES", "The diseases and the healers' texts"},
    {"LOOKS.ANS", "LOOKS", "The 101 texts that describe how a player looks"},
}};

}  // namespace

std::string SampleMenuScreen() { return MenuScreenArt("Press a key of the menu. Lower-case letters work the same."); }

std::span<const SamplePicture> SamplePictures() { return kPictures; }

std::string SamplePictureScreen(const SamplePicture& picture) {
  AnsiArt art;
  art.Clear();
  // 61 characters from column 10 end in column 70, flush with the frame below.
  art.Colour(1).At(6, 10).Repeat(kMediumShade, 61);
  art.Frame(8, 10, 16, 70, 9);
  art.Colour(14).Centred(10, 11, 69, picture.title);
  art.Colour(3).Centred(12, 11, 69, picture.subtitle);
  art.Colour(7).Centred(14, 11, 69, "Press any key to begin");
  art.Colour(1).At(18, 10).Repeat(kMediumShade, 61);
  art.Colour(7).At(20, 1);
  return art.Bytes();
}

}  // namespace vyk::sample

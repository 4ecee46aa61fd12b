/*
 * Composes the main menu and the opening pictures of the editors as strings, from two constant
 * tables. Each screen starts a new AnsiArt, clears it, draws from top to bottom with absolute
 * positions and finally moves the cursor to a resting place before the bytes are taken.
 */
#include "tools/sample_game/sample_screens.h"

#include <array>

#include "tools/sample_game/ansi_art.h"

namespace vyk::sample {

namespace {

constexpr char kLightShade = static_cast<char>(0xB0);
constexpr char kMediumShade = static_cast<char>(0xB1);

// An empty file means that the entry shows no file name, and its action is then printed without
// padding.
struct MenuLine {
  int row;
  int column;
  std::string_view key;
  std::string_view action;
  std::string_view file;
};

constexpr std::array<MenuLine, 13> kMenuLines = {{
    {6, 5, "P", "Player accounts", "PLAYER.DAT"},
    {6, 42, "M", "Monsters", "VENEMY.DAT"},
    {8, 5, "C", "Chat texts", "VORN.EXE"},
    {8, 42, "D", "Dragon", "VORN.EXE"},
    {10, 5, "J", "Secret codes", "VORN.EXE"},
    {10, 42, "V", "Disease texts", "VORN.EXE"},
    {12, 5, "L", "Looks texts", "VORN.OVR"},
    {12, 42, "B", "Area builder", "text files"},
    {14, 5, "E", "Run Export.exe", ""},
    {14, 42, "I", "Run Import.exe", ""},
    {16, 5, "O", "Settings", "VYK.CFG"},
    {16, 42, "U", "About the sample game", ""},
    {19, 5, "Esc", "Quit VYK", ""},
}};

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

std::string SampleMenuScreen() {
  AnsiArt art;
  art.Clear();
  art.TitleBox(25, " - the editor for VORN 3.26a");
  art.Frame(4, 2, 21, 79, 1);
  for (const MenuLine& line : kMenuLines) {
    std::string action(line.action);
    // Padding to 18 lines up the file names within a menu column: "Monsters" gets 10 blanks,
    // "Player accounts" 3. Resizing would also cut a longer action, which is why entries without a
    // file, such as the 21 characters of "About the sample game", skip it.
    if (!line.file.empty()) action.resize(18, ' ');
    art.KeyAndAction(line.row, line.column, line.key, action);
    if (!line.file.empty()) art.Colour(8).Text(line.file);
  }
  art.Colour(8).At(22, 3).Repeat(kLightShade, 76);
  art.Colour(7).Centred(23, 1, 80, "Press a key of the menu. Lower-case letters work the same.");
  art.Colour(8).At(24, 3).Repeat(kLightShade, 76);
  art.Colour(7).At(23, 1);
  return art.Bytes();
}

std::span<const SamplePicture> SamplePictures() { return kPictures; }

std::string SamplePictureScreen(const SamplePicture& picture) {
  AnsiArt art;
  art.Clear();
  // From column 10, 61 shades end at column 70, flush with the frame below. The texts are centred
  // between columns 11 and 69, so a title or subtitle has 59 columns before it reaches the frame.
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

#include "tools/sample_game/sample_program.h"

#include <array>

#include "shell/game_release.h"

namespace vyk::sample {

namespace {

using K = SampleFieldKind;

// An invented village with a healer, a riddle-teller and a dragon.
constexpr auto kFields = std::to_array<SampleProgramField>({
    {"Begin Chat", 214955, 64, K::kFixedText, "`0The sysop steps out of the shadows to have a word with you..."},
    {"Indenture", 215019, 1, K::kCountByte, "", 2},
    {"Header", 215020, 2, K::kFixedText, "> "},
    {"Exit Chat", 215040, 45, K::kFixedText, "`2The sysop fades away. Back to your quest!"},

    {"Sick", 51203, 41, K::kFixedText, "`4A fever burns in you. You are `@sick`4!"},
    {"Headto", 51308, 54, K::kFixedText, "`2You drag yourself to the healers' hut by the well..."},
    {"Header1", 51363, 9, K::kFixedText, "`%Healers"},
    {"Header2", 51373, 75, K::kFixedText, "`8-=-=-=-=-=-=-=-=- `%The Healers of Brackenford `8-=-=-=-=-=-=-=-=-"},
    {"Woah", 51449, 48, K::kFixedText, "`0Woah! The healer shakes her head at your gold."},
    {"Disease 1", 51501, 30, K::kFixedText, "`2the Marsh Shivers"},
    {"Disease 2", 51532, 32, K::kFixedText, "`2Grey Lung from the mines"},
    {"Disease 3", 51565, 34, K::kFixedText, "`2Blackroot Pox of the old forest"},
    {"Disease 4", 51600, 35, K::kFixedText, "`2the Bone Itch of the crypts"},
    {"Disease 5", 51636, 39, K::kFixedText, "`2Wyrm Fever, the worst of them all"},
    {"Last1", 51676, 60, K::kFixedText, "`2The healer mixes a bitter draught and pours it down you."},
    {"Last2", 51737, 62, K::kFixedText, "`2You sleep for a night and a day while the fever breaks."},
    {"Last3", 51800, 57, K::kFixedText, "`0You wake up healed, though your purse feels lighter."},

    {"Header 1", 132461, 26, K::kFixedText, "`%Old Maggra's Riddle Hut"},
    {"Header 2", 132488, 16, K::kFixedText, "`2Speak the word"},
    {"Kode 1", 132505, 4, K::kGameCode, "OWLS"},
    {"Effect 1", 132510, 59, K::kFixedText, "`0Maggra cackles and hands you a pouch of gold coins!"},
    {"Kode 2", 132570, 4, K::kGameCode, "MOSS"},
    {"Effect 2", 132575, 50, K::kFixedText, "`0You feel stronger, as if you had slept a week."},
    {"Kode 3", 132626, 4, K::kGameCode, "TARN"},
    {"Effect 3", 132631, 38, K::kFixedText, "`0Your wounds close before your eyes."},
    {"Kode 4", 132670, 4, K::kGameCode, "FERN"},
    {"Effect 4", 132675, 65, K::kFixedText, "`0Maggra whispers the way to the dragon's lair into your ear."},
    {"Kode 5", 132741, 4, K::kGameCode, "GLIM"},
    {"Effect 5", 132746, 48, K::kFixedText, "`0A warm light fills you: you gain experience!"},
    {"Fx 2 (code 5)", 132795, 45, K::kFixedText, "`2Maggra looks tired after the spell."},
    {"Kode 6", 132841, 4, K::kGameCode, "RUNE"},
    {"Effect 6", 132846, 65, K::kFixedText, "`0Your weapon glows blue for a moment and feels lighter to swing."},
    {"Kode 7", 132912, 4, K::kGameCode, "WISP"},
    {"Effect 7", 132917, 56, K::kFixedText, "`0A handsome stranger buys you a drink at the inn."},
    {"Female (code 7)", 132974, 58, K::kFixedText, "`0A charming stranger buys you a drink at the inn."},
    {"Kode 8", 133326, 4, K::kGameCode, "HAZE"},
    {"Effect 8", 133331, 44, K::kFixedText, "`0You find an extra forest fight today."},
    {"Kode 9", 133376, 4, K::kGameCode, "DUSK"},
    {"Effect 9", 133381, 36, K::kFixedText, "`0Your armour shines like new."},
    {"Kode 10", 133418, 4, K::kGameCode, "KELP"},
    {"Effect 10", 133423, 55, K::kFixedText, "`0Maggra teaches you a trick with your sword hand."},
    {"Effect 11", 133479, 66, K::kFixedText, "`0Maggra nods: you know the old word. A small gift awaits you."},
    {"Fx 2 (code 11)", 133546, 25, K::kFixedText, "`2Maggra winks at you."},
    {"Wrong (M)", 133572, 36, K::kFixedText, "`4Maggra laughs at you, young man."},
    {"Wrong (F)", 133609, 55, K::kFixedText, "`4Maggra laughs: that is not the word, young lady."},

    {"Encounter", 119404, 28, K::kCountedText, "`@A dragon blocks your way!"},
    {"Approach", 119433, 30, K::kCountedText, "`4It lowers its huge head..."},
    {"Name", 119464, 18, K::kCountedText, "`@Skarnveth"},
    {"Weapon", 119483, 19, K::kCountedText, "`4fiery breath"},
    {"Death", 119503, 45, K::kCountedText, "`0The dragon crashes down and moves no more!"},
    {"Strength", 121105, 2, K::kInteger16, "", 2400},
    {"Hp", 121117, 2, K::kInteger16, "", 30000},
});

void PutText(Bytes& file, std::uint32_t offset, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) file[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

}  // namespace

std::span<const SampleProgramField> SampleProgramFields() { return kFields; }

std::uint8_t ProgramFillerByte(std::uint64_t offset) {
  return static_cast<std::uint8_t>((offset * 37 + (offset >> 8) + 11) & 0xFF);
}

Bytes SampleProgramFile() {
  Bytes file(kReleaseProgramLength);
  for (std::size_t offset = 0; offset < file.size(); ++offset) file[offset] = ProgramFillerByte(offset);
  for (const SampleProgramField& field : kFields) {
    switch (field.kind) {
      case K::kFixedText:
      case K::kGameCode:
        file[field.offset - 1] = static_cast<std::uint8_t>(field.width);
        PutText(file, field.offset, field.text, field.width);
        break;
      case K::kCountByte:
        file[field.offset] = static_cast<std::uint8_t>(field.number);
        break;
      case K::kCountedText:
        file[field.offset] = static_cast<std::uint8_t>(field.text.size());
        PutText(file, field.offset + 1, field.text, field.text.size());
        break;
      case K::kInteger16:
        file[field.offset] = static_cast<std::uint8_t>(field.number & 0xFF);
        file[field.offset + 1] = static_cast<std::uint8_t>((field.number >> 8) & 0xFF);
        break;
    }
  }
  return file;
}

}  // namespace vyk::sample

/*
 * Builds a game program image in memory: filler bytes first, then a table of invented texts and
 * numbers written over them. The table holds no offsets, so editor and name together are the key
 * by which ProgramPatchPosition finds the field of each value, and the type of that field decides
 * how the value is encoded. The lookups hand out the same table, so a caller can compare what it
 * reads from the image with what was put there.
 */
#include "tools/sample_game/sample_program.h"

#include <array>
#include <stdexcept>
#include <string>

#include "fields/field_kinds.h"
#include "fields/overloaded.h"
#include "shell/game_release.h"

namespace vyk::sample {

namespace {

using E = ProgramEditor;

// An invented village with a healer, a riddle-teller and a dragon.
constexpr auto kValues = std::to_array<SampleProgramValue>({
    {E::kChat, "Begin Chat", "`0The sysop steps out of the shadows to have a word with you..."},
    {E::kChat, "Indenture", "", 2},
    {E::kChat, "Header", "> "},
    {E::kChat, "Exit Chat", "`2The sysop fades away. Back to your quest!"},

    {E::kDisease, "Sick", "`4A fever burns in you. You are `@sick`4!"},
    {E::kDisease, "Headto", "`2You drag yourself to the healers' hut by the well..."},
    {E::kDisease, "Header1", "`%Healers"},
    {E::kDisease, "Header2", "`8-=-=-=-=-=-=-=-=- `%The Healers of Brackenford `8-=-=-=-=-=-=-=-=-"},
    {E::kDisease, "Woah", "`0Woah! The healer shakes her head at your gold."},
    {E::kDisease, "Disease 1", "`2the Marsh Shivers"},
    {E::kDisease, "Disease 2", "`2Grey Lung from the mines"},
    {E::kDisease, "Disease 3", "`2Blackroot Pox of the old forest"},
    {E::kDisease, "Disease 4", "`2the Bone Itch of the crypts"},
    {E::kDisease, "Disease 5", "`2Wyrm Fever, the worst of them all"},
    {E::kDisease, "Last1", "`2The healer mixes a bitter draught and pours it down you."},
    {E::kDisease, "Last2", "`2You sleep for a night and a day while the fever breaks."},
    {E::kDisease, "Last3", "`0You wake up healed, though your purse feels lighter."},

    {E::kSecretCodes, "Header 1", "`%Old Maggra's Riddle Hut"},
    {E::kSecretCodes, "Header 2", "`2Speak the word"},
    {E::kSecretCodes, "Kode 1", "OWLS"},
    {E::kSecretCodes, "Effect 1", "`0Maggra cackles and hands you a pouch of gold coins!"},
    {E::kSecretCodes, "Kode 2", "MOSS"},
    {E::kSecretCodes, "Effect 2", "`0You feel stronger, as if you had slept a week."},
    {E::kSecretCodes, "Kode 3", "TARN"},
    {E::kSecretCodes, "Effect 3", "`0Your wounds close before your eyes."},
    {E::kSecretCodes, "Kode 4", "FERN"},
    {E::kSecretCodes, "Effect 4", "`0Maggra whispers the way to the dragon's lair into your ear."},
    {E::kSecretCodes, "Kode 5", "GLIM"},
    {E::kSecretCodes, "Effect 5", "`0A warm light fills you: you gain experience!"},
    {E::kSecretCodes, "Fx 2 (code 5)", "`2Maggra looks tired after the spell."},
    {E::kSecretCodes, "Kode 6", "RUNE"},
    {E::kSecretCodes, "Effect 6", "`0Your weapon glows blue for a moment and feels lighter to swing."},
    {E::kSecretCodes, "Kode 7", "WISP"},
    {E::kSecretCodes, "Effect 7", "`0A handsome stranger buys you a drink at the inn."},
    {E::kSecretCodes, "Female (code 7)", "`0A charming stranger buys you a drink at the inn."},
    {E::kSecretCodes, "Kode 8", "HAZE"},
    {E::kSecretCodes, "Effect 8", "`0You find an extra forest fight today."},
    {E::kSecretCodes, "Kode 9", "DUSK"},
    {E::kSecretCodes, "Effect 9", "`0Your armour shines like new."},
    {E::kSecretCodes, "Kode 10", "KELP"},
    {E::kSecretCodes, "Effect 10", "`0Maggra teaches you a trick with your sword hand."},
    {E::kSecretCodes, "Effect 11", "`0Maggra nods: you know the old word. A small gift awaits you."},
    {E::kSecretCodes, "Fx 2 (code 11)", "`2Maggra winks at you."},
    {E::kSecretCodes, "Wrong (M)", "`4Maggra laughs at you, young man."},
    {E::kSecretCodes, "Wrong (F)", "`4Maggra laughs: that is not the word, young lady."},

    {E::kDragon, "Encounter", "`@A dragon blocks your way!"},
    {E::kDragon, "Approach", "`4It lowers its huge head..."},
    {E::kDragon, "Name", "`@Skarnveth"},
    {E::kDragon, "Weapon", "`4fiery breath"},
    {E::kDragon, "Death", "`0The dragon crashes down and moves no more!"},
    {E::kDragon, "Strength", "", 2400},
    {E::kDragon, "Hp", "", 30000},
});

// A fixed text or game code also gets its length byte, the slot's width.
void PutValue(Bytes& file, const Field& field, const SampleProgramValue& value) {
  // The type of the field chooses the encoding, and each branch uses either the text or the number
  // of the value. The generic branch at the end catches the remaining field types and leaves the
  // file unchanged.
  std::visit(Overloaded{
                 [&](FixedTextField f) {
                   // The offset of a fixed text is that of its first character, so the length byte
                   // lies one before it and the offset must be at least 1. A field of width 20 at
                   // offset 1000 puts 20 at offset 999, however short the text is.
                   Set(file, ByteField{f.offset - 1}, static_cast<std::uint8_t>(f.width));
                   WriteFixedText(file, f, FitToWidth(value.text, f.width));
                 },
                 [&](GameCodeField f) {
                   // The length byte again sits just before the offset, but it is always 4, so the
                   // codes in the table have four characters each.
                   Set(file, ByteField{f.offset - 1}, std::uint8_t{4});
                   WriteGameCode(file, f, value.text);
                 },
                 [&](CountedTextField f) { WriteCountedText(file, f, value.text); },
                 [&](CountByteField f) { Set(file, f, static_cast<std::uint8_t>(value.number)); },
                 [&](Int16Field f) { Set(file, f, static_cast<std::int16_t>(value.number)); },
                 [](auto) {},
             },
             field);
}

}  // namespace

std::span<const SampleProgramValue> SampleProgramValues() { return kValues; }

// Both editor and name must match exactly: "Header1" of the disease texts and "Header 1" of the
// secret codes are different names. The reference points into the constant table and stays valid
// for the whole run. An unknown name throws, so a misspelt one can't pass as an empty value.
const SampleProgramValue& SampleProgramValueOf(ProgramEditor editor, std::string_view name) {
  for (const SampleProgramValue& value : kValues) {
    if (value.editor == editor && value.name == name) return value;
  }
  throw std::logic_error("no sample value named " + std::string(name));
}

std::uint8_t ProgramFillerByte(std::uint64_t offset) {
  // The shifted term changes the pattern from one block of 256 bytes to the next; without it the
  // bytes would repeat every 256 offsets. Offset 0 gives 11, offset 1 gives 48, and offset 256
  // gives 12 instead of 11 again.
  return static_cast<std::uint8_t>((offset * 37 + (offset >> 8) + 11) & 0xFF);
}

Bytes SampleProgramFile() {
  Bytes file(kReleaseProgramLength);
  // The filler covers the whole file, so it has to come before the values, which it would
  // otherwise wipe out.
  for (std::size_t offset = 0; offset < file.size(); ++offset) file[offset] = ProgramFillerByte(offset);
  // Count bytes last: a count byte is the length byte of a fixed text.
  for (const bool countBytes : {false, true}) {
    // Each pass walks the whole table, and the comparison below lets through just the kind that
    // the pass is for. In the other order, a fixed text of width 40 would put 40 back over a count
    // of 2 written earlier.
    for (const SampleProgramValue& value : kValues) {
      const Field field = ProgramPatchPosition(value.editor, value.name).field;
      if (std::holds_alternative<CountByteField>(field) == countBytes) PutValue(file, field, value);
    }
  }
  return file;
}

}  // namespace vyk::sample

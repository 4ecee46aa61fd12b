/*
 * Fabricates the practice program file: filler over its whole length, with an invented value
 * patched in at each position of one table. SampleProgramFile goes through that table twice, and
 * PutValue stores each value in the form its kind of field calls for. Callers can read the same
 * table through SampleProgramValues and SampleProgramValueOf, and so compare what they find in the
 * file with what was put there.
 */
#include "sample_game/sample_program.h"

#include <array>
#include <stdexcept>
#include <string>

#include "application/game_release.h"
#include "editing/field_kinds.h"
#include "editing/overloaded.h"

namespace vyk::sample {

namespace {

// An invented village with a healer, a riddle-teller and a dragon.
constexpr auto kValues = std::to_array<SampleProgramValue>({
    {chat_texts::BeginChat, "`0The sysop steps out of the shadows to have a word with you..."},
    {chat_texts::Indenture, "", 2},
    {chat_texts::Header, "> "},
    {chat_texts::ExitChat, "`2The sysop fades away. Back to your quest!"},

    {disease_texts::Sick, "`4A fever burns in you. You are `@sick`4!"},
    {disease_texts::Headto, "`2You drag yourself to the healers' hut by the well..."},
    {disease_texts::Header1, "`%Healers"},
    {disease_texts::Header2, "`8-=-=-=-=-=-=-=-=- `%The Healers of Brackenford `8-=-=-=-=-=-=-=-=-"},
    {disease_texts::Woah, "`0Woah! The healer shakes her head at your gold."},
    {disease_texts::Diseases[0], "`2the Marsh Shivers"},
    {disease_texts::Diseases[1], "`2Grey Lung from the mines"},
    {disease_texts::Diseases[2], "`2Blackroot Pox of the old forest"},
    {disease_texts::Diseases[3], "`2the Bone Itch of the crypts"},
    {disease_texts::Diseases[4], "`2Wyrm Fever, the worst of them all"},
    {disease_texts::Last1, "`2The healer mixes a bitter draught and pours it down you."},
    {disease_texts::Last2, "`2You sleep for a night and a day while the fever breaks."},
    {disease_texts::Last3, "`0You wake up healed, though your purse feels lighter."},

    {code_texts::Header1, "`%Old Maggra's Riddle Hut"},
    {code_texts::Header2, "`2Speak the word"},
    {code_texts::Codes[0], "OWLS"},
    {code_texts::Effects[0], "`0Maggra cackles and hands you a pouch of gold coins!"},
    {code_texts::Codes[1], "MOSS"},
    {code_texts::Effects[1], "`0You feel stronger, as if you had slept a week."},
    {code_texts::Codes[2], "TARN"},
    {code_texts::Effects[2], "`0Your wounds close before your eyes."},
    {code_texts::Codes[3], "FERN"},
    {code_texts::Effects[3], "`0Maggra whispers the way to the dragon's lair into your ear."},
    {code_texts::Codes[4], "GLIM"},
    {code_texts::Effects[4], "`0A warm light fills you: you gain experience!"},
    {code_texts::Fx2Code5, "`2Maggra looks tired after the spell."},
    {code_texts::Codes[5], "RUNE"},
    {code_texts::Effects[5], "`0Your weapon glows blue for a moment and feels lighter to swing."},
    {code_texts::Codes[6], "WISP"},
    {code_texts::Effects[6], "`0A handsome stranger buys you a drink at the inn."},
    {code_texts::FemaleCode7, "`0A charming stranger buys you a drink at the inn."},
    {code_texts::Codes[7], "HAZE"},
    {code_texts::Effects[7], "`0You find an extra forest fight today."},
    {code_texts::Codes[8], "DUSK"},
    {code_texts::Effects[8], "`0Your armour shines like new."},
    {code_texts::Codes[9], "KELP"},
    {code_texts::Effects[9], "`0Maggra teaches you a trick with your sword hand."},
    {code_texts::Effects[10], "`0Maggra nods: you know the old word. A small gift awaits you."},
    {code_texts::Fx2Code11, "`2Maggra winks at you."},
    {code_texts::WrongMale, "`4Maggra laughs at you, young man."},
    {code_texts::WrongFemale, "`4Maggra laughs: that is not the word, young lady."},

    {dragon_texts::Encounter, "`@A dragon blocks your way!"},
    {dragon_texts::Approach, "`4It lowers its huge head..."},
    {dragon_texts::Name, "`@Skarnveth"},
    {dragon_texts::Weapon, "`4fiery breath"},
    {dragon_texts::Death, "`0The dragon crashes down and moves no more!"},
    {dragon_texts::Strength, "", 2400},
    {dragon_texts::Hp, "", 30000},
});

// A fixed text or game code also gets its length byte, the slot's width.
void PutValue(Bytes& file, const Field& field, const SampleProgramValue& value) {
  // The type held in `field` picks the lambda, and with it whether `text` or `number` of the value
  // is used. Kinds without a lambda of their own fall to the last one, which writes nothing, so a
  // table row of a new kind needs a lambda here before it shows in the file.
  std::visit(Overloaded{
                 [&](FixedTextField f) {
                   // The length byte lies directly before the text and holds the full width, not
                   // the length of the words, because the blanks that fill the slot are part of
                   // the stored text. "`%Healers" in a slot 20 wide would have 20 here.
                   Set(file, ByteField{f.offset - 1}, static_cast<std::uint8_t>(f.width));
                   WriteFixedText(file, f, FitToWidth(value.text, f.width));
                 },
                 [&](GameCodeField f) {
                   // Codes have exactly four characters, as "OWLS" does, so the length is a
                   // constant. A code of another length in the table would not match it.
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

const SampleProgramValue& SampleProgramValueOf(const Field& field) {
  for (const SampleProgramValue& value : kValues) {
    // Positions are compared by the bytes they cover, so the caller can pass its own Field and
    // needs no reference into the table. The result refers to the static table and stays valid
    // while the program runs.
    if (ExtentOf(value.field) == ExtentOf(field)) return value;
  }
  // Asking for a position outside the table is a mistake in the calling code, hence a logic_error.
  // The message carries the first offset so that the position can be found.
  throw std::logic_error("no sample value at offset " + std::to_string(ExtentOf(field).first));
}

std::uint8_t ProgramFillerByte(std::uint64_t offset) {
  // The shifted term grows by 1 every 256 bytes, so neighbouring blocks of that size differ:
  // offset 0 gives 11, offset 256 gives 12.
  return static_cast<std::uint8_t>((offset * 37 + (offset >> 8) + 11) & 0xFF);
}

Bytes SampleProgramFile() {
  Bytes file(kReleaseProgramLength);
  // The filler has to come first, since the values overwrite it. What a counted text leaves unused
  // in its slot keeps these bytes.
  for (std::size_t offset = 0; offset < file.size(); ++offset) file[offset] = ProgramFillerByte(offset);
  // Count bytes last: a count byte is the length byte of a fixed text.
  for (const bool countBytes : {false, true}) {
    for (const SampleProgramValue& value : kValues) {
      // The pass with false writes all other kinds, and with them the length bytes of the fixed
      // texts. The pass with true then puts the count bytes over those. In a single pass, a count
      // byte listed before its text would be lost under the text's width.
      if (std::holds_alternative<CountByteField>(value.field) == countBytes) PutValue(file, value.field, value);
    }
  }
  return file;
}

}  // namespace vyk::sample

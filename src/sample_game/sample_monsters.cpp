/*
 * Generates the practice monster file from record numbers alone, so a number gives the same bytes
 * on every run. Each number is split into a level, which picks the first word of the name and
 * scales the stats, and a place on that level, which picks the creature and its weapon and adds a
 * small step to the stats. PutText stores the texts and fills the rest of their blocks with a
 * computed pattern.
 */
#include "sample_game/sample_monsters.h"

#include <array>
#include <string>
#include <string_view>

namespace vyk::sample {

namespace {

// Where each level's monsters live, and what lives there.
constexpr std::array<std::string_view, 12> kLevelKinds = {
    "Meadow", "Bog", "Cave", "Thorn", "Dune", "Frost",
    "Ember", "Grave", "Storm", "Shadow", "Iron", "Elder",
};

constexpr std::array<std::string_view, 11> kCreatures = {
    "Rat", "Goblin", "Wolf", "Spider", "Troll", "Bandit",
    "Wight", "Ogre", "Serpent", "Knight", "Wyvern",
};

constexpr std::array<std::string_view, 11> kWeapons = {
    "sharp teeth", "rusty knife", "snapping jaws", "poison fangs", "tree trunk", "short sword",
    "icy touch", "spiked club", "coiling grip", "long lance", "barbed tail",
};

namespace m = monster_fields;

// The text as the value, the sample's filler bytes behind it in the block.
void PutText(MonsterRecord& record, int number, BlockTextField field, std::string_view text) {
  std::string block(text);
  // The block starts one byte after the length byte, so character i lies at lengthOffset + 1 + i
  // in the record. The filler must use that offset for SampleMonsterBlockByte to predict it.
  for (std::size_t i = text.size(); i < field.capacity; ++i) {
    block.push_back(static_cast<char>(SampleMonsterBlockByte(number, field.lengthOffset + 1 + i)));
  }
  SetRaw(record, field, static_cast<std::uint8_t>(text.size()), block);
}

std::size_t LevelIndex(int number) { return static_cast<std::size_t>(LevelOfRecord(number) - 1); }
std::size_t CreatureIndex(int number) { return static_cast<std::size_t>(MonsterOnLevel(number) - 1); }

}  // namespace

std::string SampleMonsterName(int number) {
  return std::string(kLevelKinds[LevelIndex(number)]) + " " + std::string(kCreatures[CreatureIndex(number)]);
}

std::uint8_t SampleMonsterBlockByte(int number, std::size_t offset) {
  // Gives a lower-case letter: record 1 at offset 30 is 31 % 26 = 5, so 'f'.
  return static_cast<std::uint8_t>('a' + (number + static_cast<int>(offset)) % 26);
}

MonsterRecord SampleMonsterRecord(int number) {
  MonsterRecord record{};
  const std::string name = SampleMonsterName(number);
  const auto level = static_cast<std::int32_t>(LevelIndex(number) + 1);
  const auto step = static_cast<std::int32_t>(CreatureIndex(number) + 1);
  const std::string death = "`2The " + name + " falls" + (number % 3 == 0 ? " with a last `@howl`2!" : " and lies still.");
  PutText(record, number, m::Name, name);
  // Level 3, step 2 gives strength 9 * 12 + 6 = 114 and gold 27 * 40 + 34 = 1114. At level 12 gold
  // passes 69000, more than 16 bits hold.
  Set(record, m::Strength, level * level * 12 + step * 3);
  Set(record, m::Gold, level * level * level * 40 + step * 17);
  PutText(record, number, m::Weapon, kWeapons[CreatureIndex(number)]);
  Set(record, m::Exp, level * level * 25 + step * 5);
  Set(record, m::Hp, level * level * 15 + step * 4);
  PutText(record, number, m::Death, death);
  return record;
}

Bytes SampleMonsterFile() {
  Bytes file;
  file.reserve(kMonsterCount * kMonsterRecordSize);
  for (int number = 1; number <= kMonsterCount; ++number) {
    const MonsterRecord record = SampleMonsterRecord(number);
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

}  // namespace vyk::sample

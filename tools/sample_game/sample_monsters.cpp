/*
 * Builds monster records of a fixed length whose content follows from the record number alone, so
 * a test can work out any byte it expects. The number is split into a level and a creature, which
 * choose the name, the weapon and the figures. PutText and PutInt32 place these at fixed offsets,
 * and SampleMonsterFile joins the records in number order.
 */
#include "tools/sample_game/sample_monsters.h"

#include <array>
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

// Offset of the name's first character, with its length byte just before it; kWeaponLength and
// kDeathLength are offsets of the length bytes themselves. The blocks adjoin and end at 138 + 1 +
// 100 = 239, the record length.
constexpr std::size_t kNameBlock = 1;
constexpr std::size_t kNameCapacity = 60;
constexpr std::size_t kStrength = 61;
constexpr std::size_t kGold = 65;
constexpr std::size_t kWeaponLength = 69;
constexpr std::size_t kWeaponCapacity = 60;
constexpr std::size_t kExp = 130;
constexpr std::size_t kHp = 134;
constexpr std::size_t kDeathLength = 138;
constexpr std::size_t kDeathCapacity = 100;

// `text` must fit `capacity`, since the length byte takes its full size. The rest of the block
// gets filler that depends on number and offset: record 1, "Meadow Rat", has 'm' at offset 11.
void PutText(Bytes& record, int number, std::size_t lengthOffset, std::size_t capacity, std::string_view text) {
  record[lengthOffset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < capacity; ++i) {
    const std::size_t offset = lengthOffset + 1 + i;
    record[offset] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : SampleMonsterBlockByte(number, offset);
  }
}

void PutInt32(Bytes& record, std::size_t offset, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Lowest byte first: 300 is stored as 2C 01 00 00.
  for (std::size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Eleven creatures to a level, with numbers from 1: record 13 gives indexes 1 and 1, "Bog Goblin",
// and record 131 gives 11 and 9, "Elder Knight".
std::size_t LevelIndex(int number) { return static_cast<std::size_t>((number - 1) / 11); }
std::size_t CreatureIndex(int number) { return static_cast<std::size_t>((number - 1) % 11); }

}  // namespace

std::string SampleMonsterName(int number) {
  return std::string(kLevelKinds[LevelIndex(number)]) + " " + std::string(kCreatures[CreatureIndex(number)]);
}

std::uint8_t SampleMonsterBlockByte(int number, std::size_t offset) {
  return static_cast<std::uint8_t>('a' + (number + static_cast<int>(offset)) % 26);
}

Bytes SampleMonsterRecord(int number) {
  Bytes record(kSampleMonsterRecordLength, 0);
  const std::string name = SampleMonsterName(number);
  const auto level = static_cast<std::int32_t>(LevelIndex(number) + 1);
  const auto step = static_cast<std::int32_t>(CreatureIndex(number) + 1);
  const std::string death = "`2The " + name + " falls" + (number % 3 == 0 ? " with a last `@howl`2!" : " and lies still.");
  PutText(record, number, kNameBlock - 1, kNameCapacity, name);
  // For record 13, level and step are both 2: strength 54, gold 354, exp 110 and hp 68.
  PutInt32(record, kStrength, level * level * 12 + step * 3);
  PutInt32(record, kGold, level * level * level * 40 + step * 17);
  PutText(record, number, kWeaponLength, kWeaponCapacity, kWeapons[CreatureIndex(number)]);
  PutInt32(record, kExp, level * level * 25 + step * 5);
  PutInt32(record, kHp, level * level * 15 + step * 4);
  PutText(record, number, kDeathLength, kDeathCapacity, death);
  return record;
}

Bytes SampleMonsterFile() {
  Bytes file;
  file.reserve(kSampleMonsterCount * kSampleMonsterRecordLength);
  for (int number = 1; number <= kSampleMonsterCount; ++number) {
    // Record n starts at (n - 1) * 239, so the order must stay by number.
    const Bytes record = SampleMonsterRecord(number);
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

}  // namespace vyk::sample

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "editing/field_kinds.h"

namespace vyk {

inline constexpr std::size_t kMonsterRecordSize = 239;
// Records 1 to 131 are the game's monsters; a file may hold more, which are
// never read or written.
inline constexpr int kMonsterCount = 131;
inline constexpr int kMonstersPerLevel = 11;

// The fields of a monster at their offsets in its record. They cover all 239
// bytes; the block of each text keeps the bytes behind its value.
namespace monster_fields {
inline constexpr BlockTextField Name{0, 60};
inline constexpr Int32Field Strength{61};
inline constexpr Int32Field Gold{65};
inline constexpr BlockTextField Weapon{69, 60};
inline constexpr Int32Field Exp{130};
inline constexpr Int32Field Hp{134};
inline constexpr BlockTextField Death{138, 100};
}  // namespace monster_fields

// One monster of VENEMY.DAT, byte for byte as in the file.
using MonsterRecord = std::array<std::uint8_t, kMonsterRecordSize>;

// Where record `number` (from 1) starts in the file.
constexpr std::uint64_t MonsterRecordOffset(int number) {
  return static_cast<std::uint64_t>(number - 1) * kMonsterRecordSize;
}

// The level of record n (1-131): 1 to 12, eleven records to a level.
constexpr int LevelOfRecord(int number) { return (number - 1) / kMonstersPerLevel + 1; }
// Its number on that level: 1 to 11 (1 to 10 on level 12).
constexpr int MonsterOnLevel(int number) { return number - kMonstersPerLevel * (LevelOfRecord(number) - 1); }

}  // namespace vyk

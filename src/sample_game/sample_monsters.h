#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "monsters/monster_record.h"
#include "platform/files/file_slot.h"

namespace vyk::sample {

inline constexpr int kSampleMonsterCount = kMonsterCount;

// The invented name of monster record n (1-131).
std::string SampleMonsterName(int number);

// Record n (1-131). Behind each text's value its block holds
// SampleMonsterBlockByte (at that byte's offset in the record), so a test can
// see those bytes survive a save.
MonsterRecord SampleMonsterRecord(int number);
std::uint8_t SampleMonsterBlockByte(int number, std::size_t offset);

// A VENEMY.DAT of records 1 to 131.
Bytes SampleMonsterFile();

}  // namespace vyk::sample

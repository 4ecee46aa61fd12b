#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_slot.h"

namespace vyk::sample {

inline constexpr int kSampleMonsterCount = 131;
inline constexpr std::size_t kSampleMonsterRecordLength = 239;

// The invented name of monster record n (1-131).
std::string SampleMonsterName(int number);

// Record n (1-131) as 239 bytes. Behind each text's value its block holds
// SampleMonsterBlockByte, so a test can see those bytes survive a save.
Bytes SampleMonsterRecord(int number);
std::uint8_t SampleMonsterBlockByte(int number, std::size_t offset);

// A VENEMY.DAT of records 1 to 131.
Bytes SampleMonsterFile();

}  // namespace vyk::sample

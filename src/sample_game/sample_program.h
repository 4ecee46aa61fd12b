#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game_program/patch_positions.h"
#include "platform/files/file_slot.h"

namespace vyk::sample {

// The sample game program's value for one of the patch positions; where and
// how it is stored comes from the position.
// Fixed texts and game codes are the text blank-filled to the width; a
// counted text keeps filler bytes behind its value in its slot.
struct SampleProgramValue {
  Field field;
  std::string_view text;
  int number = 0;  // a count byte or a 16-bit integer
};

std::span<const SampleProgramValue> SampleProgramValues();
// The value at a position, which must be one of them.
const SampleProgramValue& SampleProgramValueOf(const Field& field);

// The byte of the sample VORN.EXE at every offset that no value uses.
std::uint8_t ProgramFillerByte(std::uint64_t offset);

// A VORN.EXE of exactly the length of release 3.26a.
Bytes SampleProgramFile();

}  // namespace vyk::sample

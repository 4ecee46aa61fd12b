#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/file_slot.h"

namespace vyk::sample {

// How a value is kept in the game program.
enum class SampleFieldKind {
  kFixedText,    // a length byte of `width`, then `width` characters at `offset`
  kCountByte,    // a length byte at `offset`, holding `number`
  kCountedText,  // the length byte at `offset`, then a slot of `width` characters
  kGameCode,     // a length byte of 4, then 4 upper-case characters at `offset`
  kInteger16,    // 2 bytes, low byte first, holding `number`
};

// One value that the sample game program holds at a place the text editors
// change. Fixed texts and game codes are the text blank-filled to the width;
// a counted text keeps filler bytes behind its value in its slot.
struct SampleProgramField {
  std::string_view name;
  std::uint32_t offset;
  std::uint32_t width;
  SampleFieldKind kind;
  std::string_view text;
  int number = 0;
};

std::span<const SampleProgramField> SampleProgramFields();

// The byte of the sample VORN.EXE at every offset that no field uses.
std::uint8_t ProgramFillerByte(std::uint64_t offset);

// A VORN.EXE of exactly the length of release 3.26a.
Bytes SampleProgramFile();

}  // namespace vyk::sample

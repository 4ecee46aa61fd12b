#pragma once

#include <cstdint>
#include <span>

#include "platform/file_slot.h"

namespace vyk {

// New bytes for one range of a game file.
struct FileRange {
  FileSlot* file = nullptr;
  std::uint64_t offset = 0;
  Bytes bytes;
};

// The one writer of game files: every save and every import hands it the
// ranges that changed, in one or more files, in the order they are to be
// written. A failed or short write has been reported by its slot when this
// returns false.
bool WriteGameFileRanges(std::span<const FileRange> ranges);

}  // namespace vyk

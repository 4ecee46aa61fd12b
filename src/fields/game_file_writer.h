#pragma once

#include <cstdint>
#include <span>

#include "fields/change_log.h"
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
// written. The save is whole in the files or not there at all: the old
// bytes go into a journal first, and a failed write puts back what was
// written before the failure is reported (by the slot whose write failed)
// and false is returned. A save that succeeds writes the ranges and nothing
// else. Once the save is whole, what `record` tells of it is appended to the
// change log, where the program keeps one.
bool WriteGameFileRanges(std::span<const FileRange> ranges, const SaveRecord* record = nullptr);

}  // namespace vyk

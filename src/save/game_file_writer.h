#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "history/change_log.h"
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

// One range of a save whose ranges are given in file order, with what the
// file held there when it was loaded, so that a change the file had since
// can be told.
struct OrderedRange {
  std::uint64_t offset = 0;
  std::span<const std::uint8_t> bytes{};   // the new bytes
  std::span<const std::uint8_t> loaded{};  // empty: no field, nothing to tell
  std::uint64_t record = 0;
  std::string_view field{};
};

// The ranges of a save into one file, in file order (each at or after the
// start of the one before), walked as often as asked: from a Place{}, each
// Next gives a range and moves the place on.
class OrderedRanges {
 public:
  struct Place {
    std::size_t item = 0;
    std::size_t part = 0;
  };
  virtual ~OrderedRanges() = default;
  // False past the last range.
  virtual bool Next(Place& place, OrderedRange& range) const = 0;
};

}  // namespace vyk

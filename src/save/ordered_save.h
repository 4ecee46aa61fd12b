#pragma once

#include <vector>

#include "history/changed_fields.h"
#include "history/changed_records.h"
#include "save/game_file_writer.h"

namespace vyk {

// A save of many ranges into one file, given in file order, as
// WriteGameFileRanges makes it (a copy first, then the journal; whole or not
// at all), in memory that does not grow with the save: the journal goes to
// the disk as it is built, and the ranges are written in pieces of up to
// 1 MiB, each read again just before its write so that the bytes between
// two ranges go back as the file holds them. With `overwritten`, each range
// of a field that the file no longer holds as loaded (neither the loaded nor
// the new bytes) is noted there. False when it failed (the slot has
// reported why).
bool WriteOrderedRanges(FileSlot& file, const OrderedRanges& ranges, std::vector<OverwrittenField>* overwritten);

// The changes of a record file as ordered ranges: each record's changed
// extents at `firstOffset + record * recordSize`, in record order, beside
// the record as loaded.
class ChangedRecordRanges : public OrderedRanges {
 public:
  using LoadedRecord = ByteView (*)(const void* owner, std::uint64_t record);
  ChangedRecordRanges(const ChangedRecords& changes, std::uint64_t firstOffset, std::uint64_t recordSize,
                      const void* owner, LoadedRecord loaded);
  bool Next(Place& place, OrderedRange& range) const override;

 private:
  std::vector<ChangedRecords::Change> order_;
  std::span<const TableField> table_;
  std::uint64_t firstOffset_;
  std::uint64_t recordSize_;
  const void* owner_;
  LoadedRecord loaded_;
};

}  // namespace vyk

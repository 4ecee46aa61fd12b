#pragma once

#include <vector>

#include "history/changed_fields.h"
#include "history/changed_records.h"
#include "save/game_file_writer.h"

namespace vyk {

// A save of many ranges into one file, given in file order, as
// WriteGameFileRanges makes it (a copy first, then the journal; whole or not
// at all), in memory that does not grow with the save: the journal goes to
// the disk as it is built, and each range (or run of ranges that adjoin) is
// written alone, read again under its record's lock just before, so that no
// byte the save does not change is written. Each range's record is locked
// as WriteGameFileRanges locks it. `record` is logged once the save is
// whole, and `findings` gets what it found changed since the load, as
// there. False when it failed (the slot has reported why).
bool WriteOrderedRanges(FileSlot& file, const OrderedRanges& ranges, const SaveRecord* record = nullptr,
                        SaveFindings* findings = nullptr);

// The changes of a record file as ordered ranges: each record's changed
// extents at `firstOffset + record * recordSize`, in record order, beside
// the record as loaded; `word` names a record ("account").
class ChangedRecordRanges : public OrderedRanges {
 public:
  using LoadedRecord = ByteView (*)(const void* owner, std::uint64_t record);
  ChangedRecordRanges(const ChangedRecords& changes, std::string_view word, std::uint64_t firstOffset,
                      std::uint64_t recordSize, const void* owner, LoadedRecord loaded);
  bool Next(Place& place, OrderedRange& range) const override;

 private:
  std::vector<ChangedRecords::Change> order_;
  std::span<const TableField> table_;
  std::string_view word_;
  std::uint64_t firstOffset_;
  std::uint64_t recordSize_;
  const void* owner_;
  LoadedRecord loaded_;
};

}  // namespace vyk

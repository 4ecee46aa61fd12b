#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "editing/field_table.h"
#include "history/change_log.h"
#include "platform/files/file_slot.h"

namespace vyk {

// The record a range of a save lies in: the save locks the whole record
// while it writes into it (as a game locks the record it writes), and names
// it when another program holds it. A size of 0: no record, the range is
// locked alone and named by its bytes.
struct RangeRecord {
  std::string_view word{};  // "account", "monster"
  std::uint64_t number = 0;
  std::uint64_t offset = 0;  // where the record starts in the file
  std::uint64_t size = 0;
};

// What a range of a save is, so that a field the file changed since it was
// loaded can be told: the record as loaded, and the field the range holds.
// Empty: nothing to tell.
struct RangeField {
  ByteView loaded{};  // the whole record as loaded, from RangeRecord::offset
  const TableField* field = nullptr;
};

// New bytes for one range of a game file.
struct FileRange {
  FileSlot* file = nullptr;
  std::uint64_t offset = 0;
  Bytes bytes;
  RangeRecord record{};
  RangeField is{};
};

// A field the user changed that the file changed too since it was loaded:
// the user's value was written over the file's.
struct OverwrittenField {
  std::uint64_t record;   // the account or monster number
  std::string_view name;  // the field's name in the table
};

// A field that the file no longer held as loaded when the save wrote it,
// with what it held then (the value the save overwrote).
struct FoundAtWrite {
  std::string file;  // its name, "PLAYER.DAT"
  std::uint64_t record = 0;
  std::string_view field{};
  Json value;
};

// What a save found in its files as it wrote: the fields changed since they
// were loaded (its log says the value it overwrote, not the one loaded), and
// those of them that the save changed too, whose new value went over the
// file's (the user hears of these).
struct SaveFindings {
  std::vector<FoundAtWrite> changedSince;
  std::vector<OverwrittenField> overwritten;
};

// The one writer of game files: every save and every import hands it the
// ranges that changed, in one or more files, in the order they are to be
// written. The save is whole in the files or not there at all: the old
// bytes go into a journal first, and a failed write puts back what was
// written before the failure is reported (by the slot whose write failed)
// and false is returned. A save that succeeds writes the ranges and nothing
// else. Each range's record is locked (open-file-description locks, as
// a game's record locks are under dosemu2) from before its old bytes are
// read into the journal until it is written: a record another program holds
// longer than a while is said by name and nothing of the save is written.
// Once the save is whole, what `record` tells of it is appended to the change
// log, where the program keeps one, each old value the one the save
// overwrote; `findings` gets what the save found changed since the load.
bool WriteGameFileRanges(std::span<const FileRange> ranges, const SaveRecord* record = nullptr,
                         SaveFindings* findings = nullptr);

// Notes into `findings` whether the range's field, as the file held it at
// the write (`atWrite`, the range's bytes then), is not what was loaded.
void NoteFoundAtWrite(const FileSlot& file, std::uint64_t offset, ByteView bytes, const RangeRecord& record,
                      const RangeField& is, ByteView atWrite, SaveFindings& findings);

// Logs `record` (a save into `gameFile`) with each old value that
// `findings` found at the write.
void LogSaveAsWritten(const SaveRecord& record, const SaveFindings& findings, const std::string& gameFile);

// One range of a save whose ranges are given in file order, with its
// record and what the file held there when it was loaded, so that a change
// the file had since can be told.
struct OrderedRange {
  std::uint64_t offset = 0;
  std::span<const std::uint8_t> bytes{};  // the new bytes
  RangeRecord record{};
  RangeField is{};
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

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/field_table.h"
#include "save/game_file_writer.h"

namespace vyk {

// What a save of records writes: the fields that changed, not the whole
// record, so that a field the user did not touch keeps what the file holds
// at save time (the game may have written it meanwhile, on another node).

// True when a byte of the extent differs between the two; bytes past the end
// of either count as zero.
bool BytesDiffer(ByteView a, ByteView b, const FieldExtent& extent);

// The extents of a record that a save writes: every field of the table with
// a byte that differs between `loaded` and `now`, whole, and, outside every
// field, each run of differing bytes. In record order, from the record's
// start.
std::vector<FieldExtent> ChangedExtents(ByteView loaded, ByteView now, std::span<const TableField> table);

// One changed record of a record file.
struct ChangedRecord {
  std::string_view word;  // "account", "monster"
  std::uint64_t record;   // its number, for OverwrittenField
  std::uint64_t offset;   // where it starts in the file
  ByteView loaded;        // what the file held when it was loaded
  ByteView now;           // what the save writes
};

// Appends the ranges of the record's changed fields, each with its record
// and field, so that the save tells a field the file changed since the load.
void AddChangedFieldRanges(std::vector<FileRange>& ranges, FileSlot& file, const ChangedRecord& changed,
                           std::span<const TableField> table);

// "account 0 Gems, account 3 Level", for a message after the save; at most
// `room` characters, the fields left out counted at the end ("and 3 more").
std::string OverwrittenFieldsText(std::span<const OverwrittenField> overwritten, std::string_view recordWord,
                                  std::size_t room = std::string::npos);

}  // namespace vyk

/*
 * Compares two states of one record and turns the difference into byte ranges to write.
 * ChangedExtents marks the table's fields over the record, keeps those holding a differing byte
 * and gathers the other differing bytes into runs; AddChangedFieldRanges makes a FileRange of each
 * extent, with its new bytes and its table row where one fits exactly. OverwrittenFieldsText
 * stands apart and words a given list for a message.
 */
#include "history/changed_fields.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vyk {

bool BytesDiffer(ByteView a, ByteView b, const FieldExtent& extent) {
  for (std::size_t i = extent.first; i < extent.first + extent.size; ++i) {
    const std::uint8_t x = i < a.size() ? a[i] : 0;
    const std::uint8_t y = i < b.size() ? b[i] : 0;
    if (x != y) return true;
  }
  return false;
}

std::vector<FieldExtent> ChangedExtents(ByteView loaded, ByteView now, std::span<const TableField> table) {
  std::vector<FieldExtent> extents;
  const DifferingBytes differing = DifferingBytesOf(loaded, now, now.size());
  if (differing.Empty()) return extents;
  // Which bytes a field holds: a record's worth on the stack, more on the heap.
  std::array<bool, 512> onStack{};
  std::unique_ptr<bool[]> onHeap;
  bool* inField = onStack.data();
  if (now.size() > onStack.size()) {
    onHeap = std::make_unique<bool[]>(now.size());
    inField = onHeap.get();
  }
  for (const TableField& row : table) {
    const FieldExtent extent = row.ExtentIn(now);
    // Clips the field to the record: bytes 60 to 67 of a 64-byte record become 60 to 63, which
    // keeps the marks inside the array.
    const std::size_t end = std::min(extent.first + extent.size, now.size());
    if (extent.first >= end || !differing.Meets(extent.first, end)) continue;
    // The marks stop the loop below from reporting these bytes again as a loose run. Fields that
    // overlap still give an extent each.
    std::fill(inField + extent.first, inField + end, true);
    if (BytesDiffer(loaded, now, {extent.first, end - extent.first})) extents.push_back({extent.first, end - extent.first});
  }
  for (std::size_t i = differing.first; i < differing.end;) {
    if (inField[i] || !BytesDiffer(loaded, now, {i, 1})) {
      ++i;
      continue;
    }
    // An equal byte or a field's byte ends a run: if loose bytes 10, 11 and 13 differ, this gives
    // {10, 2} and {13, 1}.
    const std::size_t first = i;
    while (i < differing.end && !inField[i] && BytesDiffer(loaded, now, {i, 1})) ++i;
    extents.push_back({first, i - first});
  }
  std::sort(extents.begin(), extents.end(), [](const FieldExtent& a, const FieldExtent& b) { return a.first < b.first; });
  return extents;
}

void AddChangedFieldRanges(std::vector<FileRange>& ranges, FileSlot& file, const ChangedRecord& changed,
                           std::span<const TableField> table) {
  const RangeRecord record{changed.word, changed.record, changed.offset, changed.now.size()};
  for (const FieldExtent& extent : ChangedExtents(changed.loaded, changed.now, table)) {
    const auto first = changed.now.begin() + static_cast<std::ptrdiff_t>(extent.first);
    FileRange range{&file, changed.offset + extent.first, Bytes(first, first + static_cast<std::ptrdiff_t>(extent.size)),
                    record, {}};
    // The table's field the extent is, when it is one whole.
    for (const TableField& row : table) {
      const FieldExtent field = row.ExtentIn(changed.now);
      // The row's size is taken unclipped here, so a field that was cut at the record's end gets
      // no row.
      if (field.first == extent.first && field.size == extent.size) range.is = {changed.loaded, &row};
    }
    ranges.push_back(std::move(range));
  }
}

std::string OverwrittenFieldsText(std::span<const OverwrittenField> overwritten, std::string_view recordWord,
                                  std::size_t room) {
  // One item per record with its fields: "account 0 PlayerName, RealName".
  std::vector<std::string> items;
  for (std::size_t i = 0; i < overwritten.size(); ++i) {
    // Merges neighbours only, so the entries of one record must stand together.
    if (i > 0 && overwritten[i].record == overwritten[i - 1].record) {
      items.back() += ", " + std::string(overwritten[i].name);
    } else {
      items.push_back(std::string(recordWord) + " " + std::to_string(overwritten[i].record) + " " +
                      std::string(overwritten[i].name));
    }
  }
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string next = text.empty() ? items[i] : text + "; " + items[i];
    const std::size_t left = items.size() - i - 1;
    // Room is kept for the count of the records after this one.
    const std::string more = left > 0 ? " and " + std::to_string(left) + " more" : "";
    // The text kept so far was accepted with room for this same count. With 14 and 15 characters
    // in the first two of three items and a room of 30, the first passes at 14 + 11, the second
    // fails at 31, and the first is returned with " and 2 more".
    if (next.size() + more.size() > room) {
      if (text.empty()) return std::to_string(items.size()) + " " + std::string(recordWord) + (items.size() > 1 ? "s" : "");
      return text + " and " + std::to_string(items.size() - i) + " more";
    }
    text = next;
  }
  return text;
}

}  // namespace vyk

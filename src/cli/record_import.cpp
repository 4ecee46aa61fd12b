/*
 * Compares a record's bytes before and after an import, field by field, and turns the differences
 * into report entries and file ranges to write. ChangedFields makes the mask that
 * NoteChangedRecord and AppendChangedRanges read, so all three must be given the same field list
 * in the same order.
 */
#include "cli/record_import.h"

#include <algorithm>

namespace vyk {

// The match is exact, and the pointer leads into the caller's list, so it lasts no longer than
// that list.
const NamedField* FindNamedField(std::span<const NamedField> fields, std::string_view name) {
  for (const NamedField& named : fields) {
    if (named.name == name) return &named;
  }
  return nullptr;
}

std::optional<std::string> ApplyMember(ByteSpan bytes, const Field& field, const Json& value) {
  return ApplyJsonToField(bytes, field, value);
}

FieldMask ChangedFields(std::span<const NamedField> fields, ByteView before, ByteView after) {
  FieldMask changed = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // If fields 0 and 2 differ the mask is 5. With 64 bits in the mask, a list may hold at most 64
    // fields.
    if (ExtentDiffers(before, after, ExtentOf(fields[i].field))) changed |= FieldMask{1} << i;
  }
  return changed;
}

void NoteChangedRecord(ImportReport& report, std::string_view prefix, std::span<const NamedField> fields,
                       FieldMask changed, ByteView before, ByteView after) {
  if (changed == 0) return;
  ++report.recordsChanged;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if ((changed & (FieldMask{1} << i)) == 0) continue;
    ++report.fieldsChanged;
    if (!report.listChanges) continue;
    report.changes.push_back(std::string(prefix) + std::string(fields[i].name) + " " +
                             JsonOfField(before, fields[i].field).dump() + " -> " +
                             JsonOfField(after, fields[i].field).dump());
  }
}

void AppendChangedRanges(std::vector<FileRange>& ranges, FileSlot* file, std::uint64_t base,
                         std::span<const NamedField> fields, FieldMask changed, ByteView after) {
  std::vector<FieldExtent> extents;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if ((changed & (FieldMask{1} << i)) != 0) extents.push_back(ExtentOf(fields[i].field));
  }
  // The merge below needs the extents by position, which the field list need not follow.
  std::sort(extents.begin(), extents.end(), [](const FieldExtent& a, const FieldExtent& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < extents.size();) {
    std::size_t first = extents[i].first;
    std::size_t end = first + extents[i].size;
    // Extents that touch or overlap are joined: 4 to 6 and 6 to 7 become 4 to 7, while one
    // starting at 10 begins a new range.
    for (++i; i < extents.size() && extents[i].first <= end; ++i) end = std::max(end, extents[i].first + extents[i].size);
    // A range never reaches past the record's bytes; one that is empty after this cut is dropped.
    end = std::min(end, after.size());
    if (first >= end) continue;
    ranges.push_back({file, base + first, Bytes(after.begin() + static_cast<std::ptrdiff_t>(first),
                                                after.begin() + static_cast<std::ptrdiff_t>(end))});
  }
}

}  // namespace vyk

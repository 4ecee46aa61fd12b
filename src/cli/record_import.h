#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/import_report.h"
#include "cli/json_field.h"
#include "fields/field_kinds.h"
#include "fields/game_file_writer.h"

namespace vyk {

// A field of a record under its JSON name.
struct NamedField {
  std::string_view name;
  Field field;
};

// Which fields of a list of named fields changed: bit i for field i.
using FieldMask = std::uint64_t;

const NamedField* FindNamedField(std::span<const NamedField> fields, std::string_view name);

// Stores a member's value in its field of `bytes` by the field's rule; the
// reason when it does not fit, and nothing is changed then.
std::optional<std::string> ApplyMember(ByteSpan bytes, const Field& field, const Json& value);

// The fields whose bytes differ between `before` and `after`.
FieldMask ChangedFields(std::span<const NamedField> fields, ByteView before, ByteView after);

// Counts a changed record in the report and, when it lists changes, adds
// "<prefix>Gems 3 -> 7" for each changed field.
void NoteChangedRecord(ImportReport& report, std::string_view prefix, std::span<const NamedField> fields,
                       FieldMask changed, ByteView before, ByteView after);

// The ranges that write the changed fields of a record found at `base` in
// `file`; fields next to each other in the record share one range.
void AppendChangedRanges(std::vector<FileRange>& ranges, FileSlot* file, std::uint64_t base,
                         std::span<const NamedField> fields, FieldMask changed, ByteView after);

}  // namespace vyk

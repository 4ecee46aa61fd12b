#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json/json_field.h"
#include "cli/json/json_list_writer.h"
#include "cli/json/json_records.h"
#include "cli/kinds/import_report.h"
#include "editing/field_kinds.h"
#include "editing/field_table.h"
#include "history/change_lines.h"
#include "history/changed_records.h"
#include "save/game_file_writer.h"

namespace vyk {

// The member that says which record this is ("account"), or nothing, with
// the error reported, when the record is no object (`object`: "an account
// object") or lacks it (`number`: "the account number").
const JsonMember* RecordNumberOf(const JsonRecord& record, std::string_view member, std::string_view object,
                           std::string_view number, ImportReport& report);

// Writes a field's value as export has it: a number, or a text.
void WriteFieldMember(JsonListWriter& writer, const TableField& row, ByteView bytes);


// Stores a member's value in its field of `bytes`, as the field's editor
// would; the reason when the value does not fit the field or is one the
// editor could not give. A value equal to the one in `bytes` is no change
// and passes, whatever it is. After an error the field's bytes are
// unspecified (nothing is written then).
std::optional<std::string> ApplyMember(ByteSpan bytes, const TableField& row, const JsonMember& member);

// The fields whose bytes differ between `before` and `after`.
FieldMask ChangedFields(std::span<const TableField> fields, ByteView before, ByteView after);

// Counts a changed record in the report and, when it lists changes, adds
// "account 3 (Bram): Gems 3 -> 7" for each changed field.
// `file` is the game file the record is in.
void NoteChangedRecord(ImportReport& report, std::string_view file, std::string_view record, std::uint64_t number,
                       std::string_view name, std::span<const TableField> fields, FieldMask changed, ByteView before,
                       ByteView after);
// Counts a changed record in the report, and nothing else.
void CountChangedRecord(ImportReport& report, FieldMask changed);
// "account 3 (Bram): Gems 3 -> 7" for each field that differs, one line
// each to `say`.
void SayChangedFields(std::string_view record, std::uint64_t number, std::string_view name,
                      std::span<const TableField> fields, ByteView before, ByteView after,
                      const std::function<void(const std::string&)>& say);

}  // namespace vyk

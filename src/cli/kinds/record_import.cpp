/*
 * Holds the steps that imports of numbered records share: finding the number, storing a member in
 * its field, comparing the record before and after, and reporting the difference. A value is
 * stored first and judged afterwards by reading the field back, so a refused value may already be
 * in the bytes. Callers therefore apply members to a working copy and must not write it once an
 * error is reported.
 */
#include "cli/kinds/record_import.h"

#include <algorithm>
#include <bit>

namespace vyk {

const JsonMember* RecordNumberOf(const JsonRecord& record, std::string_view member, std::string_view object,
                           std::string_view number, ImportReport& report) {
  if (!record.members) {
    report.Error(record.Self(), std::string(object) + " is wanted, not " + JsonTypeName(record.notAnObject));
    return nullptr;
  }
  const auto found = std::find_if(record.members->begin(), record.members->end(),
                                  [&](const JsonMember& given) { return given.name == member; });
  if (found == record.members->end()) {
    report.Error(record.Self(), std::string(number) + " (\"" + std::string(member) + "\") is missing");
    return nullptr;
  }
  // Points into the record's own members, so it is good only as long as they are. If the name
  // occurs twice, the first is used.
  return &*found;
}

void WriteFieldMember(JsonListWriter& writer, const TableField& row, ByteView bytes) {
  // What is not a number must be a text here, since get_ref throws on another type.
  const Json value = JsonOfField(bytes, row.FieldIn(bytes));
  if (value.is_number()) {
    writer.Integer(row.name, value.get<long long>());
  } else {
    writer.Text(row.name, value.get_ref<const std::string&>());
  }
}

std::optional<std::string> ApplyMember(ByteSpan bytes, const TableField& row, const JsonMember& member) {
  // Most members of an import give a field the value it has.
  if (row.widthFromLengthByte ? IsExportedValue(bytes, row.FieldIn(bytes), member.value)
                              : IsExportedValue(bytes, row.screen.field, member.value)) {
    return std::nullopt;
  }
  const FieldValue before = row.Read(bytes);
  // Only a message quotes the value.
  const auto quoted = [&member] { return member.Quoted(); };
  if (std::optional<std::string> why = ApplyJsonToField(bytes, row.FieldIn(bytes), member.value, quoted)) return why;
  const FieldValue after = row.Read(bytes);
  // Judged by the value read back, so one that leaves the field as it was passes even where the
  // rule would refuse it. With a range of 1 to 10 and 12 in the file, 12 passes and 13 is refused.
  if (after == before || row.Allows(after)) return std::nullopt;
  if (row.allowed.kind == ValueRule::Kind::kChoices) return quoted() + " is not one of " + row.AllowedValues();
  if (row.allowed.kind == ValueRule::Kind::kRange) return quoted() + " is out of range (" + row.AllowedValues() + ")";
  return quoted() + " is not allowed here: it must be " + row.AllowedValues();
}

FieldMask ChangedFields(std::span<const TableField> fields, ByteView before, ByteView after) {
  FieldMask changed = 0;
  const DifferingBytes differing = DifferingBytesOf(before, after, std::min(before.size(), after.size()));
  if (differing.Empty()) return changed;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The extent is taken from the record's bytes, as a field's width may hang on a length byte in
    // the record.
    const FieldExtent extent = fields[i].ExtentIn(after);
    if (differing.Meets(extent.first, extent.first + extent.size) && ExtentDiffers(before, after, extent)) {
      // Bit i stands for row i of the table, so changes in rows 0 and 2 give the mask 5. The table
      // must not have more rows than the mask has bits.
      changed |= FieldMask{1} << i;
    }
  }
  return changed;
}

void CountChangedRecord(ImportReport& report, FieldMask changed) {
  if (changed == 0) return;
  ++report.recordsChanged;
  // One bit is one changed field, so the mask 5 counts as two.
  report.fieldsChanged += static_cast<std::size_t>(std::popcount(changed));
}

void SayChangedFields(std::string_view record, std::uint64_t number, std::string_view name,
                      std::span<const TableField> fields, ByteView before, ByteView after,
                      const std::function<void(const std::string&)>& say) {
  for (const FieldChange& change : FieldChangesOf(record, number, name, fields, before, after)) say(ChangeLineText(change));
}

void NoteChangedRecord(ImportReport& report, std::string_view file, std::string_view record, std::uint64_t number,
                       std::string_view name, std::span<const TableField> fields, FieldMask changed, ByteView before,
                       ByteView after) {
  if (changed == 0) return;
  ++report.recordsChanged;
  std::vector<FieldChange> changes = FieldChangesOf(record, number, name, fields, before, after);
  report.fieldsChanged += changes.size();
  for (FieldChange& change : changes) {
    // The line must be made before the change is moved into the log, since its texts cannot be
    // relied on afterwards.
    if (report.listChanges) report.changes.push_back(ChangeLineText(change));
    report.logged.push_back({std::string(file), std::move(change)});
  }
}

}  // namespace vyk

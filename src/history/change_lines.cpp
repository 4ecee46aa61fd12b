#include "history/change_lines.h"

#include <algorithm>

#include "console/terminal_text.h"
#include "editing/cp437_utf8.h"
#include "editing/field_rules.h"

namespace vyk {

std::string RecordNameText(ByteView bytes, const Field& nameField) {
  std::string shown = ShownAsText(bytes, nameField);
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\0')) shown.pop_back();
  return Utf8OfCp437(shown);
}

bool IsNumberedRecord(std::string_view record) { return record == "account" || record == "monster"; }

std::string ChangedRecordText(std::string_view record, std::uint64_t number, std::string_view name) {
  std::string text(record);
  if (IsNumberedRecord(record)) text += " " + std::to_string(number);
  if (name.empty()) return text;
  return text + " (" + EscapedForTerminal(name) + ")";
}

std::string ChangeLineText(const FieldChange& change) {
  return ChangedRecordText(change.record, change.number, change.name) + ": " + change.field + " " +
         change.before.dump() + " -> " + change.after.dump();
}

std::vector<FieldChange> FieldChangesOf(std::string_view record, std::uint64_t number, std::string_view name,
                                        std::span<const TableField> fields, ByteView before, ByteView after) {
  std::vector<FieldChange> changes;
  for (const TableField& row : fields) {
    const FieldExtent extent = ExtentOf(row.FieldIn(after));
    const std::size_t end = std::min({extent.first + extent.size, before.size(), after.size()});
    bool differs = false;
    for (std::size_t i = extent.first; i < end && !differs; ++i) differs = before[i] != after[i];
    if (!differs) continue;
    changes.push_back({std::string(record), number, std::string(name), std::string(row.name),
                       JsonOfField(before, row.FieldIn(before)), JsonOfField(after, row.FieldIn(after))});
  }
  return changes;
}

Json ChangeLineJson(const FieldChange& change) {
  Json line = Json::object();
  if (change.record == "account") {
    line["account"] = change.number;
  } else if (change.record == "monster") {
    line["record"] = change.number;
  } else {
    line["part"] = change.record;
  }
  if (!change.name.empty()) line["name"] = change.name;
  line["field"] = change.field;
  line["old"] = change.before;
  line["new"] = change.after;
  return line;
}

}  // namespace vyk

/*
 * Finds which fields of a record differ between two byte images and writes each difference as
 * text, for people or as JSON. FieldChangesOf turns raw bytes into FieldChange values;
 * ChangeLineText and ChangeLineJson format one of them, and AppendChangeMembers lets another
 * writer place the same members inside an object of its own. Nothing is kept between calls.
 */
#include "history/change_lines.h"

#include <algorithm>

#include "console/terminal_text.h"
#include "editing/cp437_utf8.h"
#include "editing/field_rules.h"

namespace vyk {

std::string RecordNameText(ByteView bytes, const Field& nameField) {
  // A name of printable ASCII is its own UTF-8: taken from the bytes as they
  // are, since every line of a large import names its record.
  if (std::optional<ByteView> characters = ExportedCharacters(bytes, nameField)) {
    while (!characters->empty() && (characters->back() == ' ' || characters->back() == 0)) {
      characters = characters->first(characters->size() - 1);
    }
    // One character outside printable ASCII sends the whole name to the conversion below; a name
    // trimmed to nothing passes and gives an empty string.
    if (std::all_of(characters->begin(), characters->end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; })) {
      return std::string(characters->begin(), characters->end());
    }
  }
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
  // Compares only the length both images share, so bytes that one has beyond the other's end do
  // not count as a change.
  const DifferingBytes differing = DifferingBytesOf(before, after, std::min(before.size(), after.size()));
  if (differing.Empty()) return changes;
  changes.reserve(2);
  for (const TableField& row : fields) {
    const FieldExtent extent = row.ExtentIn(after);
    // The field's place comes from the after image, cut to the shared length: a field at 10 of
    // size 4, with 12 bytes before and 20 after, is compared at 10 and 11 only. One that starts
    // past the end gives no change.
    const std::size_t end = std::min({extent.first + extent.size, before.size(), after.size()});
    if (!differing.Meets(extent.first, end)) continue;
    bool differs = false;
    // Meets only rules fields out; a field is listed once one of its own bytes is found to differ.
    for (std::size_t i = extent.first; i < end && !differs; ++i) differs = before[i] != after[i];
    if (!differs) continue;
    changes.push_back({std::string(record), number, std::string(name), std::string(row.name),
                       JsonOfField(before, row.FieldIn(before)), JsonOfField(after, row.FieldIn(after))});
  }
  return changes;
}

namespace {

std::string LibraryDump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

void AppendJsonText(std::string& out, std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
  if (!plain) {
    out += LibraryDump(Json(std::string(text)));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

namespace {

void AppendJsonValue(std::string& out, const Json& value) {
  // Tested before the signed case because is_number_integer also holds for unsigned values, and
  // one above INT64_MAX would come out negative there.
  if (value.is_number_unsigned()) {
    out += std::to_string(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    out += std::to_string(value.get<std::int64_t>());
  } else if (value.is_string()) {
    AppendJsonText(out, value.get_ref<const std::string&>());
  } else {
    out += LibraryDump(value);
  }
}

}  // namespace

// Starts and ends without a comma, so the caller supplies what stands on either side. Any record
// but account or monster is written as a part, and its number is dropped.
void AppendChangeMembers(std::string& out, const FieldChange& change) {
  if (change.record == "account") {
    out += "\"account\":" + std::to_string(change.number);
  } else if (change.record == "monster") {
    out += "\"record\":" + std::to_string(change.number);
  } else {
    out += "\"part\":";
    AppendJsonText(out, change.record);
  }
  if (!change.name.empty()) {
    out += ",\"name\":";
    AppendJsonText(out, change.name);
  }
  out += ",\"field\":";
  AppendJsonText(out, change.field);
  out += ",\"old\":";
  AppendJsonValue(out, change.before);
  out += ",\"new\":";
  AppendJsonValue(out, change.after);
}

std::string ChangeLineJson(const FieldChange& change) {
  std::string line = "{";
  AppendChangeMembers(line, change);
  line += '}';
  return line;
}

}  // namespace vyk

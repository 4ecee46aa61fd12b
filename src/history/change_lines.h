#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <span>

#include "editing/field_json.h"
#include "editing/field_table.h"

namespace vyk {

// One changed field of one record, as every listing of changes tells it:
// the import's dry run, diff, restore, the log and the editors.
struct FieldChange {
  // "account", "monster", or the part of the texts ("chat").
  std::string record;
  // The account's or monster's number; unused for a part of the texts.
  std::uint64_t number = 0;
  // The record's name, "" when it has none.
  std::string name;
  std::string field;
  // The values as export writes them.
  Json before;
  Json after;
};

// A record's name field as a change line names it: its glyphs, without
// trailing blanks.
std::string RecordNameText(ByteView bytes, const Field& nameField);

// "account 0 (Bram)", "monster 3", "chat": the record a line is about; the
// name is a file's text, shown as a terminal can take it.
std::string ChangedRecordText(std::string_view record, std::uint64_t number, std::string_view name);

// "account 0 (Bram): Gems 0 -> 5"; texts as JSON texts, "chat: Greeting \"Hi\" -> \"Hello\"".
std::string ChangeLineText(const FieldChange& change);

// {"account":0,"name":"Bram","field":"Gems","old":0,"new":5}; a monster's
// number is "record", a text's part is "part". Written as the JSON library
// writes such an object (a text that is no valid UTF-8 with U+FFFD), without
// building one: the log writes a line for every field an import changes.
std::string ChangeLineJson(const FieldChange& change);
// Its members without the braces, added to `out`.
void AppendChangeMembers(std::string& out, const FieldChange& change);
// A text as JSON writes it, added to `out`: one of printable ASCII without a
// quote or a backslash as it is, any other through the JSON library.
void AppendJsonText(std::string& out, std::string_view text);

// The fields of the table whose bytes differ between `before` and `after`,
// one record's, as change lines; `record` and `name` as in FieldChange.
std::vector<FieldChange> FieldChangesOf(std::string_view record, std::uint64_t number, std::string_view name,
                                        std::span<const TableField> fields, ByteView before, ByteView after);

// True for the records that carry a number ("account", "monster").
bool IsNumberedRecord(std::string_view record);

}  // namespace vyk

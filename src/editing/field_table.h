#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editing/field_kinds.h"
#include "editing/field_row.h"

namespace vyk {

// A record kind described once: each field's name, its bytes, the values a
// key of its editor can give it, and its place on the editor's screen. The
// editors draw and change their fields from such a table, export and import
// name them by it, and the schema and the manual list them from it.

// A value of a number field that its editor can give, with the word the
// editor shows for it ("Female", "Thief"); empty where it shows the number.
struct NamedValue {
  long long value;
  std::string_view name;
};

// The set of values a key of the editor can give a field.
struct ValueRule {
  enum class Kind {
    kRange,    // every whole number from `lowest` to `highest`
    kChoices,  // exactly the `choices`
    kText,     // a text of at most `maxLength` characters of CP437
  };
  Kind kind = Kind::kText;
  long long lowest = 0;
  long long highest = 0;
  std::span<const NamedValue> choices{};
  std::size_t maxLength = 0;
  // A game code: stored in upper case, so no letter a-z (one typed or
  // imported is stored as its capital).
  bool noLowerCase = false;
};

namespace value_rules {
constexpr ValueRule Range(long long lowest, long long highest) {
  return {ValueRule::Kind::kRange, lowest, highest, {}, 0, false};
}
constexpr ValueRule Choices(std::span<const NamedValue> choices) {
  return {ValueRule::Kind::kChoices, 0, 0, choices, 0, false};
}
constexpr ValueRule Text(std::size_t maxLength) { return {ValueRule::Kind::kText, 0, 0, {}, maxLength, false}; }
constexpr ValueRule GameCode() { return {ValueRule::Kind::kText, 0, 0, {}, 4, true}; }
// What the 16-bit and the 32-bit number entry rules can give.
inline constexpr ValueRule kNumber16 = Range(-32768, 32767);
inline constexpr ValueRule kNumber32 = Range(-2147483648LL, 2147483647LL);
}  // namespace value_rules

// A field's value: a number for the integer kinds, the CP437 characters of
// a text for the text kinds (as the editor shows them, with a fixed text's
// trailing blanks).
using FieldValue = std::variant<long long, std::string>;

// True when a key of the editor can give the field this value. A text's
// characters are counted as bytes of CP437.
bool Allows(const ValueRule& rule, const FieldValue& value);

// The allowed values in words, for messages that follow "is not one of" or
// "must be": "1, 2, 3 (Death Knight, Magic User, Thief)", "0, 5 (No, Yes)",
// "-32768 to 32767", "a text of at most 20 characters".
std::string AllowedValuesText(const ValueRule& rule);

// What a JSON Schema says of a field's value.
struct SchemaFacts {
  std::string_view type;  // "integer" or "string"
  std::optional<long long> minimum;
  std::optional<long long> maximum;
  std::vector<long long> enumValues;  // empty: no enum
  std::optional<std::size_t> maxLength;
};
SchemaFacts SchemaFactsOf(const ValueRule& rule);

// Every value the field's bytes can hold, whatever a key can give: the
// numbers of its width, the texts of its capacity.
ValueRule StoredValuesOf(const Field& field);

// One row of a kind's table.
struct TableField {
  // The JSON member's name, the name in the README and the manual.
  std::string_view name;
  ValueRule allowed;
  // The editor page the field is on, from 1; 0 for an editor of one screen.
  int page = 0;
  // Its key, label and row on that page, its bytes, and how it is shown and
  // changed there.
  FieldRow screen;
  // A text whose width is the length byte in front of it (at most
  // `allowed.maxLength`), not the width of `screen.field`.
  bool widthFromLengthByte = false;
  // ExtentOf(screen.field), worked out once by TableRow: the field's place
  // in every record unless its width is a length byte's.
  FieldExtent extent{0, 0};

  // Where the field's bytes are in these bytes (the record or the program).
  Field FieldIn(ByteView bytes) const;
  // ExtentOf(FieldIn(bytes)), looked up where the width is the field's own:
  // asked of every field of every record a save changes.
  FieldExtent ExtentIn(ByteView bytes) const { return widthFromLengthByte ? ExtentOf(FieldIn(bytes)) : extent; }
  FieldValue Read(ByteView bytes) const;
  bool Allows(const FieldValue& value) const { return vyk::Allows(allowed, value); }
  std::string AllowedValues() const { return AllowedValuesText(allowed); }
  SchemaFacts Schema() const { return SchemaFactsOf(allowed); }
  ValueRule Stored() const { return StoredValuesOf(screen.field); }
  // The FieldRow with the field's bytes as they are in these bytes.
  FieldRow ScreenIn(ByteView bytes) const;
};

// The numbers a range rule allows, as the clamp of a row's entry.
constexpr std::optional<NumberRange> RangeOf(const ValueRule& rule) {
  if (rule.kind != ValueRule::Kind::kRange) return std::nullopt;
  return NumberRange{rule.lowest, rule.highest};
}

// A row whose screen clamps an entry's number to the values it allows, so
// that the editor and the import take the same numbers.
constexpr TableField TableRow(std::string_view name, ValueRule allowed, int page, FieldRow screen,
                              bool widthFromLengthByte = false) {
  screen.range = RangeOf(allowed);
  TableField row{name, allowed, page, screen, widthFromLengthByte};
  row.extent = ExtentOf(screen.field);
  return row;
}

// The row of `name`, if any.
const TableField* FindTableField(std::span<const TableField> table, std::string_view name);

// The rows of one record's names, found quickest when they come in the
// table's order, as export writes them: each search starts behind the row
// found before.
class TableFieldsInOrder {
 public:
  explicit TableFieldsInOrder(std::span<const TableField> table) : table_(table) {}
  const TableField* Find(std::string_view name);

 private:
  std::span<const TableField> table_;
  std::size_t next_ = 0;
};

// The rows of one page, in table order.
std::vector<FieldRow> ScreenRowsOfPage(std::span<const TableField> table, int page);

}  // namespace vyk

/*
 * Describes which values a field may take and finds fields by name in a table. One ValueRule
 * serves three ends: Allows tests a value against it, AllowedValuesText puts it into words, and
 * SchemaFactsOf turns it into schema limits. A TableField first settles its field against the
 * bytes at hand, since a fixed text may be narrowed by its length byte, and then reads it or
 * yields its screen row.
 */
#include "editing/field_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editing/field_rules.h"
#include "editing/overloaded.h"

namespace vyk {

namespace {

// a == b, with short texts compared in place rather than by a call.
bool SameShortText(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  // Two loads of 8 bytes, one from the front and one ending at the last byte, cover sizes 8 to 16,
  // overlapping in the middle: for 11 they take bytes 0 to 7 and 3 to 10. A shorter text would be
  // read out of bounds, and a longer one would have a gap.
  if (size < 8 || size > 16) return a == b;
  std::uint64_t x[2];
  std::uint64_t y[2];
  std::memcpy(&x[0], a.data(), 8);
  std::memcpy(&x[1], a.data() + size - 8, 8);
  std::memcpy(&y[0], b.data(), 8);
  std::memcpy(&y[1], b.data() + size - 8, 8);
  return x[0] == y[0] && x[1] == y[1];
}

std::string Joined(std::span<const NamedValue> choices, bool names) {
  std::string text;
  for (const NamedValue& choice : choices) {
    if (!text.empty()) text += ", ";
    text += names ? std::string(choice.name) : std::to_string(choice.value);
  }
  return text;
}

bool HasNames(std::span<const NamedValue> choices) {
  return std::any_of(choices.begin(), choices.end(), [](const NamedValue& c) { return !c.name.empty(); });
}

}  // namespace

// The value's type must match the rule's kind: a number fails a text rule, and a text fails a
// range or a list of choices. Both ends of a range are allowed.
bool Allows(const ValueRule& rule, const FieldValue& value) {
  if (const auto* number = std::get_if<long long>(&value)) {
    switch (rule.kind) {
      case ValueRule::Kind::kRange: return *number >= rule.lowest && *number <= rule.highest;
      case ValueRule::Kind::kChoices:
        return std::any_of(rule.choices.begin(), rule.choices.end(),
                           [&](const NamedValue& c) { return c.value == *number; });
      case ValueRule::Kind::kText: return false;
    }
    return false;
  }
  const std::string& text = std::get<std::string>(value);
  if (rule.kind != ValueRule::Kind::kText || text.size() > rule.maxLength) return false;
  // A lower case letter is refused, not converted, so the caller must pass the text already in
  // upper case.
  if (rule.noLowerCase) return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return true;
}

std::string AllowedValuesText(const ValueRule& rule) {
  switch (rule.kind) {
    case ValueRule::Kind::kRange: return std::to_string(rule.lowest) + " to " + std::to_string(rule.highest);
    case ValueRule::Kind::kChoices: {
      std::string text = Joined(rule.choices, false);
      // The names follow as a second list in the same order, so the choices 0 "No" and 1 "Yes"
      // read "0, 1 (No, Yes)". One named choice is enough to bring the list.
      if (HasNames(rule.choices)) text += " (" + Joined(rule.choices, true) + ")";
      return text;
    }
    case ValueRule::Kind::kText: break;
  }
  std::string text = "a text of at most " + std::to_string(rule.maxLength) + " characters";
  if (rule.noLowerCase) text += ", stored in upper case";
  return text;
}

// Fills only the facts that suit the kind and leaves the others at their defaults. The names of
// choices and the noLowerCase condition are not carried over, so Allows can be stricter than these
// facts.
SchemaFacts SchemaFactsOf(const ValueRule& rule) {
  SchemaFacts facts;
  switch (rule.kind) {
    case ValueRule::Kind::kRange:
      facts.type = "integer";
      facts.minimum = rule.lowest;
      facts.maximum = rule.highest;
      break;
    case ValueRule::Kind::kChoices:
      facts.type = "integer";
      for (const NamedValue& choice : rule.choices) facts.enumValues.push_back(choice.value);
      break;
    case ValueRule::Kind::kText:
      facts.type = "string";
      facts.maxLength = rule.maxLength;
      break;
  }
  return facts;
}

// The limits come from the storage alone, by integer width or text size; a table row may allow
// less.
ValueRule StoredValuesOf(const Field& field) {
  namespace v = value_rules;
  return std::visit(Overloaded{
                        [](ByteField) { return v::Range(0, 255); },
                        [](CountByteField) { return v::Range(0, 255); },
                        [](Int16Field) { return v::kNumber16; },
                        [](Int32Field) { return v::kNumber32; },
                        [](BlockTextField f) { return v::Text(f.capacity); },
                        [](CharactersField f) { return v::Text(f.size); },
                        [](FixedTextField f) { return v::Text(f.width); },
                        [](CountedTextField f) { return v::Text(f.capacity); },
                        [](GameCodeField) { return v::Text(4); },
                    },
                    field);
}

// The width becomes the smaller of the length byte and `allowed.maxLength`: with a maximum of 20,
// a length byte of 7 gives 7 and one of 30 gives 20. A length byte beyond the span counts as 0,
// which leaves an empty text.
Field TableField::FieldIn(ByteView bytes) const {
  if (!widthFromLengthByte) return screen.field;
  const auto* text = std::get_if<FixedTextField>(&screen.field);
  // At offset 0 there is no byte in front to hold a length, and the subtraction below would wrap
  // around.
  if (!text || text->offset == 0) return screen.field;
  const std::size_t lengthOffset = text->offset - 1;
  const std::size_t length = lengthOffset < bytes.size() ? bytes[lengthOffset] : 0;
  return FixedTextField{text->offset, std::min(length, allowed.maxLength)};
}

FieldValue TableField::Read(ByteView bytes) const {
  const Field field = FieldIn(bytes);
  if (IsIntegerKind(field)) return IntegerValue(bytes, field);
  return ShownAsText(bytes, field);
}

// Works on a copy, so the table keeps its declared width. The row fits the length byte as it is
// now and must be fetched again once that byte changes.
FieldRow TableField::ScreenIn(ByteView bytes) const {
  FieldRow row = screen;
  row.field = FieldIn(bytes);
  return row;
}

const TableField* FindTableField(std::span<const TableField> table, std::string_view name) {
  for (const TableField& row : table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Remembers the place behind the last match, so names asked for in table order cost one comparison
// each. A name out of order is searched from there around to the start: in a table A, B, C with
// `next_` at 2, asking for A tries C, then A, and leaves `next_` at 1. A name that is not found
// leaves `next_` unchanged.
const TableField* TableFieldsInOrder::Find(std::string_view name) {
  // Members mostly come in the table's order, as export writes them.
  if (next_ < table_.size() && SameShortText(table_[next_].name, name)) return &table_[next_++];
  for (std::size_t k = 0; k < table_.size(); ++k) {
    // After a match on the last row `next_` equals the table's size, and the remainder brings it
    // back to 0. An empty table never gets here, so there is no division by zero.
    const std::size_t at = (next_ + k) % table_.size();
    if (table_[at].name == name) {
      next_ = at + 1;
      return &table_[at];
    }
  }
  return nullptr;
}

// Rows keep the table's order and their declared widths; narrowing by a length byte is left to
// ScreenIn.
std::vector<FieldRow> ScreenRowsOfPage(std::span<const TableField> table, int page) {
  std::vector<FieldRow> rows;
  for (const TableField& row : table) {
    if (row.page == page) rows.push_back(row.screen);
  }
  return rows;
}

}  // namespace vyk

#include "editing/field_row.h"

#include <algorithm>

#include "console/blanks.h"
#include "console/colour_text.h"
#include "console/line_entry.h"
#include "console/text_search.h"
#include "editing/field_table.h"

namespace vyk {

namespace {

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// The characters a text field keeps, or 0 for a field that is no text.
std::size_t TextWidthOf(const Field& field) {
  const ValueRule stored = StoredValuesOf(field);
  return stored.kind == ValueRule::Kind::kText ? stored.maxLength : 0;
}

bool IsNumber(const Field& field) { return StoredValuesOf(field).kind != ValueRule::Kind::kText; }

// What the hint row says a number entry takes: the rule's own words, else
// the row's range, else every value of the field's width.
std::string NumbersTaken(const FieldRow& row) {
  if (!row.rule->takes.empty()) return std::string(row.rule->takes);
  const ValueRule range =
      row.range ? value_rules::Range(row.range->lowest, row.range->highest) : StoredValuesOf(row.field);
  return "a number, " + AllowedValuesText(range);
}

void KeepInRange(ByteSpan bytes, const FieldRow& row) {
  if (!row.range || !IsNumber(row.field)) return;
  const long long value = IntegerValue(bytes, row.field);
  SetInteger(bytes, row.field, std::clamp(value, row.range->lowest, row.range->highest));
}

// The field's value as it is stored, to be edited: a text with its colour
// codes, a number in digits. The blanks that fill a text are left out where
// storing the text fills them in again.
std::string StoredValueOf(const FieldRow& row, ByteView bytes) {
  if (IsNumber(row.field)) return std::to_string(IntegerValue(bytes, row.field));
  const std::string text = ShownAsText(bytes, row.field);
  return std::holds_alternative<CountedTextField>(row.field) ? text : WithoutTrailingBlanks(text);
}

EntryField EntryFieldOf(const FieldRow& row, ByteView bytes, const std::string* sharedEntry) {
  const bool text = !IsNumber(row.field);
  EntryField entry{.name = FieldNameOf(row), .width = TextWidthOf(row.field)};
  if (!text) entry.takes = NumbersTaken(row);
  if (sharedEntry) {
    entry.recalled = *sharedEntry;
    entry.recalledIs = text ? "the text typed last" : "the number typed last";
  } else {
    entry.recalled = StoredValueOf(row, bytes);
    entry.recalledIs = text ? "the stored text" : "the stored number";
  }
  // A text the game gave no room (a looks text of length 0): nothing to bring.
  if (text && entry.width == 0) {
    entry.takes = "the text is empty and stays empty";
    entry.recalled.reset();
  }
  return entry;
}

}  // namespace

std::string FieldNameOf(const FieldRow& row) {
  const std::string plain = WithoutColourCodes(row.label);
  // "(1)Player Name" loses its key, "(N)ame" keeps the letter of its word.
  std::string name;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == '(' && i + 2 < plain.size() && plain[i + 2] == ')') {
      if (i + 3 < plain.size() && IsLowerLetter(plain[i + 3])) name.push_back(plain[i + 1]);
      i += 2;
    } else {
      name.push_back(plain[i]);
    }
  }
  name = WithoutSurroundingBlanks(name);
  while (!name.empty() && (name.back() == ':' || name.back() == ';' || name.back() == ' ')) name.pop_back();
  return name;
}

void DrawFieldRow(Screen& screen, const FieldRow& row, ByteView bytes, ValueEnd end) {
  if (row.row > 0) screen.MoveTo(row.row, 1);
  std::string label(row.label);
  std::string value = row.rule->shown(bytes, row.field);
  std::string text;
  if (!label.empty() && label.back() == ';') {
    RenderColourCodes(screen, label);
    text = std::move(value);
  } else {
    text = label + value;
  }
  const std::size_t before = text.size();
  RenderColourCodes(screen, text);
  if (end == ValueEnd::kEndsRow && text.size() != before) screen.LineEnd();
}

void DrawFieldRows(Screen& screen, std::span<const FieldRow> rows, ByteView bytes, ValueEnd end) {
  for (const FieldRow& row : rows) DrawFieldRow(screen, row, bytes, end);
}

const FieldRow* FindFieldRow(std::span<const FieldRow> rows, Key key) {
  const Key upper = UpperKey(key);
  for (const FieldRow& row : rows) {
    if (row.key == upper) return &row;
  }
  return nullptr;
}

void ChangeField(Console& console, const FieldRow& row, ByteSpan bytes, std::span<std::string> keptEntries) {
  if (!row.rule->asksForEntry) {
    std::string none;
    row.rule->apply(bytes, row.field, none);
    return;
  }
  const bool kept = row.answerFrom != AnswerFrom::kField && row.keptEntry < keptEntries.size();
  if (kept) {
    std::string& entry = keptEntries[row.keptEntry];
    const bool shared = row.answerFrom == AnswerFrom::kSharedEntry;
    LineEntry(console, entry, EntryFieldOf(row, bytes, shared ? &entry : nullptr));
    row.rule->apply(bytes, row.field, entry);
    KeepInRange(bytes, row);
    return;
  }
  std::string answer;
  LineEntry(console, answer, EntryFieldOf(row, bytes, nullptr));
  if (answer.empty()) return;
  row.rule->apply(bytes, row.field, answer);
  KeepInRange(bytes, row);
}

}  // namespace vyk

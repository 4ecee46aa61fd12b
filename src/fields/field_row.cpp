/*
 * Draws the rows of an editor's screen and applies a key's change to the record's bytes, both
 * through the row's rule, which formats the value and stores the entry.
 */
#include "fields/field_row.h"

#include "console/colour_text.h"
#include "console/line_entry.h"

namespace vyk {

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
  // The call can change the length of `text`; a changed length is what asks for the line end here.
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
  // A kept entry is applied even when left empty, and an index outside `keptEntries` falls through
  // to a fresh answer, where an empty entry leaves the bytes alone.
  if (row.answerFrom == AnswerFrom::kKeptEntry && row.keptEntry < keptEntries.size()) {
    std::string& entry = keptEntries[row.keptEntry];
    LineEntry(console, entry);
    row.rule->apply(bytes, row.field, entry);
    return;
  }
  std::string answer;
  LineEntry(console, answer);
  if (!answer.empty()) row.rule->apply(bytes, row.field, answer);
}

}  // namespace vyk

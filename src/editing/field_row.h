#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/keys.h"
#include "editing/field_kinds.h"
#include "editing/field_rules.h"

namespace vyk {

// Where a line entry for a field starts from.
enum class AnswerFrom {
  // Nothing: an empty answer leaves the field exactly as it was.
  kField,
  // One of the editor's kept entries, which the entry works on and keeps for
  // the rest of the run; it belongs to this field alone, so Up brings the
  // field's stored value.
  kKeptEntry,
  // A kept entry that several fields share (the shared number text): Up
  // brings the entry itself.
  kSharedEntry,
};

// One field of an editor as data: its key, its label, the row it is drawn on,
// where its bytes are, how it is shown and changed, and where its answer
// comes from.
struct FieldRow {
  Key key;
  std::string_view label;  // colour-coded; a final ";" keeps the value on the label's row
  Field field;
  const FieldRule* rule;
  AnswerFrom answerFrom = AnswerFrom::kField;
  std::size_t keptEntry = 0;  // which of the editor's kept entries
  int row = 0;                // 0: the row the cursor stands on
  // A number field's range: an entry's number is clamped into it. None: the
  // rule alone decides (as the text, flag and cycle rules do).
  std::optional<NumberRange> range{};
};

// How a value that ends in ";" is drawn: as the renderer has it (no line end,
// so the next label follows on the same row), or with its row ended anyway.
enum class ValueEnd { kAsRendered, kEndsRow };

// The row's label followed by its value, through the colour-code renderer.
void DrawFieldRow(Screen& screen, const FieldRow& row, ByteView bytes, ValueEnd end);
void DrawFieldRows(Screen& screen, std::span<const FieldRow> rows, ByteView bytes, ValueEnd end);

// The row of `key` (taken in upper case), if any.
const FieldRow* FindFieldRow(std::span<const FieldRow> rows, Key key);

// The field's name as its label shows it: "  `2(`51`2)Player Name     : `0"
// is "Player Name", "  `2(`5N`2)ame    :" is "Name".
std::string FieldNameOf(const FieldRow& row);

// Changes the field by its rule: a line entry on row 20 first where the rule
// asks for one, on the row's kept entry or on an empty answer, then the
// number clamped into the row's range. The entry is told the field's name,
// its width or what it takes, and what Up brings.
void ChangeField(Console& console, const FieldRow& row, ByteSpan bytes, std::span<std::string> keptEntries);

}  // namespace vyk

#pragma once

#include <string>
#include <string_view>

#include "editing/field_kinds.h"

namespace vyk {

// How a key shows and changes its field: the value as shown after the label,
// whether a line entry comes first, and how the answer (the entry text, which
// a rule may rewrite, as the number rules do) becomes the field's bytes.
struct FieldRule {
  std::string (*shown)(ByteView bytes, const Field& field);
  bool asksForEntry;
  void (*apply)(ByteSpan bytes, const Field& field, std::string& answer);
  // What an entry takes, as the hint row says it, where the rule does more
  // than keep a number in its range ("a number; wraps to 16 bits"); empty:
  // said from the row's range or the field's width.
  std::string_view takes{};
};

// The numbers an entry may leave in its field: whatever the rule makes of
// the answer is clamped to them.
struct NumberRange {
  long long lowest;
  long long highest;
};

// The rules every editor shares; an editor with a field of its own kind (a
// flag, a cycle) defines a FieldRule of its own.
namespace field_rules {
// Block text: shown as its value, stored as an edited text.
extern const FieldRule kBlockText;
// Plain characters, cut or padded to their size.
extern const FieldRule kCharacters;
// Fixed text, fitted to its width.
extern const FieldRule kFixedText;
// Counted text, cut to its capacity, never padded.
extern const FieldRule kCountedText;
// Game code: cut or padded to 4, upper case.
extern const FieldRule kGameCode;
// The 16-bit and 32-bit number entry rules, shown as plain digits ("-5").
extern const FieldRule kNumber16;
extern const FieldRule kNumber32;
// The 32-bit rule into a 16-bit field: only the low 16 bits are kept.
extern const FieldRule kNumber32Low16;
}  // namespace field_rules

// The pieces the rules are made of, for editors that combine them anew.
std::string ShownAsText(ByteView bytes, const Field& field);
std::string ShownAsDigits(ByteView bytes, const Field& field);
// Stores the answer in a text field of any kind, by that kind's own rule.
void StoredAsText(ByteSpan bytes, const Field& field, std::string& answer);

}  // namespace vyk

/*
 * Joins the field kinds to the shared rules by which an editor shows and changes a field. A rule
 * is a pair of function pointers: one turns the field's bytes into text, the other turns an answer
 * into bytes. The text functions pick the accessor from the kind the field holds, while the number
 * functions hand the parsed answer to SetInteger.
 */
#include "editing/field_rules.h"

#include <cstdint>

#include "console/number_entry.h"
#include "editing/overloaded.h"

namespace vyk {

namespace {

void ApplyNumber16(ByteSpan bytes, const Field& field, std::string& answer) {
  SetInteger(bytes, field, ApplyNumberRule16(answer));
}

void ApplyNumber32(ByteSpan bytes, const Field& field, std::string& answer) {
  SetInteger(bytes, field, ApplyNumberRule32(answer));
}

// Only the low 16 bits of the 32-bit result survive, read as signed, so 65541 (0x10005) is stored
// as 5.
void ApplyNumber32Low16(ByteSpan bytes, const Field& field, std::string& answer) {
  // 40000 becomes -25536.
  const auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(ApplyNumberRule32(answer)));
  SetInteger(bytes, field, static_cast<std::int16_t>(low));
}

}  // namespace

// A number kind reaches the last branch and gives an empty text.
std::string ShownAsText(ByteView bytes, const Field& field) {
  return std::visit(Overloaded{
                        [&](BlockTextField f) { return ValueOf(bytes, f); },
                        [&](CharactersField f) { return CharactersOf(bytes, f); },
                        [&](FixedTextField f) { return ReadFixedText(bytes, f); },
                        [&](CountedTextField f) { return ReadCountedText(bytes, f); },
                        [&](GameCodeField f) { return ReadGameCode(bytes, f); },
                        [](auto) { return std::string(); },
                    },
                    field);
}

std::string ShownAsDigits(ByteView bytes, const Field& field) { return std::to_string(IntegerValue(bytes, field)); }

// A fixed text is padded here because WriteFixedText alone would leave the old characters behind a
// shorter answer. A number kind is left untouched.
void StoredAsText(ByteSpan bytes, const Field& field, std::string& answer) {
  std::visit(Overloaded{
                 [&](BlockTextField f) { WriteEdited(bytes, f, answer); },
                 [&](CharactersField f) { WriteCharacters(bytes, f, answer); },
                 [&](FixedTextField f) { WriteFixedText(bytes, f, FitToWidth(answer, f.width)); },
                 [&](CountedTextField f) { WriteCountedText(bytes, f, answer); },
                 [&](GameCodeField f) { WriteGameCode(bytes, f, answer); },
                 [](auto) {},
             },
             field);
}

namespace field_rules {
// The five text rules hold the same functions, since the field's own kind decides how the text is
// read and stored.
const FieldRule kBlockText{ShownAsText, true, StoredAsText};
const FieldRule kCharacters{ShownAsText, true, StoredAsText};
const FieldRule kFixedText{ShownAsText, true, StoredAsText};
const FieldRule kCountedText{ShownAsText, true, StoredAsText};
const FieldRule kGameCode{ShownAsText, true, StoredAsText};
const FieldRule kNumber16{ShownAsDigits, true, ApplyNumber16};
const FieldRule kNumber32{ShownAsDigits, true, ApplyNumber32};
// The hint is spelled out because a number outside the 16-bit range is wrapped here, which a plain
// range would not tell.
const FieldRule kNumber32Low16{ShownAsDigits, true, ApplyNumber32Low16, "a number; wraps to 16 bits"};
}  // namespace field_rules

}  // namespace vyk

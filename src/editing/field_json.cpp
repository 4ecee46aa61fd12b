/*
 * Turns a stored field into the JSON value of an export, and checks whether a given JSON value
 * equals a stored one without building the export's value. JsonOfField chooses between a number
 * and text, which ExportedText makes as a copy; IsExportedValue compares in place, with
 * ExportedCharacters giving a view of the record's own bytes. Both ways drop trailing spaces
 * through UnpaddedSize, and a change to one must be matched in the other.
 */
#include "editing/field_json.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "editing/cp437_utf8.h"
#include "editing/field_rules.h"
#include "editing/field_table.h"
#include "editing/overloaded.h"

namespace vyk {

std::string ExportedText(ByteView bytes, const Field& field) {
  std::string text = ShownAsText(bytes, field);
  if (PaddedByRule(field)) {
    text.resize(UnpaddedSize(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  }
  return text;
}

// The view points into `bytes` and must not outlive them. A field that reaches past the end of the
// record gives nothing, as does a field of any kind but the two handled here.
std::optional<ByteView> ExportedCharacters(ByteView bytes, const Field& field) {
  std::optional<ByteView> shown;
  if (const auto* block = std::get_if<BlockTextField>(&field)) {
    if (block->lengthOffset + 1 + block->capacity > bytes.size()) return std::nullopt;
    // A length byte above the capacity is held to it, so a stored 40 in a block of 30 reads 30
    // characters and not the bytes of the next field.
    const std::size_t length = std::min<std::size_t>(bytes[block->lengthOffset], block->capacity);
    shown = bytes.subspan(block->lengthOffset + 1, length);
  } else if (const auto* characters = std::get_if<CharactersField>(&field)) {
    if (characters->offset + characters->size > bytes.size()) return std::nullopt;
    shown = bytes.subspan(characters->offset, characters->size);
  }
  if (shown) shown = shown->first(UnpaddedSize(*shown));
  return shown;
}

namespace {

bool SameInteger(long long stored, const Json& value) {
  if (const auto* given = value.get_ptr<const Json::number_unsigned_t*>()) {
    // Without the sign test a stored -1 would turn into 18446744073709551615 in the cast and equal
    // that number.
    return stored >= 0 && static_cast<std::uint64_t>(stored) == *given;
  }
  if (const auto* given = value.get_ptr<const Json::number_integer_t*>()) return stored == *given;
  return false;
}

bool SameText(std::optional<ByteView> characters, const Json& value) {
  const auto* text = value.get_ptr<const Json::string_t*>();
  if (!text || !characters || characters->size() != text->size()) return false;
  // Printable ASCII is its own glyph in CP437, byte for byte.
  for (std::size_t i = 0; i < text->size(); ++i) {
    const auto c = static_cast<std::uint8_t>((*text)[i]);
    if (c < 0x20 || c > 0x7E || c != (*characters)[i]) return false;
  }
  return true;
}

}  // namespace

// False does not prove a difference: text with a character outside printable ASCII, and the field
// kinds that fall to the last case, give false even where JsonOfField might produce this very
// value.
bool IsExportedValue(ByteView bytes, const Field& field, const Json& value) {
  return std::visit(Overloaded{
                        [&](ByteField f) { return SameInteger(Get(bytes, f), value); },
                        [&](CountByteField f) { return SameInteger(Get(bytes, f), value); },
                        [&](Int16Field f) { return SameInteger(Get(bytes, f), value); },
                        [&](Int32Field f) { return SameInteger(Get(bytes, f), value); },
                        [&](BlockTextField) { return SameText(ExportedCharacters(bytes, field), value); },
                        [&](CharactersField) { return SameText(ExportedCharacters(bytes, field), value); },
                        [](auto) { return false; },
                    },
                    field);
}

bool PaddedByRule(const Field& field) {
  return std::holds_alternative<BlockTextField>(field) || std::holds_alternative<CharactersField>(field) ||
         std::holds_alternative<FixedTextField>(field) || std::holds_alternative<GameCodeField>(field);
}

// Only spaces at the end count as padding: " ab  " gives 3, and a text of nothing but spaces gives
// 0.
std::size_t UnpaddedSize(ByteView text) {
  std::size_t size = text.size();
  while (size > 0 && text[size - 1] == ' ') --size;
  return size;
}

Json JsonOfField(ByteView bytes, const Field& field) {
  if (StoredValuesOf(field).kind == ValueRule::Kind::kRange) return IntegerValue(bytes, field);
  // The padding is dropped while the text is still CP437, one byte to a character, and only then
  // is it converted.
  return Utf8OfCp437(ExportedText(bytes, field));
}

}  // namespace vyk

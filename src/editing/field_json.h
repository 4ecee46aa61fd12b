#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "editing/field_kinds.h"

namespace vyk {

using Json = nlohmann::ordered_json;

// A field's value as export writes it: texts as UTF-8 of their glyphs,
// numbers as numbers. A text that the editors pad with blanks to its field's
// width is written without its trailing blanks, since they are padding; a
// counted text, never padded, is written exactly.
Json JsonOfField(ByteView bytes, const Field& field);

// The text as export writes it, in CP437.
std::string ExportedText(ByteView bytes, const Field& field);

// The characters of a block text or a plain characters field as export
// writes them (without the padding), where they lie in `bytes`; nothing for
// another kind or a field beyond the bytes.
std::optional<ByteView> ExportedCharacters(ByteView bytes, const Field& field);

// Whether `value` is what export writes for the field as `bytes` hold it,
// told without building the field's text: such a value is no change. False
// also where it cannot be told so (a text with a character beyond printable
// ASCII, a kind of the game program).
bool IsExportedValue(ByteView bytes, const Field& field, const Json& value);

// Whether the editors pad the field's text with blanks to its width.
bool PaddedByRule(const Field& field);
// How many of the bytes are left without their trailing blanks.
std::size_t UnpaddedSize(ByteView text);

}  // namespace vyk

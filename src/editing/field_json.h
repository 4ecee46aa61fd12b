#pragma once

#include <cstddef>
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

// Whether the editors pad the field's text with blanks to its width.
bool PaddedByRule(const Field& field);
// How many of the bytes are left without their trailing blanks.
std::size_t UnpaddedSize(ByteView text);

}  // namespace vyk

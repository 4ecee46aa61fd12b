#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fields/field_kinds.h"

namespace vyk {

using Json = nlohmann::ordered_json;

// A field's value as export writes it: texts as UTF-8 of their glyphs,
// numbers as numbers. A text that the editors pad with blanks to its field's
// width is written without its trailing blanks, since they are padding; a
// counted text, never padded, is written exactly.
Json JsonOfField(ByteView bytes, const Field& field);

// Whether the editors pad the field's text with blanks to its width.
bool PaddedByRule(const Field& field);
// How many of the bytes are left without their trailing blanks.
std::size_t UnpaddedSize(ByteView text);

// Stores a value given for the field by the rule the editors use for it (an
// edited block text gets its full length, a fixed text is padded to its
// width, a game code is upper case). A padded text that differs from the
// field's only in trailing blanks is no change. The reason, when the value does not fit
// the field: a wrong type, a text too long or outside CP437, a number out of
// range. Nothing is changed then. `quoted` is the value as a message quotes
// it (as the input wrote it).
std::optional<std::string> ApplyJsonToField(ByteSpan bytes, const Field& field, const Json& value,
                                            const std::string& quoted);

// True when any byte of the extent differs between the two.
bool ExtentDiffers(ByteView before, ByteView after, const FieldExtent& extent);

// The JSON type of a value, in words, for messages.
std::string JsonTypeName(const Json& value);

}  // namespace vyk

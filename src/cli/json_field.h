#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fields/field_kinds.h"

namespace vyk {

using Json = nlohmann::ordered_json;

// A field's value as export writes it: texts as UTF-8 of their glyphs, whole
// (a fixed text with its trailing blanks), numbers as numbers.
Json JsonOfField(ByteView bytes, const Field& field);

// Stores a value given for the field by the rule the editors use for it (an
// edited block text gets its full length, a fixed text is padded to its
// width, a game code is upper case). The reason, when the value does not fit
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

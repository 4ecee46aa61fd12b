#pragma once

#include <optional>
#include <string>

#include "fields/field_json.h"
#include "fields/field_kinds.h"

namespace vyk {

// Stores a value given for the field by the rule the editors use for it (an
// edited block text gets its full length, a fixed text is padded to its
// width, a game code is upper case). The reason, when the value does not fit
// the field: a wrong type, a text too long or outside CP437, a number out of
// range. Nothing is changed then.
std::optional<std::string> ApplyJsonToField(ByteSpan bytes, const Field& field, const Json& value);

// True when any byte of the extent differs between the two.
bool ExtentDiffers(ByteView before, ByteView after, const FieldExtent& extent);

// The JSON type of a value, in words, for messages.
std::string JsonTypeName(const Json& value);

}  // namespace vyk

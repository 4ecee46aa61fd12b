#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editing/field_json.h"
#include "editing/field_kinds.h"

namespace vyk {

// Stores a value given for the field by the rule the editors use for it (an
// edited block text gets its full length, a fixed text is padded to its
// width, a game code is upper case). A padded text that differs from the
// field's only in trailing blanks is no change. The reason, when the value does not fit
// the field: a wrong type, a text too long or outside CP437, a number out of
// range. Nothing is changed then. `quoted` gives the value as a message
// quotes it (as the input wrote it); it is asked only for a message.
std::optional<std::string> ApplyJsonToField(ByteSpan bytes, const Field& field, const Json& value,
                                            const std::function<std::string()>& quoted);

// True when any byte of the extent differs between the two.
bool ExtentDiffers(ByteView before, ByteView after, const FieldExtent& extent);

// The JSON type of a value, in words, for messages.
std::string JsonTypeName(const Json& value);

}  // namespace vyk

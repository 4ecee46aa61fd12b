#pragma once

#include <nlohmann/json.hpp>

#include "fields/field_kinds.h"

namespace vyk {

using Json = nlohmann::ordered_json;

// A field's value as export writes it: texts as UTF-8 of their glyphs, whole
// (a fixed text with its trailing blanks), numbers as numbers.
Json JsonOfField(ByteView bytes, const Field& field);

}  // namespace vyk

#pragma once

#include <span>
#include <string_view>

#include "fields/field_kinds.h"

namespace vyk {

// A field of a record under the name the game's data knows it by.
struct NamedPlayerField {
  std::string_view name;
  Field field;
};

// Every named field of an account, in record order (the length bytes travel
// with their texts).
std::span<const NamedPlayerField> PlayerFieldNames();

}  // namespace vyk

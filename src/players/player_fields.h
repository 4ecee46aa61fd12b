#pragma once

#include <span>
#include <vector>

#include "editing/field_table.h"

namespace vyk {

// Every field of an account, in record order (the length bytes travel with
// their texts): its name, its bytes, the values the account field editor can
// give it, and its page, key and label there.
std::span<const TableField> PlayerFieldTable();

// The pages of the account field editor.
inline constexpr int kPlayerFieldPages = 4;

// The runs of bytes of a record that no field covers: the game's own, which
// VYK never changes.
std::vector<FieldExtent> PlayerGameAreas();

}  // namespace vyk

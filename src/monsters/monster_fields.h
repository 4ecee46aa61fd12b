#pragma once

#include <span>

#include "editing/field_table.h"

namespace vyk {

// Every field of a monster, in record order: its name, its bytes, the values
// the monster editor can give it, and its key, label and row there.
std::span<const TableField> MonsterFieldTable();

}  // namespace vyk

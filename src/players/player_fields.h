#pragma once

#include <span>

#include "fields/field_table.h"

namespace vyk {

// Every field of an account, in record order (the length bytes travel with
// their texts): its name, its bytes, the values the account field editor can
// give it, and its page, key and label there.
std::span<const TableField> PlayerFieldTable();

}  // namespace vyk

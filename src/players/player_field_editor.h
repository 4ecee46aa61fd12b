#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "console/console.h"
#include "editing/field_row.h"
#include "players/player_fields.h"
#include "players/player_table.h"

namespace vyk {

// The fields of page 1 to 4 of the editor, in the order of their rows.
std::span<const FieldRow> PlayerFieldRows(int page);

// The full-screen editor of one account at a time, on four pages of fields,
// opened on page 1 of `account` (clamped to the highest account). Every change
// goes into `table` at once; nothing is written to the file here. Every
// numeric field is answered through `sharedNumberText`, which outlives the
// editor. Returns after Q, with the screen cleared.
void PlayerFieldEditor(Console& console, PlayerTable& table, std::size_t account, std::string& sharedNumberText);

}  // namespace vyk

#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "players/player_table.h"

namespace vyk {

// One row per account from `first` to `last` (both within the table): the
// number in light green, then from column 10 the player name through the
// colour-code renderer, or "Empty Account" in red. Rows follow one another
// down the screen and scroll.
void ListAccounts(Screen& screen, const PlayerTable& table, std::size_t first, std::size_t last);
// One row of that list.
void ListAccount(Screen& screen, const PlayerTable& table, std::size_t account);

// The accounts whose player name or real name holds `part`, letter case and
// colour codes aside, in account order. Empty accounts are no players and
// are left out.
std::vector<std::size_t> AccountsNamedWith(const PlayerTable& table, std::string_view part);

}  // namespace vyk

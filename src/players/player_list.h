#pragma once

#include <cstddef>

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

}  // namespace vyk

/*
 * Prints accounts as rows and finds them by name, only reading the table. ListAccounts leaves each
 * row to ListAccount, and the numbers AccountsNamedWith returns can be passed to ListAccount.
 */
#include "players/player_list.h"

#include "console/colour_text.h"
#include "console/colours.h"
#include "console/text_search.h"

namespace vyk {

void ListAccount(Screen& screen, const PlayerTable& table, std::size_t account) {
  const PlayerRecord& record = table.Record(account);
  screen.SetColour(kLightGreen);
  screen.PrintNumber(static_cast<long long>(account));
  screen.MoveToColumn(10);
  screen.SetColour(kGreen);
  if (IsEmptyAccount(record)) {
    screen.SetColour(kRed);
    screen.PrintLine("Empty Account");
    return;
  }
  std::string name = record.Value(player_fields::PlayerName);
  // Kept to tell afterwards whether rendering changed the length of the name.
  const std::size_t before = name.size();
  RenderColourCodes(screen, name);
  // A name ending in ";" would otherwise pull the next account onto its row.
  if (name.size() != before) screen.LineEnd();
}

void ListAccounts(Screen& screen, const PlayerTable& table, std::size_t first, std::size_t last) {
  // The Count() test also covers an empty table, whose Highest() wraps round to the largest
  // size_t: as last it prints nothing.
  for (std::size_t k = first; k <= last && k < table.Count(); ++k) ListAccount(screen, table, k);
}

std::vector<std::size_t> AccountsNamedWith(const PlayerTable& table, std::string_view part) {
  std::vector<std::size_t> found;
  for (std::size_t k = 0; k < table.Count(); ++k) {
    const PlayerRecord& record = table.Record(k);
    // Without this, searching for "x" would find every account MarkAccountEmpty has marked.
    if (IsEmptyAccount(record)) continue;
    if (ShownTextHolds(record.Value(player_fields::PlayerName), part) ||
        ShownTextHolds(record.Value(player_fields::RealName), part)) {
      found.push_back(k);
    }
  }
  return found;
}

}  // namespace vyk

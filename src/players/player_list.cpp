#include "players/player_list.h"

#include "console/colour_text.h"
#include "console/colours.h"

namespace vyk {

void ListAccounts(Screen& screen, const PlayerTable& table, std::size_t first, std::size_t last) {
  for (std::size_t k = first; k <= last && k < table.Count(); ++k) {
    const PlayerRecord& record = table.Record(k);
    screen.SetColour(kLightGreen);
    screen.PrintNumber(static_cast<long long>(k));
    screen.MoveToColumn(10);
    screen.SetColour(kGreen);
    if (IsEmptyAccount(record)) {
      screen.SetColour(kRed);
      screen.PrintLine("Empty Account");
      continue;
    }
    std::string name = record.Value(player_fields::PlayerName);
    const std::size_t before = name.size();
    RenderColourCodes(screen, name);
    // A name ending in ";" would otherwise pull the next account onto its row.
    if (name.size() != before) screen.LineEnd();
  }
}

}  // namespace vyk

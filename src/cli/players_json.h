#pragma once

#include "cli/import_report.h"
#include "cli/json_field.h"
#include "players/player_table.h"

namespace vyk {

// A list of one object per account: "account", "empty", then every named
// field.
Json ExportPlayers(const PlayerTable& table);

// Applies a list of such objects to the table in memory: only the fields
// given change, each by the editors' rule. "empty": true empties an account
// as Delete does. Any error leaves the table as it was.
ImportReport ImportPlayers(PlayerTable& table, const Json& input);

}  // namespace vyk

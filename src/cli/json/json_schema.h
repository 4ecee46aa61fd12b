#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/json/json_field.h"

namespace vyk {

// JSON Schemas (draft 2020-12) of what `vyk export` writes and `vyk import`
// takes, made from the field tables: each field's type, and the values a key
// of its editor can give it (minimum and maximum, an enum for the flags, the
// sex and the class, the longest text). Unknown members are refused, as the
// import refuses them; only the record's number is required.
Json PlayersSchema();
Json MonstersSchema();
Json TextsSchema();

// The schema of "players", "monsters" or "texts", as text; nothing for any
// other kind.
std::optional<std::string> JsonSchemaText(std::string_view kind);

}  // namespace vyk

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyk {

// The field names of a kind ("players", "monsters", "texts"; "" for all of
// them), as --field takes them: the tables' names, and "empty" for players.
std::vector<std::string> FieldNamesOf(std::string_view kind);

bool IsFieldName(std::string_view kind, std::string_view name);

// "no field of players is called "gems"; did you mean Gems?": the message
// for a name that is none, with the nearest names where any is near.
std::string UnknownFieldMessage(std::string_view kind, std::string_view name);

}  // namespace vyk

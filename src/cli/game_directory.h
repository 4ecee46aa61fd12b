#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "save/journal_rollback.h"

namespace vyk {

// The game directory as a prefix of the game's file names: `given` with a
// "/" behind it, or else the path that VYK.CFG in the current directory
// holds. A failure when neither names one.
Result<std::string> GameDirectory(const std::optional<std::string>& given);

// The places whose trail a reader takes in, as game-directory prefixes,
// older first: the trail that releases before this one kept beside VYK.CFG
// in the current directory, when VYK.CFG names this game and that is
// another place than the game's; then the game's own.
std::vector<std::string> TrailPlaces(const std::string& gameDirectory);

// A copy named on the command line: COPY as given, or, where no such file is
// and it is a name alone, the copy of that name in the game's trail (or an
// older trail here).
std::string CopyPath(const std::string& given, const std::string& gameDirectory);

// Readies the game directory before any command reads a game file in it: a
// save cut short by a crash is rolled back first. What was found and done,
// a line for the user each.
std::vector<FoundJournal> PrepareGameDirectory(const std::string& directory);

}  // namespace vyk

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

// Readies the game directory before any command reads a game file in it: a
// save cut short by a crash is rolled back first. What was found and done,
// a line for the user each.
std::vector<FoundJournal> PrepareGameDirectory(const std::string& directory);

}  // namespace vyk

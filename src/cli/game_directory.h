#pragma once

#include <optional>
#include <string>

namespace vyk {

// The game directory as a prefix of the game's file names: `given` with a
// "/" behind it, or else the path that VYK.CFG in the current directory
// holds. Nothing, with `error` set, when neither names one.
std::optional<std::string> GameDirectory(const std::optional<std::string>& given, std::string& error);

}  // namespace vyk

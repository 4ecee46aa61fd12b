#pragma once

#include <optional>
#include <string>

namespace vyk {

// The game directory as a prefix of the game's file names: `given` with a
// "/" behind it, or else the path that VYK.CFG in the current directory
// holds. Nothing, with `error` set, when neither names one.
std::optional<std::string> GameDirectory(const std::optional<std::string>& given, std::string& error);

// Readies the game directory before any command reads a game file in it:
// the place where a write cut short by a crash is put right first. False,
// with `error` set, when that fails and the files must not be read.
bool PrepareGameDirectory(const std::string& directory, std::string& error);

}  // namespace vyk

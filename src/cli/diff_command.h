#pragma once

#include <span>
#include <string>

#include "cli/command_table.h"

namespace vyk {

// `vyk diff KIND OLD [NEW] [--json] [--game DIR]`: the fields whose values
// differ between two copies of a game file, or a copy and the game's own
// file; the exit status as diff(1) has it (0 the same, 1 different, 2 trouble).
int RunDiffCommand(std::span<const std::string> arguments, CommandStreams& streams);

}  // namespace vyk

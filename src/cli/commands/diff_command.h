#pragma once

#include "cli/command_table.h"

namespace vyk {

// `vyk diff KIND OLD [NEW]`: the fields whose values differ between two
// copies of a game file, or a copy and the game's own file; the status as
// diff(1) has it (0 the same, 1 different, 2 trouble).
Status RunDiffCommand(CommandCall& call, ReadiedGameFiles& game);

}  // namespace vyk

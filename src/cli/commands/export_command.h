#pragma once

#include "cli/command_table.h"

namespace vyk {

inline constexpr OptionSpec kLinesOption{.name = "lines", .help = "one object per line (JSON Lines) instead of one list"};

// `vyk export KIND`: the game's data as JSON on standard output, written as
// it is read.
Status RunExportCommand(CommandCall& call, ReadiedGameFiles& game);

}  // namespace vyk

#pragma once

#include "cli/command_line.h"
#include "cli/command_table.h"

namespace vyk {

inline constexpr OptionSpec kLinesOption{.name = "lines", .help = "one object per line (JSON Lines) instead of one list"};

// `vyk export KIND`: the game's data as JSON on standard output, written as
// it is read.
Status RunExportCommand(CommandCall& call);

// `vyk import KIND FILE|-`: a JSON file read as a stream and applied to the
// game's files in one write, or not at all.
Status RunImportCommand(CommandCall& call);

}  // namespace vyk

#pragma once

#include "cli/command_table.h"

namespace vyk {

// `vyk import KIND FILE|-`: a JSON file read as a stream and applied to the
// game's files in one write, or not at all.
Status RunImportCommand(CommandCall& call, ReadiedGameFiles& game);

}  // namespace vyk

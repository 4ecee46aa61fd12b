#pragma once

#include "cli/command_table.h"

namespace vyk {

// `vyk sample DIR`: a practice set-up, with an invented game, in a new or
// empty DIR.
Status RunSampleCommand(CommandCall& call);

}  // namespace vyk

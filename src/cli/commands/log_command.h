#pragma once

#include "cli/command_table.h"

namespace vyk {

class ReadiedGameFiles;

// `vyk log`: the changes VYK.LOG (and VYK.LOG.1 before it) holds, each line
// checked, in import's --dry-run form or as JSON Lines, picked by time,
// account, record and field.
Status RunLogCommand(CommandCall& call, ReadiedGameFiles& game);

}  // namespace vyk

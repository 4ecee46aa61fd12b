#pragma once

#include <span>
#include <string>

#include "cli/command_table.h"

namespace vyk {

// `vyk backups`: the copies in BACKUP/, newest first, each with the time it
// was made and its size.
int RunBackupsCommand(std::span<const std::string> arguments, CommandStreams& streams);

}  // namespace vyk

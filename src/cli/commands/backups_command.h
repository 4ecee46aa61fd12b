#pragma once

#include "cli/command_table.h"

namespace vyk {

class ReadiedGameFiles;

// `vyk backups`: the copies in BACKUP/, newest first, each with the time it
// was made and its size.
Status RunBackupsCommand(CommandCall& call, ReadiedGameFiles& game);

}  // namespace vyk

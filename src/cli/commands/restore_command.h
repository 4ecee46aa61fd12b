#pragma once

#include "cli/command_table.h"

namespace vyk {

// `vyk restore KIND COPY`: puts the copy's values of the records and fields
// picked (all that differ when none is) back into the game's file, as an
// import of those values: one journalled write, a copy into BACKUP/ first,
// each field by its editor's rule, the import's summary and --dry-run.
Status RunRestoreCommand(CommandCall& call, ReadiedGameFiles& game);

}  // namespace vyk

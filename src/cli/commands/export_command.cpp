/*
 * Hands the export to the function the kind supplies.
 */
#include "cli/commands/export_command.h"

namespace vyk {

Status RunExportCommand(CommandCall& call, ReadiedGameFiles& game) { return call.kind->exportTo(call, game); }

}  // namespace vyk

#include "cli/commands/export_command.h"

namespace vyk {

Status RunExportCommand(CommandCall& call) {
  const Result<std::string> directory = call.GameDirectory();
  if (!directory) return directory.failure();
  return call.kind->exportTo(call);
}

}  // namespace vyk

#pragma once

#include "cli/command_table.h"

namespace vyk {

// `vyk schema KIND`: the JSON Schema of what export writes and import takes.
Status RunSchemaCommand(CommandCall& call);

}  // namespace vyk

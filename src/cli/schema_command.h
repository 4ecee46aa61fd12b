#pragma once

#include <span>
#include <string>

#include "cli/command_table.h"

namespace vyk {

// `vyk schema KIND`: the JSON Schema of what export writes and import takes.
int RunSchemaCommand(std::span<const std::string> arguments, CommandStreams& streams);

}  // namespace vyk

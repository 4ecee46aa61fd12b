#pragma once

#include <string>

#include "cli/command_table.h"

namespace vyk {

// The bash completion of vyk, made from the command table: the commands,
// each one's kinds, literal operands and options, directories after an
// option whose value is DIR, file names elsewhere.
std::string BashCompletion();

// `vyk completion bash`: that script on standard output.
Status RunCompletionCommand(CommandCall& call);

}  // namespace vyk

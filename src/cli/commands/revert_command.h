#pragma once

#include "cli/command_table.h"

namespace vyk {

class ReadiedGameFiles;

inline constexpr OptionSpec kLastOption{.name = "last", .help = "every change of the newest save"};
inline constexpr OptionSpec kRevertForceOption{
    .name = "force", .help = "put back the fields that moved on since too"};

// `vyk revert`: puts back the old value of each chosen line of the log,
// newest first, where the field still holds what that line wrote; a field
// that moved on since is left and named (written anyway with --force).
Status RunRevertCommand(CommandCall& call, ReadiedGameFiles& game);

}  // namespace vyk

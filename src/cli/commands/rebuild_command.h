#pragma once

#include "cli/command_table.h"

namespace vyk {

inline constexpr OptionSpec kReplaceOption{
    .name = "replace",
    .letter = 'r',
    .value = "N=FILE",
    .help = "area N (1-100) gets the lines of FILE; may be repeated",
    .repeats = true};
inline constexpr OptionSpec kForceOption{
    .name = "force", .letter = 'f', .help = "overwrite an OUTPUT that holds something"};

// `vyk rebuild DATAFILE OUTPUT`: the area builder's rebuild with its checks,
// for scripts.
Status RunRebuildCommand(CommandCall& call);

}  // namespace vyk

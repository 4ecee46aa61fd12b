#pragma once

#include "cli/command_table.h"

namespace vyk {

// `vyk door DROPFILE [--stdio] --min-level N [--idle SECONDS]`: the editor
// for the caller of a board, over the socket of DOOR32.SYS or standard input
// and output, refusing a caller whose level is below N.
Status RunDoorCommand(CommandCall& call);

inline constexpr OptionSpec kStdioOption{
    .name = "stdio", .help = "standard input and output, whatever the drop file says"};
inline constexpr OptionSpec kMinLevelOption{
    .name = "min-level", .value = "N", .help = "the lowest security level let in (needed)", .required = true};
inline constexpr OptionSpec kIdleOption{
    .name = "idle", .value = "SECONDS", .help = "the longest wait for a key before the door ends (300)"};

}  // namespace vyk

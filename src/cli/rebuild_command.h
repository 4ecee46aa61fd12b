#pragma once

#include <span>
#include <string>

#include "cli/command_table.h"

namespace vyk {

// `vyk rebuild DATAFILE OUTPUT [--replace N=FILE ...] [--force]`: the area
// builder's rebuild with its checks, for scripts.
int RunRebuildCommand(std::span<const std::string> arguments, CommandStreams& streams);

}  // namespace vyk

#pragma once

#include <string>

#include "platform/terminal_handover.h"

namespace vyk {

// The one byte that follows the program's name and a blank on the command
// line of Export.exe and Import.exe.
inline constexpr char kExternalProgramMarker = 'V';

// Where `dosName` would be found as a typed command: first in the current
// directory, then in each directory of PATH in turn. The name is matched
// case-insensitively and must be an executable regular file. Empty when it is
// found nowhere.
std::string FindExternalProgram(const std::string& dosName);

// Starts `dosName` with the single argument `marker`, without a shell, and
// waits for it to end. The terminal is handed to it through `handover` (when
// given) and taken back afterwards. True when the program could be started;
// otherwise `failure` says why. A child that ends with exit status 127 is
// one that could not run the program (where posix_spawn cannot say so).
bool RunExternalProgram(const std::string& dosName, char marker, TerminalHandover* handover, std::string& failure);

}  // namespace vyk

#pragma once

#include "console/console.h"
#include "platform/terminal_handover.h"

namespace vyk {

// The whole run in the current directory: start-up (settings, game check,
// the game files opened for good, the menu screen loaded), the main menu
// until Esc, and shutdown. `handover` lends the terminal to the external
// programs; null when there is none. The result is the program's exit
// status: 0, or kExitStatusAfterCtrlC when Ctrl-C ended start-up.
int RunProgram(Console& console, TerminalHandover* handover);

}  // namespace vyk

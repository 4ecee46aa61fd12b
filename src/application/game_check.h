#pragma once

#include "application/run_state.h"

namespace vyk {

// Opens the four game files under the game path, repeating the message and
// the settings editor until VORN.EXE and VORN.OVR are both there and not
// empty and every file could be opened. Empty files that opening created in
// place of the missing program or overlay are deleted again.
void OpenGameFiles(RunState& state);

}  // namespace vyk

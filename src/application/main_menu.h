#pragma once

#include "application/run_state.h"

namespace vyk {

// Draws the menu screen (VYK.ANS, or VYK's own when that is empty) and the
// notice line.
void DrawMainMenu(RunState& state);

// The resting state of the program: returns only for Esc, into shutdown.
void MainMenu(RunState& state);

}  // namespace vyk

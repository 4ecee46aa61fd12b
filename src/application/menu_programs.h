#pragma once

#include <string>

#include "application/run_state.h"

namespace vyk {

// Keys E and I: runs the external program with the marker byte and waits for
// it; a program that cannot be started gets a short message and a key wait.
void RunMenuProgram(RunState& state, const std::string& dosName);

}  // namespace vyk

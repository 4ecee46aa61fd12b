/*
 * Runs a program from the menu; when it cannot be started, the reason left in `failure` becomes
 * part of the message shown.
 */
#include "application/menu_programs.h"

#include "editing/failure_message.h"
#include "platform/external_program.h"

namespace vyk {

void RunMenuProgram(RunState& state, const std::string& dosName) {
  std::string failure;
  if (RunExternalProgram(dosName, kExternalProgramMarker, state.handover, failure)) return;
  ShowFailureMessage(state.console, dosName + " could not be started: " + failure, "Press a key.");
}

}  // namespace vyk

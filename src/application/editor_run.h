#pragma once

#include <optional>

#include "console/console.h"
#include "platform/result.h"
#include "platform/terminal_handover.h"

namespace vyk {

// The editor's whole run on `console` in the current directory, as the
// program and the door have it: a copy of each game file before its first
// write (when `backups`), the change log, and at an end of the run (EndOfRun,
// which passes through) the unsaved changes kept in an import file. Failures
// of the copies and the log are shown and the run goes on. The result is
// that of RunProgram.
int RunEditorSession(Console& console, TerminalHandover* handover, bool backups);

// After an EndOfRun: why the unsaved changes could not be kept, if they
// could not.
std::optional<Failure> UnsavedChangesNotKept();

}  // namespace vyk

#pragma once

#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// Which game file's length a menu key checks before its editor runs.
enum class VersionGate { kNone, kProgramFile, kOverlayFile };

// True when the gate is open: no gate, or the file has exactly the length of
// release 3.26a. Nothing is read from the file.
bool PassesVersionGate(VersionGate gate, const FileSlot& programFile, const FileSlot& overlayFile);

// Drawn over whatever is on the screen, then a key wait.
void ShowVersionMessage(Console& console);

}  // namespace vyk

#pragma once

#include "console/console.h"
#include "fields/session.h"
#include "platform/file_slot.h"

namespace vyk {

// The dragon of VORN.EXE: five counted texts, whose length may change within
// their slots, and its Strength and Hp, each typed through an entry kept for
// the whole run. Read afresh on entry, written back at Quit unless the save
// question is answered N. A failed read ends the visit before anything is
// shown.
void DragonEditor(Console& console, FileSlot& programFile, DragonEditorMemory& memory);

}  // namespace vyk

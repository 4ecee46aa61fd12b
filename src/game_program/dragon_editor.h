#pragma once

#include <string>
#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// What the editor keeps from one visit to the next, for the whole run.
struct DragonEditorMemory {
  std::string strengthEntry;
  std::string hpEntry;
};

// The dragon of VORN.EXE: five counted texts, whose length may change within
// their slots, and its Strength and Hp, each typed through an entry kept for
// the whole run. Read afresh on entry, written back at Quit unless the save
// question is answered N. A failed read ends the visit before anything is
// shown.
void DragonEditor(Console& console, FileSlot& programFile, DragonEditorMemory& memory);

}  // namespace vyk

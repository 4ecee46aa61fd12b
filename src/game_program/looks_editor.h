#pragma once

#include <string>
#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// What the editor keeps from one visit to the next, for the whole run.
struct LooksEditorMemory {
  int textNumber = 0;
};

// The looks editor on VORN.OVR: the 101 looks texts, one at a time, stepped
// through with [ and ] (100 and 0 meet). Every visit reads the file afresh
// and opens on the text the last visit was left on; a read that fails ends it
// before anything is shown. Q asks whether to save at row 15; a save writes
// only the texts' characters, never a length byte.
void LooksEditor(Console& console, FileSlot& overlayFile, LooksEditorMemory& memory);

}  // namespace vyk

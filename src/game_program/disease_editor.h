#pragma once

#include <string>
#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// What the editor keeps from one visit to the next, for the whole run.
struct DiseaseEditorMemory {
  // One entry for all thirteen texts.
  std::string entry;
  int page = 1;
};

// The thirteen disease texts of VORN.EXE on three pages. Every text is
// changed through one entry that the editor keeps for the whole run, as it
// keeps the page it was left on. The texts are read afresh on entry and
// written back at Quit unless the save question is answered N. A failed read
// ends the visit before anything is shown.
void DiseaseEditor(Console& console, FileSlot& programFile, DiseaseEditorMemory& memory);

}  // namespace vyk

#pragma once

#include <string>
#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// What the editor keeps from one visit to the next, for the whole run.
struct SecretCodeEditorMemory {
  std::string effectEntry;  // E
  std::string fourFieldEntry;  // F
};

// The secret code editor on VORN.EXE: the texts shown before a code is asked
// for and when it is wrong, ten codes and the effect texts of all eleven, on
// thirteen pages. Every visit reads the file afresh and opens on the header
// page; a read that fails ends it before anything is shown. Q asks whether to
// save at row 18; a save writes only the editor's fields and clears the
// screen.
void SecretCodeEditor(Console& console, FileSlot& programFile, SecretCodeEditorMemory& memory);

}  // namespace vyk

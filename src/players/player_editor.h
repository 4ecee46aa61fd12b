#pragma once

#include <string>

#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// What the editor keeps from one visit to the next, for the whole run.
struct PlayerEditorMemory {
  // Every numeric field and the Delete answer share it.
  std::string sharedNumberText;
};

// The player account editor on PLAYER.DAT: a console-style command loop that
// loads every account, adds, empties, lists and edits them in memory, and on
// Quit writes them back unless the save question is answered N. A file that
// cannot be read is not edited: the editor returns at once.
void PlayerEditor(Console& console, FileSlot& playerFile, PlayerEditorMemory& memory);

}  // namespace vyk

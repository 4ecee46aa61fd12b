#pragma once

#include <string>

#include "console/console.h"
#include "platform/file_slot.h"

namespace vyk {

// What the player editor keeps from one visit to the next: the number text
// that every numeric field and the Delete answer share.
struct PlayerEditorMemory {
  std::string sharedNumberText;
};

// The player account editor on PLAYER.DAT: a console-style command loop that
// loads every account, adds, empties, lists and edits them in memory, and on
// Quit writes them back unless the save question is answered N.
void PlayerEditor(Console& console, FileSlot& playerFile, PlayerEditorMemory& memory);

}  // namespace vyk

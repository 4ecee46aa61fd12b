#pragma once

#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// Before a save into `file`. When its name now names another file (the game's
// directory restored from a backup, the file written anew by the game), the
// slot takes that file, so the save lands where the game will read it, and
// the user is told. When nothing is under the name, or what is there cannot
// be opened, the user is told and the result is false: nothing is to be
// written, and the edits stay for another try.
bool FollowFileToItsName(Console& console, FileSlot& file);

}  // namespace vyk

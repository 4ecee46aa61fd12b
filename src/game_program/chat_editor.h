#pragma once

#include <functional>

#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// The chat texts of VORN.EXE: Begin Chat, Exit Chat, the Header and
// Indenture, the number of Header characters the game uses. They are read
// afresh on entry and written back at Quit unless the save question is
// answered N. The key C, shown nowhere, runs `openSettings` and comes back.
// A failed read ends the visit before anything is shown.
void ChatEditor(Console& console, FileSlot& programFile, const std::function<void()>& openSettings);

}  // namespace vyk

#pragma once

#include <string_view>

#include "console/console.h"
#include "history/changed_fields.h"
#include "platform/files/file_slot.h"

namespace vyk {

// Two short lines in light red on rows 22 and 23, then a key wait. The cursor
// and colour are given back afterwards, so the screen that was interrupted
// carries on as it was.
void ShowFailureMessage(Console& console, std::string_view first, std::string_view second);

// "Could not read NAME: REASON" and that nothing was changed.
void ShowReadFailure(Console& console, const std::string& path, const std::string& reason);

// After a save that wrote the user's value over fields the file had changed
// meanwhile (the game on another node): which ones, on one line, then a key
// wait. Nothing is shown when there were none.
void ShowOverwrittenFields(Console& console, std::span<const OverwrittenField> overwritten,
                           std::string_view recordWord);

// Makes every failed or short write of `slot`, and every failed checked read,
// show the file's name and the reason, so that a save that did not happen
// never looks as if it had and nothing half read is taken for the file.
void ReportFileFailures(FileSlot& slot, Console& console);

}  // namespace vyk

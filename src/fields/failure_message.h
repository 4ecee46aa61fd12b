#pragma once

#include <string_view>

#include "console/console.h"
#include "platform/file_slot.h"

namespace vyk {

// Two short lines in light red on rows 22 and 23, then a key wait. The cursor
// and colour are given back afterwards, so the screen that was interrupted
// carries on as it was.
void ShowFailureMessage(Console& console, std::string_view first, std::string_view second);

// "Could not read NAME: REASON" and that nothing was changed.
void ShowReadFailure(Console& console, const std::string& path, const std::string& reason);

// Makes every failed or short write of `slot`, and every failed checked read,
// show the file's name and the reason, so that a save that did not happen
// never looks as if it had and nothing half read is taken for the file.
void ReportFileFailures(FileSlot& slot, Console& console);

}  // namespace vyk

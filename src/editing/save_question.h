#pragma once

#include <functional>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "platform/files/file_slot.h"

namespace vyk {

// Where and how an editor asks whether to save.
struct SaveQuestion {
  int row = 0;  // 0: at the cursor, as it stands
  int column = 1;
  int colour = kLightGreen;
  std::string_view text = "Save (Y/n): ";  // colour-coded; a final ";" keeps the cursor behind it
};

// Asks the question and waits for a key. N or n: nothing is written, false.
// Any other key: `write` runs; when it fails (it has reported why), the
// question comes again, so that nothing typed is lost without that N. True
// once written.
bool AskToSave(Console& console, const SaveQuestion& question, const std::function<bool()>& write);
// The same for a save into `file`: before each try, the file under its name
// is checked (FollowFileToItsName), so that a save never goes into a file
// that was removed or replaced meanwhile.
bool AskToSave(Console& console, const SaveQuestion& question, FileSlot& file, const std::function<bool()>& write);

}  // namespace vyk

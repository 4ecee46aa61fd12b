/*
 * Compares the slot's open file with what its path now names and turns the answer into go on or
 * stop, staying silent only when nothing changed.
 */
#include "save/file_at_its_name.h"

#include <string>

#include "editing/failure_message.h"

namespace vyk {

bool FollowFileToItsName(Console& console, FileSlot& file) {
  switch (file.CompareWithItsName()) {
    case FileSlot::AtItsName::kSameFile:
      return true;
    case FileSlot::AtItsName::kNothing:
      ShowFailureMessage(console, file.Path() + " is gone: nothing was written.",
                         "The changes are kept; put the file back to save them. Press a key.");
      return false;
    // Only this case reaches the reopen below; the other two have returned.
    case FileSlot::AtItsName::kOtherFile:
      break;
  }
  std::string error;
  if (!file.ReopenAtItsName(&error)) {
    ShowFailureMessage(console, "Could not open " + file.Path() + ": " + error,
                       "Nothing was written; the changes are kept. Press a key.");
    return false;
  }
  // Told only once the reopen has succeeded; it is a notice, not a question, so the save goes on.
  ShowFailureMessage(console, file.Path() + " was replaced since it was opened.",
                     "The changes are saved into the file now there. Press a key.");
  return true;
}

}  // namespace vyk

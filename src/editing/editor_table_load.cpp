/*
 * Words the two messages that LoadForEditor shows when a table cannot be loaded, and leaves
 * showing them and waiting for a key to ShowFailureMessage.
 */
#include "editing/editor_table_load.h"

#include <string>

#include "editing/failure_message.h"

namespace vyk {

void ShowTooLargeToLoad(Console& console, const FileSlot& file) {
  ShowFailureMessage(console, file.Path() + " is too large to load into memory.",
                     std::to_string(file.Length()) + " bytes. Nothing was changed. Press a key.");
}

void ShowNotReadable(Console& console, const std::string& why) {
  ShowFailureMessage(console, why + ".", "Nothing was changed. Press a key.");
}

}  // namespace vyk

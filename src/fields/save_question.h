#pragma once

#include <functional>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"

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

}  // namespace vyk

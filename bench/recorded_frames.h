#pragma once

#include <string>
#include <vector>

#include "bench/key_script.h"
#include "console/screen.h"
#include "bench/visible_frame.h"

namespace vyk::bench {

// The Screen at each key wait while the program, run in this process on the
// game set-up in `directory`, plays `script`: what the terminal front end
// would show before each key. Throws when the program waits for more keys
// than the script has, or ends before its last.
std::vector<Screen> RecordFrames(const std::string& directory, const std::vector<ScriptKey>& script);

// What a blank's foreground, which cannot be seen, is in a visible frame.
enum class BlankForeground {
  kAsSent,  // as the terminal front end sends it (SentCells)
  kPlain,   // light grey, the plain choice
};

// The Screens as the eye sees them on a terminal of sixteen colours.
std::vector<VisibleFrame> VisibleFramesOf(const std::vector<Screen>& screens, BlankForeground blanks);

// The cells the eye sees change from one Screen to the next.
int VisiblyChangedCells(const Screen& before, const Screen& after);

}  // namespace vyk::bench

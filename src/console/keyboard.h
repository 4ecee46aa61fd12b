#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "console/keys.h"
#include "console/screen.h"

namespace vyk {

// Where keys come from. The terminal front end shows the Screen each time the
// program waits for a key; the test rig plays a script.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for one key; nothing is echoed.
  virtual Key WaitKey() = 0;
  // A key when one is waiting, else nothing; returns at once.
  virtual std::optional<Key> PollKey() = 0;
};

// The longest line that can be typed.
inline constexpr std::size_t kLongestTypedLine = 1000;

// What a line being typed may do beyond the plain typing.
struct LineTyping {
  std::size_t longest = kLongestTypedLine;
  // What Up puts into the line, in place of what was typed; nothing: Up does
  // nothing.
  std::optional<std::string> recalled{};
  // Told the line after every key, for a caller that shows something about it.
  std::function<void(const std::string& line)> changed{};
};

// Reads a line with echo from the cursor on, in the current colour, ended by
// Enter (which ends the row on the screen too). Left, Right, Home and End
// move within the line, typing inserts at the cursor, Backspace deletes the
// character before it and Delete the one under it, Esc clears the line. A
// line longer than the rest of the row scrolls within it, so nothing spills
// onto other rows. The cursor shows while typing and is hidden afterwards.
std::string ReadLineWithEcho(Screen& screen, Keyboard& keyboard, const LineTyping& typing);
std::string ReadLineWithEcho(Screen& screen, Keyboard& keyboard, std::size_t longest = kLongestTypedLine);

}  // namespace vyk

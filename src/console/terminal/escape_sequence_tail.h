#pragma once

#include <string>

#include "console/keys.h"

namespace vyk {

// Follows the characters that come at once after an ESC, so that the whole
// key sequence is swallowed as one key, also one that curses does not know:
// CSI (ESC [ ... final), SS3 (ESC O x), strings (ESC ] P _ ^ X ... BEL or
// ESC \), and Alt plus a key (ESC x).
class EscapeSequenceTail {
 public:
  // The next character after the ESC; true when the sequence ends with it.
  bool Feed(char32_t character);
  // The key an ended sequence stands for: the cursor keys, Home, End and
  // Delete in the forms terminals send them (ESC [ A, ESC O A, ESC [ 1 ~,
  // ESC [ 4 ~, ESC [ 3 ~ and their kin), for a terminal whose description
  // curses has does not name them; kKeyExtended for any other sequence,
  // with modifiers too.
  Key KeyOfSequence() const;

 private:
  enum class State { kStart, kControlSequence, kSingleShift, kString, kStringEscape };
  State state_ = State::kStart;
  std::u32string parameters_;
  char32_t final_ = 0;
};

}  // namespace vyk

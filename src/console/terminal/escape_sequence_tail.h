#pragma once

namespace vyk {

// Follows the characters that come at once after an ESC, so that the whole
// key sequence is swallowed as one key, also one that curses does not know:
// CSI (ESC [ ... final), SS3 (ESC O x), strings (ESC ] P _ ^ X ... BEL or
// ESC \), and Alt plus a key (ESC x).
class EscapeSequenceTail {
 public:
  // The next character after the ESC; true when the sequence ends with it.
  bool Feed(char32_t character);

 private:
  enum class State { kStart, kControlSequence, kSingleShift, kString, kStringEscape };
  State state_ = State::kStart;
};

}  // namespace vyk

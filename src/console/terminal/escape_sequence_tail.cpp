#include "console/terminal/escape_sequence_tail.h"

namespace vyk {

bool EscapeSequenceTail::Feed(char32_t character) {
  switch (state_) {
    case State::kStart:
      if (character == U'[') {
        state_ = State::kControlSequence;
      } else if (character == U'O') {
        state_ = State::kSingleShift;
      } else if (character == U']' || character == U'P' || character == U'_' || character == U'^' ||
                 character == U'X') {
        state_ = State::kString;
      } else {
        return true;
      }
      return false;
    case State::kControlSequence:
      // Parameter and intermediate bytes go on; a final byte, or anything
      // that cannot be part of the sequence, ends it.
      return !(character >= 0x20 && character <= 0x3F);
    case State::kSingleShift:
      return true;
    case State::kString:
      if (character == 0x07) return true;
      if (character == 0x1B) state_ = State::kStringEscape;
      return false;
    case State::kStringEscape:
      if (character == U'\\') return true;
      state_ = character == 0x1B ? State::kStringEscape : State::kString;
      return false;
  }
  return true;
}

}  // namespace vyk

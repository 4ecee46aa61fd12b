#include "console/terminal/escape_sequence_tail.h"

namespace vyk {

namespace {

// No sequence of the keys above has more parameter bytes.
constexpr std::size_t kLongestParameters = 4;

Key KeyOfFinal(char32_t final) {
  switch (final) {
    case U'A': return kKeyUp;
    case U'B': return kKeyDown;
    case U'C': return kKeyRight;
    case U'D': return kKeyLeft;
    case U'H': return kKeyHome;
    case U'F': return kKeyEnd;
    default: return kKeyExtended;
  }
}

Key KeyOfNumber(const std::u32string& number) {
  if (number == U"1" || number == U"7") return kKeyHome;
  if (number == U"4" || number == U"8") return kKeyEnd;
  if (number == U"3") return kKeyDelete;
  return kKeyExtended;
}

}  // namespace

Key EscapeSequenceTail::KeyOfSequence() const {
  if (state_ == State::kSingleShift) return KeyOfFinal(final_);
  if (state_ != State::kControlSequence) return kKeyExtended;
  if (final_ == U'~') return KeyOfNumber(parameters_);
  if (parameters_.empty() || parameters_ == U"1") return KeyOfFinal(final_);
  return kKeyExtended;
}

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
      if (character >= 0x20 && character <= 0x3F) {
        // Beyond the longest that names a key, the rest is not kept.
        if (parameters_.size() <= kLongestParameters) parameters_.push_back(character);
        return false;
      }
      final_ = character;
      return true;
    case State::kSingleShift:
      final_ = character;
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

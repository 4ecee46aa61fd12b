/*
 * Plays a prepared script to the program under test: the typing methods append to one queue, and
 * each key wait stores a copy of the screen, then takes the key at the front.
 */
#include "support/scripted_keyboard.h"

namespace vyk::test {

ScriptedKeyboard& ScriptedKeyboard::Type(std::string_view keys) {
  // Through unsigned char, so byte 0xE9 becomes key 233 and not a negative one.
  for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Press(Key key) {
  keys_.push_back(key);
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Line(std::string_view text) { return Type(text).Enter(); }

Key ScriptedKeyboard::WaitKey() {
  // Kept before the empty check, so the wait that finds no key is counted too and LastFrame()
  // shows it.
  frames_.push_back(screen_);
  if (keys_.empty()) {
    throw ScriptExhausted("the program waited for a key after the script ran out (" +
                          std::to_string(frames_.size()) + " key waits); screen:\n" + screen_.Text());
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

// An empty script fails here too rather than letting a poll loop spin.
std::optional<Key> ScriptedKeyboard::PollKey() { return WaitKey(); }

const Screen& ScriptedKeyboard::LastFrame() const {
  if (frames_.empty()) throw ScriptExhausted("no key wait has happened yet");
  return frames_.back();
}

}  // namespace vyk::test

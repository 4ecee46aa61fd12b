#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/screen.h"

namespace vyk::test {

// Thrown when the program waits for a key the script does not have, so that a
// test fails with a message instead of hanging.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A keyboard that plays queued keys and keeps the screen as it was shown at
// every key wait (what a user would have seen before pressing the key).
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(const Screen& screen) : screen_(screen) {}

  // Every byte of `keys` is one key press.
  ScriptedKeyboard& Type(std::string_view keys);
  ScriptedKeyboard& Press(Key key);
  // The characters, then Enter.
  ScriptedKeyboard& Line(std::string_view text);
  ScriptedKeyboard& Enter() { return Press(kKeyEnter); }

  Key WaitKey() override;
  std::optional<Key> PollKey() override;

  std::size_t Remaining() const { return keys_.size(); }
  // The screen at each key wait, oldest first.
  const std::vector<Screen>& Frames() const { return frames_; }
  const Screen& LastFrame() const;

 private:
  const Screen& screen_;
  std::deque<Key> keys_;
  std::vector<Screen> frames_;
};

}  // namespace vyk::test

#pragma once

#include <optional>

#include "console/keyboard.h"

namespace vyk {

// How the program ends when Ctrl-C ends it, as a shell reports a program
// ended by SIGINT.
inline constexpr int kExitStatusAfterCtrlC = 130;

// Thrown by the start-up keyboard when Ctrl-C is pressed.
struct CtrlCAtStartUp {};

// The keyboard of the run. Until the game files are open nothing can be lost,
// and a user stuck in the game check needs a way out: there Ctrl-C throws
// CtrlCAtStartUp. Afterwards it passes Ctrl-C on as an ordinary key.
class StartUpKeyboard : public Keyboard {
 public:
  explicit StartUpKeyboard(Keyboard& keyboard) : keyboard_(keyboard) {}

  Key WaitKey() override { return Checked(keyboard_.WaitKey()); }
  std::optional<Key> PollKey() override {
    const std::optional<Key> key = keyboard_.PollKey();
    if (key) Checked(*key);
    return key;
  }
  // The game files are open: Ctrl-C is an ordinary key from now on.
  void EndStartUp() { inStartUp_ = false; }

 private:
  Key Checked(Key key) const {
    if (inStartUp_ && key == kKeyCtrlC) throw CtrlCAtStartUp{};
    return key;
  }

  Keyboard& keyboard_;
  bool inStartUp_ = true;
};

}  // namespace vyk

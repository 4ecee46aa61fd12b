#pragma once

#include <csignal>
#include <optional>

#include "console/end_of_run.h"
#include "support/scripted_keyboard.h"

namespace vyk::test {

// Plays the script, then, at the next key wait, ends the run as the terminal
// does when SIGHUP or SIGTERM has come: EndTheRun, which throws EndOfRun.
class HangingUpKeyboard : public Keyboard {
 public:
  HangingUpKeyboard(ScriptedKeyboard& keys, int signal = SIGHUP) : keys_(keys), signal_(signal) {}
  Key WaitKey() override {
    if (keys_.Remaining() == 0) EndTheRun(signal_);
    return keys_.WaitKey();
  }
  std::optional<Key> PollKey() override { return WaitKey(); }

 private:
  ScriptedKeyboard& keys_;
  int signal_;
};

}  // namespace vyk::test

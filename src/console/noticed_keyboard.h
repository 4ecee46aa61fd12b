#pragma once

#include <optional>

#include "console/keyboard.h"

namespace vyk {

// The keys of a terminal that may be too small for the Screen: while the
// size notice shows in its place, a key is never passed on (the user cannot
// see what it would do); Esc and Ctrl-C leave from it.
class NoticedKeyboard : public Keyboard {
 public:
  // Shows the Screen and waits for a key; a terminal may sleep until one
  // comes (a resize or a signal wakes it, no timer does).
  Key WaitKey() final;
  // Shows the Screen and waits a moment (a few hundredths of a second) for a
  // key, so that a polling loop does not spin.
  std::optional<Key> PollKey() final;

 protected:
  static constexpr int kNoTimeLimit = -1;
  static constexpr int kPollMilliseconds = 30;

 private:
  // Ends the run when it must end (a signal, a hang-up, a limit).
  virtual void EndIfDue() = 0;
  // Shows the Screen, or the notice in its place; true when the Screen shows.
  virtual bool Present() = 0;
  // One key within `milliseconds` (kNoTimeLimit: none), or nothing.
  virtual std::optional<Key> ReadKey(int milliseconds) = 0;
};

}  // namespace vyk

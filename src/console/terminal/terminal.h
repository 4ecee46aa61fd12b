#pragma once

#include <optional>

#include "console/keyboard.h"
#include "console/screen.h"
#include "console/terminal_handover.h"

namespace vyk {

// The real terminal (ncursesw). It shows the Screen each time the program
// waits for a key, one diffed frame per wait, and decodes keys: Enter 13,
// Backspace and DEL 8, Esc 27, any key sequence kKeyExtended. Resizes are
// handled here and never reach the program. The terminal is given back as it
// was on destruction, on SIGTERM, SIGHUP and SIGINT, and on a fatal error.
class Terminal : public Keyboard, public TerminalHandover {
 public:
  explicit Terminal(const Screen& screen);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Key WaitKey() override;
  std::optional<Key> PollKey() override;
  void Release() override;
  void Reclaim() override;

  // Gives the terminal back at once; safe to call more than once.
  static void Restore();
};

}  // namespace vyk

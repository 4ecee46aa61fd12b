#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/tmux_session.h"

namespace vyk::test {

// Text of the main menu's own screen that shows that the menu is up,
// wherever a key more or less puts it.
inline constexpr const char* kMenuShown = "(Esc) Quit VYK";

// Starts VYK in `directory` (its exit status is echoed as "vyk-exit-N" when
// it ends) and waits for the main menu.
inline ::testing::AssertionResult StartVykAtMenu(TmuxSession& tmux, const std::string& directory) {
  tmux.Type("cd '" + directory + "' && '" + VYK_BINARY + "'; echo vyk-exit-$?");
  tmux.Press("Enter");
  if (!tmux.WaitFor(Showing(kMenuShown))) return ::testing::AssertionFailure() << tmux.LastCapture();
  return ::testing::AssertionSuccess();
}

// Waits for the main menu, leaves VYK with Esc, and waits for its exit
// status 0 (as StartVykAtMenu echoes it).
inline ::testing::AssertionResult QuitFromMenu(TmuxSession& tmux) {
  if (!tmux.WaitFor(Showing(kMenuShown))) return ::testing::AssertionFailure() << tmux.LastCapture();
  tmux.Press("Escape");
  if (!tmux.WaitForAnyRow("vyk-exit-0")) return ::testing::AssertionFailure() << tmux.LastCapture();
  return ::testing::AssertionSuccess();
}

// Presses a menu key whose editor shows its picture first, then a key to go on.
inline ::testing::AssertionResult OpenPastPicture(TmuxSession& tmux, const std::string& menuKey) {
  tmux.Press(menuKey);
  if (!tmux.WaitFor(Showing("Press any key to begin"))) return ::testing::AssertionFailure() << tmux.LastCapture();
  tmux.Press("Space");
  return ::testing::AssertionSuccess();
}

}  // namespace vyk::test

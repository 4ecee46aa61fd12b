#pragma once

#include <string>

#include "console/screen.h"
#include "support/emulated_terminal.h"
#include "support/screen_cell_look.h"
#include "support/shell_in_pty.h"

namespace vyk::test {

// What a terminal type does that shows on the screen.
struct TerminalType {
  const char* name;
  Colours colours;
  bool hidesCursor;
  bool alternateScreen;
  // Writing the last column wraps at once (and the bottom right cell scrolls).
  bool wrapsAtOnce;
};

// The end of what a program wrote, readable in a failure message.
std::string Escaped(const std::string& bytes);

// Holds what an emulated terminal shows to the Screen that should be seen
// there, on one terminal type: a failure names the type, the way frames went
// out, the step, and the first cell that differs, with both looks.
class Watch {
 public:
  Watch(const TerminalType& type, bool cursesPaints) : type_(type), cursesPaints_(cursesPaints) {}
  const TerminalType& Type() const { return type_; }
  bool CursesPaints() const { return cursesPaints_; }

  // "TERM=..., frame writer, step "..."", for failure messages.
  std::string Where(const std::string& step) const;

  // The first difference between the emulator and what should be seen: the
  // Screen at 80x25 and blanks beyond it, or the size notice where the
  // terminal is too small; empty when there is none.
  std::string Difference(const EmulatedTerminal& terminal, const Screen& screen) const;

  // Feeds what the program writes until the emulator shows `screen` and the
  // program has written nothing more for a moment.
  void ExpectShown(ShellInPty& program, EmulatedTerminal& terminal, const Screen& screen,
                   const std::string& step) const;

  // The user's terminal while VYK is stopped or gone: plain colours, the
  // cursor visible, the user's own screen where there is an alternate one.
  void ExpectGivenBack(const EmulatedTerminal& terminal, const std::string& step) const;

  // Waits for the program to stop, expects the terminal given back in the
  // user's modes, and has the shell continue it.
  void StopAndGoOn(ShellInPty& program, EmulatedTerminal& terminal, const std::string& step) const;

 private:
  const TerminalType& type_;
  bool cursesPaints_;
};

}  // namespace vyk::test

#pragma once

#include <optional>
#include <string>

namespace vyk {

// Lends the real terminal to another program and takes it back, so that an
// external program started from the menu sees a normal terminal.
class TerminalHandover {
 public:
  virtual ~TerminalHandover() = default;
  // Leaves the full-screen mode: the terminal as the user had it.
  virtual void Release() = 0;
  // Back into the full-screen mode; the next frame is drawn in full.
  virtual void Reclaim() = 0;
  // Why no program can be given the terminal, where none can: a program
  // must see the user's own connection as its input and output, or not run.
  virtual std::optional<std::string> WhyNoLending() const { return std::nullopt; }
};

}  // namespace vyk

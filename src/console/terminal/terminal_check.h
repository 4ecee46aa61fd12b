#pragma once

#include <optional>
#include <string>

namespace vyk {

// Why VYK cannot run full-screen here, as one line for standard error, or
// nothing when it can: standard input and output must both be a terminal,
// and TERM must name a terminal type that can place the cursor and clear.
std::optional<std::string> TerminalRefusal(bool inputIsTerminal, bool outputIsTerminal, const char* term);

// The same for this process's standard input, output and TERM, all but what
// the type can do: that is asked when curses takes the terminal
// (TakenTerminalRefusal), so that a start reads the terminal database once.
std::optional<std::string> TerminalRefusal();

// Why the terminal type `term` cannot be used, asked once curses has tried
// to take the terminal (newterm; `taken` says whether it could): from what
// curses read, or where it could not, from the terminal database.
std::optional<std::string> TakenTerminalRefusal(bool taken, const char* term);

}  // namespace vyk

#pragma once

#include <optional>
#include <string>

namespace vyk {

// Why VYK cannot run full-screen here, as one line for standard error, or
// nothing when it can: standard input and output must both be a terminal,
// and TERM must name a terminal type that can place the cursor and clear.
std::optional<std::string> TerminalRefusal(bool inputIsTerminal, bool outputIsTerminal, const char* term);

// The same for this process's standard input, output and TERM.
std::optional<std::string> TerminalRefusal();

}  // namespace vyk

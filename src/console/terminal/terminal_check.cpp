/*
 * Decides whether a full-screen run is possible here and, if not, words the reason. The overload
 * without arguments gathers the state of this process and passes it on; the other tests the two
 * streams, then TERM, and last looks the type up in the terminal database. The first obstacle
 * found is the one reported.
 */
#include "console/terminal/terminal_check.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace vyk {

namespace {

bool HasCapability(const char* name) {
  // tigetstr gives null for a capability the type lacks and -1 for a name that is no string
  // capability.
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Looks the type up in the terminal database without taking the terminal.
std::optional<std::string> TypeRefusal(const std::string& type) {
  // With a status pointer setupterm returns its error; given a null pointer it would print a
  // message and end the process.
  int status = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) {
    if (status == 1) return "the terminal type " + type + " (TERM) is a hardcopy terminal; VYK needs a screen";
    return "the terminal type " + type + " (TERM) is unknown here; set TERM to your terminal's type, e.g. xterm";
  }
  const bool usable = HasCapability("cup") && HasCapability("clear");
  // Freed only now, since tigetstr reads from the entry that cur_term points to.
  del_curterm(cur_term);
  if (!usable) return "the terminal type " + type + " (TERM) cannot place the cursor; VYK needs a full-screen terminal";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TerminalRefusal(bool inputIsTerminal, bool outputIsTerminal, const char* term) {
  if (!inputIsTerminal) return "standard input is not a terminal; run VYK in a terminal of its own";
  if (!outputIsTerminal) return "standard output is not a terminal; run VYK in a terminal of its own";
  if (term == nullptr || *term == '\0') return "TERM is not set; set it to your terminal's type, e.g. xterm";
  return TypeRefusal(term);
}

std::optional<std::string> TerminalRefusal() {
  return TerminalRefusal(isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1, std::getenv("TERM"));
}

}  // namespace vyk

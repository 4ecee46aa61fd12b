/*
 * Decides whether the program can run full-screen here and words each refusal as one line, with
 * nullopt meaning go ahead. The streams and TERM are judged first, since that needs no terminal
 * database. What the type can do is then read from whichever terminfo entry is current: one loaded
 * briefly by setupterm, or the one curses has already loaded, so the capability checks need one of
 * these first.
 */
#include "console/terminal/terminal_check.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace vyk {

namespace {

bool HasCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent capability and the pointer value -1 for a name that is not a
  // string capability.
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Of the terminal description in use.
bool CanPlaceTheCursor() { return HasCapability("cup") && HasCapability("clear"); }

std::string CannotPlaceTheCursor(const std::string& type) {
  return "the terminal type " + type + " (TERM) cannot place the cursor; VYK needs a full-screen terminal";
}

// Looks the type up in the terminal database without taking the terminal.
std::optional<std::string> TypeRefusal(const std::string& type) {
  int status = 0;
  // Given a status pointer, setupterm returns its failure instead of printing a message and
  // exiting.
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) {
    if (status == 1) return "the terminal type " + type + " (TERM) is a hardcopy terminal; VYK needs a screen";
    return "the terminal type " + type + " (TERM) is unknown here; set TERM to your terminal's type, e.g. xterm";
  }
  const bool usable = CanPlaceTheCursor();
  // Freed only after the capabilities were read, as tigetstr looks them up in cur_term.
  del_curterm(cur_term);
  if (!usable) return CannotPlaceTheCursor(type);
  return std::nullopt;
}

std::optional<std::string> StreamsRefusal(bool inputIsTerminal, bool outputIsTerminal, const char* term) {
  if (!inputIsTerminal) return "standard input is not a terminal; run VYK in a terminal of its own";
  if (!outputIsTerminal) return "standard output is not a terminal; run VYK in a terminal of its own";
  if (term == nullptr || *term == '\0') return "TERM is not set; set it to your terminal's type, e.g. xterm";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TerminalRefusal(bool inputIsTerminal, bool outputIsTerminal, const char* term) {
  if (std::optional<std::string> refusal = StreamsRefusal(inputIsTerminal, outputIsTerminal, term)) return refusal;
  return TypeRefusal(term);
}

std::optional<std::string> TerminalRefusal() {
  return StreamsRefusal(isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1, std::getenv("TERM"));
}

std::optional<std::string> TakenTerminalRefusal(bool taken, const char* term) {
  const std::string type = term != nullptr ? term : "";
  // Read once more, on the way out only, for why.
  if (!taken) return TypeRefusal(type).value_or("curses cannot use the terminal type " + type + " (TERM)");
  // After a successful newterm the entry is loaded, so the database is not read again.
  if (!CanPlaceTheCursor()) return CannotPlaceTheCursor(type);
  return std::nullopt;
}

}  // namespace vyk

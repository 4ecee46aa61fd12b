/*
 * Looks up terminfo strings by name and joins them into the ones that plain the pen, clear the
 * screen and restore the character sets. A capability the terminal lacks comes back from
 * TerminfoText as an empty string, so it adds nothing to a joined one.
 */
#include "console/terminal/terminfo_text.h"

#include <curses.h>
#include <term.h>

namespace vyk {

std::string WithoutPadding(std::string text) {
  // After an erase the search resumes at `start`, where the following text now stands:
  // "a$<5>b$<2>c" ends as "abc". A "$<" without a '>' stays.
  for (std::size_t start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
  }
  return text;
}

std::string TerminfoText(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

std::string TerminfoWithParameters(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first, second);
  return filled != nullptr ? WithoutPadding(filled) : std::string();
}

bool ResetTakesColours(const std::string& reset) {
  return reset.find("\x1b[m") != std::string::npos || reset.find("\x1b[0m") != std::string::npos;
}

std::string PlainPenText() {
  const std::string reset = TerminfoText("sgr0");
  return ResetTakesColours(reset) ? reset : reset + TerminfoText("op");
}

std::string ClearText() {
  const std::string clear = TerminfoText("clear");
  if (!clear.empty()) return clear;
  return TerminfoWithParameters(TerminfoText("cup"), 0, 0) + TerminfoText("ed");
}

std::string PlainClearText() { return PlainPenText() + ClearText(); }

std::string PlainCharacterSetsText() { return TerminfoText("enacs") + TerminfoText("rmacs") + "\x1b(B\x0f"; }

}  // namespace vyk

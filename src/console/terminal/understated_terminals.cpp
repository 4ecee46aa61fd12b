#include "console/terminal/understated_terminals.h"

#include <cstdlib>

namespace vyk {

namespace {

// tmux erases (ED, EL, ECH) in the current background whatever TERM says,
// but neither its own entries nor the screen ones it also sets declare it.
// GNU screen run inside tmux sets STY and TERM=screen: that terminal is
// screen, which by default does not.
bool IsTmux(const TerminalSurroundings& s) {
  return s.type.starts_with("tmux") || (s.type.starts_with("screen") && s.insideTmux && !s.insideScreen);
}

// One row per terminal whose entry understates it.
struct UnderstatedTerminal {
  bool (*recognises)(const TerminalSurroundings&);
  UnstatedAbilities abilities;
};

constexpr UnderstatedTerminal kUnderstatedTerminals[] = {
    {IsTmux, {.erasesInColour = true}},
};

// An empty one is as good as none.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

TerminalSurroundings SurroundingsOfThisProcess() {
  const char* type = std::getenv("TERM");
  return {type != nullptr ? type : "", IsSet("TMUX"), IsSet("STY")};
}

UnstatedAbilities AbilitiesBeyondTheEntry(const TerminalSurroundings& surroundings) {
  for (const UnderstatedTerminal& terminal : kUnderstatedTerminals) {
    if (terminal.recognises(surroundings)) return terminal.abilities;
  }
  return {};
}

}  // namespace vyk

#pragma once

#include <string_view>

namespace vyk {

// What tells terminals apart beyond TERM: the variables a terminal program
// sets for the programs run in it.
struct TerminalSurroundings {
  std::string_view type;     // TERM
  bool insideTmux = false;    // TMUX is set
  bool insideScreen = false;  // STY is set (GNU screen)
};

// This process's surroundings, from its environment.
TerminalSurroundings SurroundingsOfThisProcess();

// What a terminal does that its terminfo entry leaves out.
struct UnstatedAbilities {
  // Erasing fills with the current background, as terminfo's bce says.
  bool erasesInColour = false;
};

// The abilities of the terminal in `surroundings` beyond its entry; none for
// a terminal that is not known to understate itself.
UnstatedAbilities AbilitiesBeyondTheEntry(const TerminalSurroundings& surroundings);

}  // namespace vyk

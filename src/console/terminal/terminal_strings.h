#pragma once

#include <string>

namespace vyk {

// The strings of a terminal that frames are written with, as they are sent
// (parameters in terminfo's notation); an empty one is a string the terminal
// lacks.
struct TerminalStrings {
  std::string moveTo;
  std::string right;
  std::string rightOne;
  std::string left;
  std::string leftOne;
  std::string down;
  std::string downOne;
  std::string home;
  std::string up;
  std::string toColumn;
  std::string toLineStart;
  std::string eraseToEnd;
  std::string reset;
  std::string defaultColours;
  std::string foreground;
  std::string background;
  std::string bold;
  std::string blink;
  std::string marginsOff;
  std::string marginsOn;
  std::string insertOne;
  std::string insert;
  // No attribute and the terminal's own colours.
  std::string plainPen;
  // Clears the screen with the pen in use; the cursor ends at the top left.
  std::string clear;
  // Both character sets plain, for a full redraw.
  std::string plainCharacterSets;
  bool hidesCursor = false;
  // Erasing fills with the current background, not the terminal's own.
  bool erasesInColour = false;
  // Writing the bottom right cell scrolls the screen.
  bool lastCellScrolls = false;
  // The reset gives the terminal's own colours back, as SGR 0 does.
  bool resetTakesColours = false;
  // Glyphs go out as their CP437 bytes, not as UTF-8.
  bool cp437Bytes = false;
};

// The terminal's own strings (terminfo). Call on a curses screen set up by
// newterm.
TerminalStrings TerminfoStrings();

}  // namespace vyk

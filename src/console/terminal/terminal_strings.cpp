/*
 * Gathers the current terminal's strings and flags into one value for writing frames. Most are
 * taken from terminfo as they stand, while a few are adjusted by the terminal's output modes or
 * its surroundings. The result is a snapshot: later changes to the output modes do not alter it.
 */
#include "console/terminal/terminal_strings.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include "console/terminal/terminfo_text.h"
#include "console/terminal/understated_terminals.h"

namespace vyk {

namespace {

bool Flag(const char* name) { return tigetflag(name) > 0; }

// A line feed that also returns the carriage moves to another column.
bool LineFeedKeepsTheColumn() {
  termios modes{};
  // ONLCR acts only while OPOST is on, so either being off is enough; unreadable modes count as
  // not keeping the column.
  return tcgetattr(STDOUT_FILENO, &modes) == 0 && ((modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0);
}

}  // namespace

TerminalStrings TerminfoStrings() {
  TerminalStrings s;
  s.moveTo = TerminfoText("cup");
  s.right = TerminfoText("cuf");
  s.rightOne = TerminfoText("cuf1");
  s.left = TerminfoText("cub");
  s.leftOne = TerminfoText("cub1");
  s.down = TerminfoText("cud");
  s.downOne = TerminfoText("cud1");
  s.home = TerminfoText("home");
  s.up = TerminfoText("cuu");
  s.toColumn = TerminfoText("hpa");
  s.toLineStart = TerminfoText("cr");
  s.eraseToEnd = TerminfoText("el");
  s.reset = TerminfoText("sgr0");
  s.defaultColours = TerminfoText("op");
  s.foreground = TerminfoText("setaf");
  s.background = TerminfoText("setab");
  s.bold = TerminfoText("bold");
  s.blink = TerminfoText("blink");
  s.marginsOff = TerminfoText("rmam");
  s.marginsOn = TerminfoText("smam");
  s.insertOne = TerminfoText("ich1");
  s.insert = TerminfoText("ich");
  s.plainPen = PlainPenText();
  s.clear = ClearText();
  s.plainCharacterSets = PlainCharacterSetsText();
  s.hidesCursor = !TerminfoText("civis").empty();
  s.erasesInColour = Flag("bce") || AbilitiesBeyondTheEntry(SurroundingsOfThisProcess()).erasesInColour;
  // With xenl the cursor waits at the margin after the last column, so only am without it scrolls.
  s.lastCellScrolls = Flag("am") && !Flag("xenl");
  s.resetTakesColours = ResetTakesColours(s.reset);
  // With ONLCR on, "\n" sent from column 10 would land in column 0, so it is dropped and counts as
  // lacking.
  if (s.downOne == "\n" && !LineFeedKeepsTheColumn()) s.downOne.clear();
  return s;
}

}  // namespace vyk

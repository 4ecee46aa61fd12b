#pragma once

#include <string>

namespace vyk {

// The terminal's strings as they are sent: without the padding ("$<5>") that
// terminals of old needed, since one that reads from a pseudo-terminal or a
// network needs none, and a terminal that does not know the notation would
// show it. Call on a curses screen set up by newterm.

// A string capability by its terminfo name; empty when the terminal has none.
std::string TerminfoText(const char* name);
// A capability with its parameters filled in; empty when it is empty.
std::string TerminfoWithParameters(const std::string& capability, int first, int second = 0);
// True when the reset `reset` (sgr0) gives the terminal's own colours back by
// itself, as SGR 0 does.
bool ResetTakesColours(const std::string& reset);
// No attribute and the terminal's own colours, whatever the pen in use.
std::string PlainPenText();
// What clears the terminal for real with the pen in use; the cursor ends at
// the top left.
std::string ClearText();
// The same to the terminal's own colours, with the pen plain.
std::string PlainClearText();
// Both character sets back to their plain glyphs and the plain one in use:
// G0 ASCII and shifted in (SI), after the terminal's own ways (enacs,
// rmacs), so that what a program or noise on the line left switched (ESC ( 0,
// or SO after ESC ) 0) turns no text into line drawing.
std::string PlainCharacterSetsText();
// `text` without its padding.
std::string WithoutPadding(std::string text);

}  // namespace vyk

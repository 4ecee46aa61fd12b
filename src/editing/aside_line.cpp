/*
 * Prints one line away from the current drawing position by saving cursor and colour, printing,
 * and putting both back.
 */
#include "editing/aside_line.h"

namespace vyk {

void PrintAside(Screen& screen, int row, int colour, std::string_view text) {
  const int cursorRow = screen.CursorRow();
  const int cursorColumn = screen.CursorColumn();
  const int before = screen.Colour();
  screen.MoveTo(row, 1);
  screen.SetColour(colour);
  screen.Print(text);
  screen.MoveTo(cursorRow, cursorColumn);
  screen.SetColour(before);
}

}  // namespace vyk

#include "console/keyboard.h"

#include <algorithm>

namespace vyk {

namespace {

// Shows the tail of `text` that fits between `column` and the row's end,
// leaving one cell for the cursor.
void EchoLine(Screen& screen, int row, int column, const std::string& text) {
  const std::size_t width = static_cast<std::size_t>(kScreenColumns - column);
  const std::size_t shown = std::min(text.size(), width);
  const Attribute attribute = screen.CurrentAttribute();
  screen.FillRow(row, column, kScreenColumns, attribute);
  const std::string tail = text.substr(text.size() - shown);
  for (std::size_t i = 0; i < tail.size(); ++i) {
    screen.PutCell(row, column + static_cast<int>(i), static_cast<std::uint8_t>(tail[i]), attribute);
  }
  screen.SetCursor(row, column + static_cast<int>(shown));
}

}  // namespace

std::string ReadLineWithEcho(Screen& screen, Keyboard& keyboard, std::size_t longest) {
  // A row filled to its end leaves the typing at its last cell.
  const int row = screen.CursorRow();
  const int column = screen.CursorColumn();
  std::string text;
  screen.ShowCursor();
  for (;;) {
    EchoLine(screen, row, column, text);
    const Key key = keyboard.WaitKey();
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (key == kKeyEscape) {
      text.clear();
    } else if (key >= 32 && key <= 255 && key != 127 && text.size() < longest) {
      text.push_back(static_cast<char>(key));
    }
  }
  screen.HideCursor();
  screen.SetCursor(row, column + static_cast<int>(std::min(text.size(), static_cast<std::size_t>(kScreenColumns - column))));
  screen.LineEnd();
  return text;
}

}  // namespace vyk

#include "console/keyboard.h"

#include <algorithm>
#include <string_view>

namespace vyk {

namespace {

// A line being typed: its text, the cursor's place in it, and the first
// character shown on the row.
class TypedLine {
 public:
  TypedLine(int row, int column) : row_(row), column_(column) {}

  // Acts on one key; false for Enter.
  bool Take(Key key, const LineTyping& typing) {
    switch (key) {
      case kKeyEnter: return false;
      case kKeyBackspace:
        if (cursor_ > 0) text_.erase(--cursor_, 1);
        break;
      case kKeyDelete:
        if (cursor_ < text_.size()) text_.erase(cursor_, 1);
        break;
      case kKeyEscape: Replace({}); break;
      case kKeyLeft:
        if (cursor_ > 0) --cursor_;
        break;
      case kKeyRight:
        if (cursor_ < text_.size()) ++cursor_;
        break;
      case kKeyHome: cursor_ = 0; break;
      case kKeyEnd: cursor_ = text_.size(); break;
      case kKeyUp:
        if (typing.recalled) Replace(typing.recalled->substr(0, typing.longest));
        break;
      default:
        if (key >= 32 && key <= 255 && key != 127 && text_.size() < typing.longest) {
          text_.insert(cursor_++, 1, static_cast<char>(key));
        }
        break;
    }
    return true;
  }

  // Shows the part of the line around the cursor between the column and the
  // row's end; the cursor may stand on the last cell.
  void Echo(Screen& screen) {
    const std::size_t width = Width();
    if (cursor_ < first_) first_ = cursor_;
    if (cursor_ > first_ + width) first_ = cursor_ - width;
    // A shortened line fills the row again from the left.
    first_ = std::min(first_, text_.size() > width ? text_.size() - width : 0);
    const Attribute attribute = screen.CurrentAttribute();
    screen.FillRow(row_, column_, kScreenColumns, attribute);
    screen.PutGlyphs(row_, column_, std::string_view(text_).substr(first_, width), attribute);
    screen.SetCursor(row_, column_ + static_cast<int>(cursor_ - first_));
  }

  // Where the typing ends on the row: behind the last character shown.
  int EndColumn() const { return column_ + static_cast<int>(std::min(text_.size() - first_, Width())); }
  const std::string& Text() const { return text_; }

 private:
  std::size_t Width() const { return static_cast<std::size_t>(std::max(kScreenColumns - column_, 0)); }
  void Replace(std::string text) {
    text_ = std::move(text);
    cursor_ = text_.size();
  }

  int row_;
  int column_;
  std::string text_;
  std::size_t cursor_ = 0;
  std::size_t first_ = 0;
};

}  // namespace

std::string ReadLineWithEcho(Screen& screen, Keyboard& keyboard, const LineTyping& typing) {
  // A row filled to its end leaves the typing at its last cell.
  TypedLine line(screen.CursorRow(), screen.CursorColumn());
  const int row = screen.CursorRow();
  screen.ShowCursor();
  for (;;) {
    line.Echo(screen);
    if (!line.Take(keyboard.WaitKey(), typing)) break;
    if (typing.changed) typing.changed(line.Text());
  }
  screen.HideCursor();
  screen.SetCursor(row, line.EndColumn());
  screen.LineEnd();
  return line.Text();
}

std::string ReadLineWithEcho(Screen& screen, Keyboard& keyboard, std::size_t longest) {
  return ReadLineWithEcho(screen, keyboard, LineTyping{.longest = longest});
}

}  // namespace vyk

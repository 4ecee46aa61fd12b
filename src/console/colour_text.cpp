#include "console/colour_text.h"

#include "console/colours.h"

namespace vyk {

namespace {
constexpr char kBackQuote = '`';
// The final ";" keeps the renderer from ending the line after the notice.
constexpr std::string_view kNoticeText = "`8-`7=`%VYK Editor`7=`8-;";
}  // namespace

int ColourOfSelector(char selector) {
  switch (selector) {
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    case '4': return 4;
    case '5': return 5;
    case '6': return 6;
    case '7': return 7;
    case '8': return 8;
    case '9': return 9;
    case '0': return 10;
    case '!': return 11;
    case '@': return 12;
    case '#': return 13;
    case '$': return 14;
    case '%': return 15;
    case ')': return 20;
    default: return -1;
  }
}

void RenderColourCodes(Screen& screen, std::string& text) {
  bool lineEnd = true;
  if (!text.empty() && text.back() == ';') {
    text.pop_back();
    lineEnd = false;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == kBackQuote && i + 1 < text.size()) {
      const int colour = ColourOfSelector(text[i + 1]);
      if (colour >= 0) {
        screen.SetColour(colour);
      } else {
        // An unknown code is shown with both its characters. In "``1" the second back-quote is
        // used up here, so the 1 prints as text.
        screen.Print(std::string_view(text).substr(i, 2));
      }
      i += 2;
      continue;
    }
    // Runs of plain characters go out in one piece.
    const std::size_t next = text.find(kBackQuote, i + 1);
    const std::size_t end = next == std::string::npos ? text.size() : next;
    // A back-quote at the very end gets here too; the search from i + 1 passes over it, so it is
    // printed and i still advances.
    screen.Print(std::string_view(text).substr(i, end - i));
    i = end;
  }
  if (lineEnd) screen.LineEnd();
}

void RenderColourText(Screen& screen, std::string_view text) {
  std::string copy(text);
  RenderColourCodes(screen, copy);
}

std::string RepeatText(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

void PrintRule(Screen& screen) {
  screen.SetColour(kDarkGrey);
  screen.PrintLine(RepeatText("-=", 40));
}

namespace {
// Rounded half to even and kept on the screen (NaN included) before it
// becomes a whole number. By hand, whatever the floating-point rounding
// mode, and without the maths library, which would be loaded at every start
// for this alone.
int ScreenPosition(float value, int last) {
  if (!(value >= 1)) return 1;
  if (value >= static_cast<float>(last)) return last;
  const int whole = static_cast<int>(value);
  // Exact: the whole part of a float this small is a float too.
  const float fraction = value - static_cast<float>(whole);
  return fraction > 0.5F || (fraction == 0.5F && whole % 2 != 0) ? whole + 1 : whole;
}
}  // namespace

void PrintNoticeLine(Screen& screen, float row, float column) {
  screen.MoveTo(ScreenPosition(row, kScreenRows), ScreenPosition(column, kScreenColumns));
  RenderColourText(screen, kNoticeText);
}

}  // namespace vyk

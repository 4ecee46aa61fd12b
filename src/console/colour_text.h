#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace vyk {

// The colour set by the back-quote code with this selector, or -1 when the
// selector is no colour code for the renderer.
int ColourOfSelector(char selector);

// Prints a colour-coded text at the cursor. A final ";" is removed from the
// caller's text itself and suppresses the line end.
void RenderColourCodes(Screen& screen, std::string& text);
// The same for a text the caller does not keep.
void RenderColourText(Screen& screen, std::string_view text);

std::string RepeatText(std::string_view text, int count);
// 40 times "-=" in dark grey, with a line end.
void PrintRule(Screen& screen);

// The program's one-line notice; row and column are rounded half to even.
void PrintNoticeLine(Screen& screen, float row, float column);
inline constexpr float kNoticeRow = 25;
inline constexpr float kNoticeColumn = 33;

}  // namespace vyk

#pragma once

#include <string>
#include <string_view>

namespace vyk {

// The menu screen in VYK's style, drawn from the menu's key table: every key
// with what it does and the file it edits, in a frame under a title, and
// `footer` centred on row 23. It clears the screen itself, stays inside
// 80x25, leaves row 25 to the notice line and ends with the cursor above it.
std::string MenuScreenArt(std::string_view footer);

// What the menu shows when the sysop has given no VYK.ANS.
std::string OwnMenuScreen();

}  // namespace vyk

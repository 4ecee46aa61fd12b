#pragma once

#include <string>
#include <string_view>

namespace vyk {

// The text as the renderer shows it: its colour codes left out.
std::string WithoutColourCodes(std::string_view text);

// True when `text` holds `part`, letter case and colour codes aside (in both):
// "`4Red `%Dragon" holds "d drag".
bool ShownTextHolds(std::string_view text, std::string_view part);

}  // namespace vyk

#pragma once

#include <string>

#include "console/console.h"

namespace vyk {

inline constexpr int kPromptRow = 20;
// How much of a file "%%name" brings in.
inline constexpr std::size_t kIncludedBytes = 1000;

// The one-line entry on row 20: ": " in light green at column 3, typing in
// bright white from column 5. The typed text replaces `entry`; an entry
// "%%name" takes the first 1,000 bytes of that file instead (trailing blanks
// removed). Nothing typed, or nothing included, keeps the old value. Row 20 is
// blank afterwards and the colour is left at bright white.
void LineEntry(Console& console, std::string& entry);

// The text of a "%%" inclusion, or nothing when the file is absent or empty.
std::string IncludedText(const std::string& fileName);

}  // namespace vyk

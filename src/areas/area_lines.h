#pragma once

#include <string>
#include <string_view>

namespace vyk {

// The three kinds of line of an area data file.
enum class AreaLineKind {
  kHeader,  // "@#" and a name: starts an area
  kEnd,     // "@#" alone: ends the area before it, starts none
  kText,    // every other line: belongs to the area above it
};

inline constexpr std::string_view kAreaMarker = "@#";
// How the game's text files end their lines.
inline constexpr std::string_view kAreaLineEnd = "\r\n";

// Blanks around the line do not count.
AreaLineKind KindOfAreaLine(std::string_view line);
// A header line or an end line.
bool IsMarkerLine(std::string_view line);
// The name a header line starts: what follows "@#", without blanks at the
// line's ends (blanks right after "@#" belong to it). Empty for other lines.
std::string_view AreaNameOfHeader(std::string_view line);
// True when `line` is a header line of exactly `name` (letter case counts).
bool IsHeaderOf(std::string_view line, std::string_view name);

}  // namespace vyk

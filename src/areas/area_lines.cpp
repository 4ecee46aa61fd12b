/*
 * Tells the kinds of line in an area data file apart, with IsMarkerLine as the one test of the
 * marker on which the other functions build.
 */
#include "areas/area_lines.h"

namespace vyk {

namespace {

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Cuts spaces but not tabs. For "  @#Hi " the first kept position is 2 and the last 5, so the
  // length is 5 - 2 + 1 = 4.
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool IsMarkerLine(std::string_view line) {
  // Most lines are text and are told by their first character.
  if (line.empty() || (line[0] != ' ' && line[0] != kAreaMarker[0])) return false;
  const std::size_t first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line.substr(first).starts_with(kAreaMarker);
}

AreaLineKind KindOfAreaLine(std::string_view line) {
  if (!IsMarkerLine(line)) return AreaLineKind::kText;
  return Trimmed(line).size() > kAreaMarker.size() ? AreaLineKind::kHeader : AreaLineKind::kEnd;
}

std::string_view AreaNameOfHeader(std::string_view line) {
  if (KindOfAreaLine(line) != AreaLineKind::kHeader) return {};
  return Trimmed(line).substr(kAreaMarker.size());
}

bool IsHeaderOf(std::string_view line, std::string_view name) {
  // Without the test for an empty name, text lines would match it, as AreaNameOfHeader returns an
  // empty name for them.
  return !name.empty() && AreaNameOfHeader(line) == name;
}

}  // namespace vyk

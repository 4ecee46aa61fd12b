#pragma once

#include <array>
#include <string>

namespace vyk {

inline constexpr int kMostAreas = 100;

// The areas the builder knows during one visit: a name and a replacement
// file per area number 1 to 100 (index 0 is unused), the count of areas and
// the data file loaded last.
struct AreaTable {
  std::array<std::string, kMostAreas + 1> names{};
  // A file whose lines become the area's text; set independently of the names.
  std::array<std::string, kMostAreas + 1> replacements{};
  int count = 0;
  // Empty before the first successful load.
  std::string dataFileName{};

  const std::string& Name(int area) const { return names[static_cast<std::size_t>(area)]; }
  const std::string& Replacement(int area) const { return replacements[static_cast<std::size_t>(area)]; }
};

inline bool IsAreaNumber(long long number) { return number >= 1 && number <= kMostAreas; }

// Appends an area; false, with nothing changed, when there are 100 already.
bool AddArea(AreaTable& table, const std::string& name);
// `area` must be an area number; it need not be an area yet.
void SetReplacement(AreaTable& table, int area, const std::string& fileName);

}  // namespace vyk

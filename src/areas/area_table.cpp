/*
 * Changes the area table within the bounds of its arrays, refusing an area beyond the hundredth
 * and ignoring a replacement for a number outside 1 to 100.
 */
#include "areas/area_table.h"

namespace vyk {

bool AddArea(AreaTable& table, const std::string& name) {
  if (table.count >= kMostAreas) return false;
  // Counted up before the store, so the first area lands at index 1.
  ++table.count;
  table.names[static_cast<std::size_t>(table.count)] = name;
  return true;
}

void SetReplacement(AreaTable& table, int area, const std::string& fileName) {
  if (IsAreaNumber(area)) table.replacements[static_cast<std::size_t>(area)] = fileName;
}

}  // namespace vyk

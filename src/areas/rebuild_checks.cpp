/*
 * Tries out the files of a rebuild beforehand: sources by opening each in turn, an output by its
 * size alone.
 */
#include "areas/rebuild_checks.h"

#include <filesystem>

#include "areas/area_file.h"
#include "platform/files/file_slot.h"

namespace vyk {

std::optional<std::string> MissingAreaSource(const AreaTable& table) {
  if (!OpenAreaSource(table.dataFileName)) return table.dataFileName;
  for (int area = 1; area <= table.count; ++area) {
    const std::string& replacement = table.Replacement(area);
    if (!replacement.empty() && !OpenAreaSource(replacement)) return replacement;
  }
  return std::nullopt;
}

bool HoldsSomething(const std::string& name) {
  std::error_code error;
  // A failed file_size returns the largest number, which passes "> 0", so the error is checked
  // too.
  return IsRegularDosFile(name) && std::filesystem::file_size(ResolveDosName(name), error) > 0 && !error;
}

}  // namespace vyk

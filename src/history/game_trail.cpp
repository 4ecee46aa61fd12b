/*
 * Builds the paths of a game's backup folder and change log by plain text operations, without
 * touching the disk. The directory prefix keeps its final slash, so the trail functions can append
 * a name directly, and an empty prefix gives a relative path.
 */
#include "history/game_trail.h"

#include "history/change_log.h"
#include "history/first_write_backup.h"

namespace vyk {

std::string DirectoryPrefixOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string NameOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string TrailBackupDirectory(std::string_view gameDirectory) { return std::string(gameDirectory) + kBackupDirectory; }

std::string TrailLogPath(std::string_view gameDirectory) { return std::string(gameDirectory) + kChangeLogFile; }

std::vector<std::string> LogGenerations(const std::string& logPath) {
  std::vector<std::string> paths;
  // Counts down because the highest number is the oldest log.
  for (int generation = kLogGenerations; generation >= 1; --generation) {
    paths.push_back(logPath + "." + std::to_string(generation));
  }
  paths.push_back(logPath);
  return paths;
}

}  // namespace vyk

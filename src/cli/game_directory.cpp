#include "cli/game_directory.h"

#include "console/blanks.h"
#include "fields/journal_rollback.h"
#include "platform/file_slot.h"
#include "shell/settings.h"

namespace vyk {

std::optional<std::string> GameDirectory(const std::optional<std::string>& given, std::string& error) {
  if (given) {
    if (given->empty()) {
      error = "--game needs a directory";
      return std::nullopt;
    }
    return given->back() == '/' ? *given : *given + "/";
  }
  std::string why;
  const FileSlot settings = FileSlot::OpenForReading(kSettingsFileName, &why);
  if (!settings.IsOpen()) {
    error = "no VYK.CFG in the current directory (" + why + "): run vyk here once to set the game directory, or give --game DIR";
    return std::nullopt;
  }
  const std::optional<std::string> stored = ReadGamePath(settings);
  if (!stored) {
    error = "VYK.CFG could not be read";
    return std::nullopt;
  }
  const std::string path = TrimmedGamePath(*stored);
  if (WithoutLeadingBlanks(path).empty()) {
    error = "VYK.CFG names no game directory: run vyk here to set it, or give --game DIR";
    return std::nullopt;
  }
  return path;
}

}  // namespace vyk

namespace vyk {

std::vector<FoundJournal> PrepareGameDirectory(const std::string& directory) {
  return RollBackInterruptedSaves(directory);
}

}  // namespace vyk

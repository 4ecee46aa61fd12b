#include "cli/game_directory.h"

#include "application/settings.h"
#include "console/blanks.h"
#include "platform/file_slot.h"
#include "save/journal_rollback.h"

namespace vyk {

Result<std::string> GameDirectory(const std::optional<std::string>& given) {
  if (given) {
    if (given->empty()) return Failure{"--game needs a directory"};
    return given->back() == '/' ? *given : *given + "/";
  }
  std::string why;
  const FileSlot settings = FileSlot::OpenForReading(kSettingsFileName, &why);
  if (!settings.IsOpen()) {
    return Failure{"no VYK.CFG in the current directory (" + why +
                   "): run vyk here once to set the game directory, or give --game DIR"};
  }
  const std::optional<std::string> stored = ReadGamePath(settings);
  if (!stored) return Failure{"VYK.CFG could not be read"};
  const std::string path = TrimmedGamePath(*stored);
  if (WithoutLeadingBlanks(path).empty()) {
    return Failure{"VYK.CFG names no game directory: run vyk here to set it, or give --game DIR"};
  }
  return path;
}

std::vector<FoundJournal> PrepareGameDirectory(const std::string& directory) {
  return RollBackInterruptedSaves(directory);
}

}  // namespace vyk

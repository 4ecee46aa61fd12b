/*
 * Opens game files by name under one directory and gathers what goes wrong with them as lines of
 * text, including reads and writes that fail long after the opening.
 */
#include "cli/game_file_opener.h"

namespace vyk {

Result<FileSlot> GameFileOpener::Open(std::string_view name, Access access) {
  const std::string path = directory_ + std::string(name);
  if (!IsRegularDosFile(path)) return Failure{"no " + std::string(name) + " in " + directory_};
  std::string why;
  FileSlot slot = access == Access::kWrite ? FileSlot::Open(path, &why) : FileSlot::OpenForReading(path, &why);
  if (!slot.IsOpen()) return Failure{"cannot open " + path + ": " + why};
  slot.SetWriteFailureHandler([this](const FileSlot& file, const std::string& reason) {
    failures_.push_back("could not write " + file.Path() + ": " + reason);
  });
  slot.SetReadFailureHandler([this](const FileSlot& file, const std::string& reason) {
    failures_.push_back("could not read " + file.Path() + ": " + reason);
  });
  return slot;
}

std::vector<std::string> GameFileOpener::TakeFailures() {
  std::vector<std::string> taken;
  // The swap empties the list, so AnyFailed() is false again afterwards: ask it before taking, or
  // judge by the notes taken.
  taken.swap(failures_);
  return taken;
}

}  // namespace vyk

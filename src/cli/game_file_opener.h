#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_slot.h"
#include "platform/result.h"

namespace vyk {

// Opens a command's game files with their failure reports in place: a read
// or a write that fails later is noted with the file's name and the reason,
// and the command line says every note and fails the command, so that no
// failure of a game file passes in silence. Opened slots point back here:
// the opener outlives them and stays where it is. Only ReadiedGameFiles
// opens, so a command gets its game files as its row asks for them, ready.
class GameFileOpener {
 public:
  enum class Access { kRead, kWrite };

  GameFileOpener() = default;
  GameFileOpener(const GameFileOpener&) = delete;
  GameFileOpener& operator=(const GameFileOpener&) = delete;

  // A failure of the command's work to be said with the others; the command
  // fails.
  void Note(std::string failure) { failures_.push_back(std::move(failure)); }
  bool AnyFailed() const { return !failures_.empty(); }
  // The notes so far, in order; they are not given twice.
  std::vector<std::string> TakeFailures();

 private:
  friend class ReadiedGameFiles;

  void SetDirectory(std::string directory) { directory_ = std::move(directory); }
  // A game file in the directory, which must be there as a regular file.
  Result<FileSlot> Open(std::string_view name, Access access);

  std::string directory_;
  std::vector<std::string> failures_;
};

}  // namespace vyk

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vyk {

// A copy in the backup directory: NAME.YYYYMMDD-HHMMSS, or with ".2", ".3",
// ... behind for more copies made within one second.
struct BackupCopy {
  std::string file;   // the game file's name, "PLAYER.DAT"
  std::string stamp;  // "20261225-130500", the local time it was made
  long sequence = 1;
  std::string entry;  // its name in the directory

  // Older first: by the stamp, then by the number within its second.
  bool operator<(const BackupCopy& other) const {
    return stamp != other.stamp ? stamp < other.stamp : sequence < other.sequence;
  }
};

// The copy an entry of the directory names, or nothing for any other entry
// (which VYK never touches).
std::optional<BackupCopy> BackupCopyOf(std::string_view entry);

// Every copy in the directory (of one game file when `file` is given), in no
// particular order; none when there is no such directory, a failure that
// names it when it cannot be read.
Result<std::vector<BackupCopy>> BackupCopiesIn(const std::string& directory, std::string_view file = {});

// "2026-12-25 13:05:00": the stamp as a time to read.
std::string StampShown(std::string_view stamp);

}  // namespace vyk

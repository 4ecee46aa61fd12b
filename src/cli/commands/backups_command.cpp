#include "cli/commands/backups_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <ostream>

#include "console/terminal_text.h"
#include "history/backup_copies.h"
#include "history/first_write_backup.h"

namespace vyk {

Status RunBackupsCommand(CommandCall& call) {
  std::ostream& out = call.streams.out;
  const std::string directory = kBackupDirectory;
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    out << "no copies: there is no " << directory << "/ here\n";
    return Succeeded();
  }
  Result<std::vector<BackupCopy>> listed = BackupCopiesIn(directory);
  if (!listed) return listed.failure();
  std::vector<BackupCopy> copies = std::move(listed).value();
  std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) { return b < a; });
  if (copies.empty()) out << "no copies in " << directory << "/\n";
  for (const BackupCopy& copy : copies) {
    const std::string path = directory + "/" + copy.entry;
    std::string size = "?";
    if (::lstat(path.c_str(), &info) == 0) size = std::to_string(info.st_size) + " bytes";
    out << EscapedForTerminal(path) << "  " << StampShown(copy.stamp) << "  " << size << "\n";
  }
  return Succeeded();
}

}  // namespace vyk

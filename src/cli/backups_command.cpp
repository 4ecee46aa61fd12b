/*
 * Lists the copies in the backup directory on standard output and turns the outcome into an exit
 * status. The arguments are settled before the disk is looked at, and a missing or empty directory
 * still counts as success.
 */
#include "cli/backups_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <ostream>

#include "cli/command_arguments.h"
#include "cli/command_messages.h"
#include "cli/terminal_text.h"
#include "fields/backup_copies.h"
#include "fields/first_write_backup.h"

namespace vyk {

int RunBackupsCommand(std::span<const std::string> arguments, CommandStreams& streams) {
  std::string error;
  const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, {}, error);
  if (!parsed || !parsed->operands.empty()) {
    SayError(streams.err, parsed ? "backups takes no operands" : error);
    streams.err << "Try 'vyk backups --help'.\n";
    return kUsageError;
  }
  if (parsed->Has("help")) {
    streams.out << CommandHelp(*FindCommand("backups"));
    return StandardOutputWritten(streams.out, streams.err) ? 0 : kFailed;
  }
  const std::string directory = kBackupDirectory;
  struct stat info {};
  // stat follows a symbolic link, so a link to a directory will do, while a plain file of that
  // name counts as no directory.
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    streams.out << "no copies: there is no " << directory << "/ here\n";
    return StandardOutputWritten(streams.out, streams.err) ? 0 : kFailed;
  }
  std::vector<BackupCopy> copies = BackupCopiesIn(directory);
  // The operands are swapped so that the greatest copy comes first.
  std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) { return b < a; });
  if (copies.empty()) streams.out << "no copies in " << directory << "/\n";
  for (const BackupCopy& copy : copies) {
    const std::string path = directory + "/" + copy.entry;
    // The "?" stays when lstat fails, for instance on a copy removed since the listing; the other
    // copies are still shown.
    std::string size = "?";
    if (::lstat(path.c_str(), &info) == 0) size = std::to_string(info.st_size) + " bytes";
    streams.out << EscapedForTerminal(path) << "  " << StampShown(copy.stamp) << "  " << size << "\n";
  }
  return StandardOutputWritten(streams.out, streams.err) ? 0 : kFailed;
}

}  // namespace vyk

/*
 * Lists the copies of the game files with their time, size and the save each was made before. The
 * copies are gathered from the backup directory of each place of the trail, narrowed to the kind
 * asked for and sorted across places. The log is then read once into CopiesTold, from which
 * WhatItIs takes the save by the copy's entry name and the number of changed fields by that save
 * and file.
 */
#include "cli/commands/backups_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <ostream>

#include "cli/game_directory.h"
#include "cli/game_log.h"
#include "cli/readied_game_files.h"
#include "cli/log_picks.h"
#include "console/terminal_text.h"
#include "history/backup_copies.h"
#include "history/backup_keeping.h"
#include "history/game_trail.h"

namespace vyk {

namespace {

// What the log tells of the save a copy was made before.
struct SaveTold {
  std::string time;
  std::string by;
  std::string save;
  std::string file;
  std::size_t areas = 0;
};

// The copies the log names, by their entry, and the fields each save
// changed in each file.
struct CopiesTold {
  // Keyed by the copy's entry name in the backup directory.
  std::map<std::string, SaveTold> saves;
  // Keyed by save and file together, since one save may change several files.
  std::map<std::pair<std::string, std::string>, std::size_t> fields;
};

CopiesTold TellCopies(CommandCall& call, const std::string& directory) {
  CopiesTold told;
  ReadGameLog(call, directory, false, [&](const LogEntry& entry) {
    if (!entry.copy.empty()) {
      // If several log entries name the same copy, the last one read stands.
      told.saves[entry.copy] = {entry.time, entry.by, entry.save, entry.file, entry.areas.size()};
    }
    // Each entry counts as one field. Rebuilds are left out because they are told by their number
    // of areas.
    if (!entry.save.empty() && !entry.IsRebuild()) ++told.fields[{entry.save, entry.file}];
  });
  return told;
}

// "the editor" for a save of an editor's ("players", "chat", ...).
std::string MadeBy(const std::string& by) {
  for (const char* command : {"import", "restore", "revert", "rebuild"}) {
    if (by == command) return by;
  }
  // Any name not in the list above counts as an editor's.
  return "the editor";
}

std::string Counted(std::size_t count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string WhatItIs(const CopiesTold& told, const BackupCopy& copy) {
  const auto found = told.saves.find(copy.entry);
  if (found == told.saves.end()) return "before a save not on record";
  const SaveTold& save = found->second;
  std::string text = "before the save of " + LocalTimeText(save.time) + " by " + MadeBy(save.by) + ", ";
  if (save.by == "rebuild") return text + Counted(save.areas, "area") + " replaced";
  const auto fields = told.fields.find({save.save, save.file});
  // A save that has a copy but no counted entries is told as "0 fields changed".
  return text + Counted(fields == told.fields.end() ? 0 : fields->second, "field") + " changed";
}

// The game files of a kind, for `vyk backups KIND`.
bool OfKind(const BackupCopy& copy, const DataKind* kind) {
  return kind == nullptr || KindOfGameFile(copy.file) == kind->name;
}

}  // namespace

Status RunBackupsCommand(CommandCall& call, ReadiedGameFiles& game) {
  std::ostream& out = call.streams.out;
  const std::string* directory = &game.Directory();
  struct Listed {
    BackupCopy copy;
    std::string path;
  };
  std::vector<Listed> listed;
  bool anyDirectory = false;
  for (const std::string& place : TrailPlaces(*directory)) {
    const std::string backups = TrailBackupDirectory(place);
    struct stat info {};
    // A place without a backup directory is passed over, whereas a directory that cannot be listed
    // fails the command.
    if (::stat(backups.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    anyDirectory = true;
    Result<std::vector<BackupCopy>> copies = BackupCopiesIn(backups);
    if (!copies) return copies.failure();
    for (BackupCopy& copy : *copies) {
      if (OfKind(copy, call.kind)) listed.push_back({copy, backups + "/" + copy.entry});
    }
  }
  if (!anyDirectory) {
    out << "no copies: there is no " << EscapedForTerminal(TrailBackupDirectory(*directory)) << "/\n";
    return Succeeded();
  }
  // The operands are swapped, which turns the copies' own order round and puts the newest first.
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return b.copy < a.copy; });
  if (listed.empty()) {
    out << "no copies" << (call.kind ? " of " + std::string(call.kind->name) : "") << " in "
        << EscapedForTerminal(TrailBackupDirectory(*directory)) << "/\n";
  }
  // With nothing to list, the log is not read at all.
  const CopiesTold told = listed.empty() ? CopiesTold{} : TellCopies(call, *directory);
  for (const Listed& each : listed) {
    struct stat info {};
    std::string size = "?";
    // A copy that has gone since the listing keeps "?" as its size instead of failing the command.
    if (::lstat(each.path.c_str(), &info) == 0) size = std::to_string(info.st_size) + " bytes";
    out << EscapedForTerminal(each.copy.entry) << "  " << Rfc3339Time(TimeOfStamp(each.copy.stamp)) << "  " << size
        << "  " << WhatItIs(told, each.copy) << "\n";
  }
  return Succeeded();
}

}  // namespace vyk

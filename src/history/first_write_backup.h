#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "platform/files/file_slot.h"
#include "save/game_file_writer.h"

namespace vyk {

// Copies each game file into a backup directory before this run first writes
// it, as NAME.YYYYMMDD-HHMMSS (local time; a second copy within the same
// second gets ".2", ".3", ... behind), and prunes the older copies of each
// name by age (BackupKeeping), never the one just made. A copy is on the disk (fsynced, with its directory entry) before
// the write it guards starts. A copy that cannot be made is reported in one
// line and the write goes on: the game file is no worse off for it.
class FirstWriteBackups {
 public:
  // Whether the write goes on with a copy made: a count of BackupKeeping that
  // is wrong is said after its copy was made, a copy that failed before.
  enum class CopyMade { kNo, kYes };
  using Reporter = std::function<void(const std::string& line, CopyMade made)>;
  using Clock = std::function<std::time_t()>;

  // `directory` empty: each file's copies go to the trail beside it.
  FirstWriteBackups(std::string directory, Reporter report, Clock clock);

  // Copies every file of `ranges` not copied yet in this run (an empty file
  // holds nothing to lose and is passed over).
  void BeforeWriting(std::span<const FileRange> ranges);
  // Copies the file now, whether copied in this run or not; its entry in
  // the backup directory, or "" when none could be made (said).
  std::string CopyNow(const FileSlot& file);
  // The copy made of the game file at `path` and not asked for yet, or "".
  std::string TakeCopyMade(const std::string& path);

 private:
  void CopyOnce(const FileSlot& file);

  std::string directory_;
  Reporter report_;
  Clock clock_;
  // The files (device, inode) copied or tried once already.
  std::set<std::pair<dev_t, ino_t>> seen_;
  // The copies made and not yet asked for, by CopyKey, so that the log can
  // name the copy of each save.
  std::map<std::string, std::string> made_;
};

// How a copy made is asked for: the file's directory and its upper-case name.
std::string CopyKey(const std::string& path);
// The copy just made of the game file at `path` (its entry in the backup
// directory), once; "" when none was.
std::string TakeCopyMade(const std::string& path);

// The process-wide copies that WriteGameFileRanges makes: off until the
// program turns them on (the command line does, unless --no-backup; tests
// that write game files leave them off).
// Without a directory, each game's copies go to its trail.
void KeepFirstWriteBackups(FirstWriteBackups::Reporter report);
void KeepFirstWriteBackups(const std::string& directory, FirstWriteBackups::Reporter report);
void KeepNoFirstWriteBackups();
void BackUpBeforeFirstWrite(std::span<const FileRange> ranges);
// Copies the file at `path` into the trail beside it before it is replaced
// whole (a rebuild over it), where the program keeps copies: the copy's
// entry, or "" when none was made.
std::string BackUpBeforeReplacing(const std::string& path);

// YYYYMMDD-HHMMSS in local time: how the files VYK keeps in its backup
// directory are stamped.
std::string BackupStamp(std::time_t when);

// The folder of a trail that holds its copies.
inline constexpr const char* kBackupDirectory = "BACKUP";

}  // namespace vyk

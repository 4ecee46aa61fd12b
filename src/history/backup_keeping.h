#pragma once

#include <string>
#include <vector>

#include "history/backup_copies.h"

namespace vyk {

// Which copies of one game file the backup directory keeps, as borg's and
// restic's prune keep archives: the newest `last`, and the newest copy of
// each of the `daily` most recent days and of the `weekly` most recent
// weeks (Monday to Sunday) that have copies. A copy's day is the one in its
// name.
struct BackupKeeping {
  int last = 5;
  int daily = 7;
  int weekly = 4;
};

// The counts from VYK_KEEP_LAST, VYK_KEEP_DAILY and VYK_KEEP_WEEKLY where set;
// a value that is no whole number from 0 to 10000 keeps its default, and
// `problem` says so.
BackupKeeping BackupKeepingFromEnvironment(std::string& problem);

// The copies to remove, oldest first. `justMade` (an entry) is kept whatever
// its stamp says: the clock may have been set back since the others were made.
std::vector<BackupCopy> CopiesToPrune(std::vector<BackupCopy> copies, const std::string& justMade,
                                      const BackupKeeping& keeping);

}  // namespace vyk

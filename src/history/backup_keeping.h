#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "history/backup_copies.h"

namespace vyk {

// Which copies of one game file the backup directory keeps, as borg's and
// restic's prune keep archives: the newest `last`, and the newest copy of
// each of the `daily` most recent days and of the `weekly` most recent
// weeks (Monday to Sunday) that have copies. A copy's day is the one in its
// name. Besides these, every copy made in the last day is kept.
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
// `now` is the time of the copy just made.
std::vector<BackupCopy> CopiesToPrune(std::vector<BackupCopy> copies, const std::string& justMade,
                                      const BackupKeeping& keeping, std::time_t now);

// The time of a copy's stamp, read as the local time it was made in.
std::time_t TimeOfStamp(const std::string& stamp);

}  // namespace vyk

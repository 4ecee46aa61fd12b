#pragma once

namespace vyk {

// --no-backup: no backup copy of a game file is made before its first write
// in this run.
void SkipBackupCopies();

}  // namespace vyk

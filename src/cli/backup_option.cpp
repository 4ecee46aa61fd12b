#include "cli/backup_option.h"

namespace vyk {

// Backup copies before the first write do not exist yet; the option is taken
// so that scripts may give it already, and switches them off once they do.
void SkipBackupCopies() {}

}  // namespace vyk

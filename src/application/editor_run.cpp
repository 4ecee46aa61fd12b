/*
 * Runs one whole editor session: it installs the handler for an end of the run, then the backups
 * and the change log, and only then calls RunProgram, so that these are in place before a game
 * file is opened. The handler's failure reaches the caller through a variable shared with
 * UnsavedChangesNotKept.
 */
#include "application/editor_run.h"

#include <ctime>
#include <string>

#include "console/end_of_run.h"
#include "editing/failure_message.h"
#include "history/change_log.h"
#include "history/first_write_backup.h"
#include "history/unsaved_import_file.h"
#include "application/startup.h"

namespace vyk {

namespace {

std::optional<Failure>& NotKept() {
  static std::optional<Failure> notKept;
  return notKept;
}

}  // namespace

std::optional<Failure> UnsavedChangesNotKept() { return NotKept(); }

int RunEditorSession(Console& console, TerminalHandover* handover, bool backups) {
  // A hang-up or SIGTERM in an editor keeps what it holds unsaved in an
  // import file, outside the game's files.
  SetBeforeEndOfRun([] {
    // The handler captures nothing, so it does not depend on this call's variables, and its
    // failure goes into NotKept for later.
    Status kept = KeepUnsavedChanges(kBackupDirectory, std::time(nullptr));
    if (!kept) NotKept() = kept.failure();
  });
  if (backups) {
    KeepFirstWriteBackups([&console](const std::string& line, FirstWriteBackups::CopyMade made) {
      ShowFailureMessage(console, line, made == FirstWriteBackups::CopyMade::kNo
                                            ? "The save goes on without a copy. Press a key."
                                            : "Press a key.");
    });
  }
  KeepChangeLog([&console](const std::string& line) { ShowFailureMessage(console, line, "Press a key."); });
  const int status = RunProgram(console, handover);
  // The status is held back until both callbacks, which refer to `console`, have been dropped.
  KeepNoChangeLog();
  KeepNoFirstWriteBackups();
  return status;
}

}  // namespace vyk

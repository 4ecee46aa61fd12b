#pragma once

#include <ctime>
#include <string>

#include "editing/field_json.h"
#include "history/unsaved_changes.h"
#include "platform/result.h"

namespace vyk {

// The import file that keeps a visit's unsaved changes, in the form that
// `vyk import KIND FILE` applies: only the fields that changed, each as
// export writes it. An account emptied in memory also has "empty": true.
// An account added in memory and never saved is left out: the file has no
// place for it that an import could fill.
Json UnsavedImportJson(const UnsavedChanges& changes);

// Writes such a file into `directory` (made when missing) as a new file
// UNSAVED-YYYYMMDD-HHMMSS.json, the time local; a second file within the
// same second gets "-2", "-3", ... before ".json". The file is whole and on
// the disk (fsynced, with its directory entry) before its path is returned;
// it is readable by its owner only, since it holds the players' accounts.
Result<std::string> WriteUnsavedImportFile(const std::string& directory, const Json& importFile, std::time_t now);

// The open visit's unsaved changes, when it has any, written as such a file
// and noted for the next start (NoteUnsavedFile). Nothing is written into
// the game's files.
Status KeepUnsavedChanges(const std::string& directory, std::time_t now);

}  // namespace vyk

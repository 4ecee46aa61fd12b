#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vyk {

// A run that ends with unsaved changes keeps them in an import file and
// notes it in `directory`/UNSAVED-NOTE, one line per file: the kind of data
// and the file's path. The next start tells each in one line and removes
// the note; the import files themselves stay until the sysop deletes them.

inline constexpr std::string_view kUnsavedNoteName = "UNSAVED-NOTE";

// Adds the line for the file at `path` (made by this run) to the note.
Status NoteUnsavedFile(const std::string& directory, std::string_view kind, const std::string& path);

// The lines to tell, one per file noted ("Kept unsaved changes: vyk import
// players BACKUP/UNSAVED-20261225-130000.json"), and the note removed.
// The note is no file of ours until it is checked: a line that names no
// kind of data, or no file of that name in `directory`, is passed over.
std::vector<std::string> TakeUnsavedNotice(const std::string& directory);

}  // namespace vyk

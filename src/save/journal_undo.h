#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/file_slot.h"
#include "platform/result.h"
#include "save/journal_format.h"

namespace vyk {

// One file a journal names, as found now: the open file it was made for,
// or why the whole file is left alone (gone, another file now).
struct JournalTarget {
  FileSlot* slot = nullptr;
  std::string leftAlone;
};

// What undoing a save did.
struct UndoneSave {
  std::vector<std::string> undone;     // names of the files that got bytes back or were cut back
  std::vector<std::string> leftAlone;  // what was changed since, one phrase each
};

// Undoes the save that `journal` records in `targets` (one per file it
// names, in its order): first every stretch is checked, and only then is
// anything written. A stretch whose bytes are its old or its new ones gets
// its old bytes back; one that holds other bytes (written since) is left
// alone; a file the save lengthened is cut back to its old length unless
// something beyond was written since. Every file written is made durable.
// Why a write failed, as a failure.
Result<UndoneSave> UndoStoredSave(const StoredJournal& journal, std::span<const JournalTarget> targets);

}  // namespace vyk

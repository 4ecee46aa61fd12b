#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_slot.h"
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

// Names the fields at bytes of a game file ("account 711 GoldOnHand"), for
// what a roll-back leaves alone: `changed` says which bytes from `offset`
// another program changed. Nothing where the file has no fields VYK knows;
// the bytes are named by their place then.
using GameBytesNamer =
    std::function<std::vector<std::string>(std::string_view file, std::uint64_t offset, std::span<const std::uint8_t> changed)>;
void NameGameBytesWith(GameBytesNamer namer);

// Undoes the save that `journal` records in `targets` (one per file it
// names, in its order), stretch by stretch, each under a write lock on its
// bytes (as a game locks the record it writes) while it is checked and put
// back: a stretch whose bytes are its old or its new ones gets its old bytes
// back at once; one that holds other bytes (written since) is left alone
// and named by its fields; a file the save lengthened is cut back to its
// old length unless something beyond was written since. Every file written
// is made durable. Why a write failed, or a stretch another program held
// past a while, as a failure (the journal stays for the next start).
Result<UndoneSave> UndoStoredSave(const StoredJournal& journal, std::span<const JournalTarget> targets);

}  // namespace vyk

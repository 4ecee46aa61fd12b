#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vyk {

// The journal a save into `gameFile` leaves beside it.
std::string JournalPathOf(const std::string& gameFile);

// What a start found of a journal left beside a game file, and did.
struct FoundJournal {
  std::string gameFile;  // the file the journal lies beside
  std::string message;   // one line for the user
  // False when the journal is left where it is (damaged, not VYK's, one that
  // cannot be read or undone): a save into the file may still be cut short,
  // and a command that needs the file stops.
  bool settled = true;
};

// Undoes the save that a journal beside `gameFile` records, when one was
// left by a process that died in it. The journal is read whole and checked
// before any byte of a game file is written: one that fails a check is left
// as it is. Every range whose bytes are its old or its new ones gets its
// old bytes back; one that holds other bytes (written since) is left alone.
// A journal never finished is removed; one still in use by a running save
// is left. Nothing when no journal was left.
std::optional<FoundJournal> RollBackInterruptedSave(const std::string& gameFile);

// The same for every game file of a game directory (a prefix such as "game/").
std::vector<FoundJournal> RollBackInterruptedSaves(const std::string& gameDirectory);

}  // namespace vyk

#include "save/journal_rollback.h"

#include <algorithm>
#include <new>

#include "platform/files/file_slot.h"
#include "platform/files/path_parts.h"
#include "platform/memory_budget.h"
#include "save/game_file_names.h"
#include "save/journal_file.h"
#include "save/journal_format.h"
#include "save/journal_undo.h"

namespace vyk {

namespace {

constexpr const char* kJournalSuffix = "-journal";

// The files a journal may name: its own game file, and the game's files,
// beside it. Anything else (a path elsewhere, a name of another file) is no
// journal VYK wrote, and nothing is written there on its word.
bool MayBeNamed(const std::string& name, const std::string& journal) {
  const std::string own = NameOf(journal);
  const std::string_view suffix = kJournalSuffix;
  if (own.size() > suffix.size() && SameDosName(name, std::string_view(own).substr(0, own.size() - suffix.size()))) {
    return true;
  }
  return std::any_of(kGameFileNames.begin(), kGameFileNames.end(),
                     [&](std::string_view game) { return SameDosName(name, game); });
}

// "2,908"
std::string Grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string Joined(const std::vector<std::string>& parts, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < parts.size() && i < most; ++i) text += (i > 0 ? ", " : "") + parts[i];
  if (parts.size() > most) text += " and " + Grouped(parts.size() - most) + " more";
  return text;
}

// The journal's bytes, every read checked.
Result<Bytes> ReadWhole(const JournalFile& journal) {
  const std::uint64_t length = journal.Length();
  if (length > MemoryBudget()) return Failure{"it is too large for the memory VYK may use"};
  Bytes bytes;
  try {
    bytes.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    return Failure{"it is too large for the memory VYK may use"};
  }
  std::size_t got = 0;
  if (std::string failure = journal.ReadAt(0, bytes, got); !failure.empty()) return Failure{failure};
  if (got != bytes.size()) return Failure{"it grew shorter while it was read"};
  return bytes;
}

// The files the journal names, opened as the ones it was made for, or why
// each is left alone; a failure when one is a file the journal may not
// have VYK write (named so, or reached through a link out of the directory).
Result<std::vector<FileSlot>> OpenNamedFiles(const StoredJournal& stored, const JournalFile& journal,
                                              std::vector<JournalTarget>& targets) {
  const std::string directory = DirectoryOf(journal.Path());
  std::vector<FileSlot> slots(stored.files.size());
  targets.assign(stored.files.size(), JournalTarget{});
  for (std::size_t k = 0; k < stored.files.size(); ++k) {
    const StoredJournal::File& file = stored.files[k];
    if (!MayBeNamed(file.name, journal.Path())) return Failure{"names a file it may not"};
    const Result<std::string> found = LookUpDosName(directory + file.name);
    if (!found) return Failure{"names " + file.name + ", but " + found.message()};
    const std::string& path = *found;
    if (LeadsOutOfItsDirectory(path)) return Failure{"names " + file.name + ", a link out of its directory"};
    std::string error;
    slots[k] = FileSlot::OpenInItsDirectory(path, &error);
    if (!slots[k].IsOpen()) {
      targets[k].leftAlone = file.name + (IsRegularDosFile(path) ? " cannot be opened (" + error + ")" : " is gone");
    } else if (slots[k].Inode() != file.inode || slots[k].Device() != journal.Device()) {
      targets[k].leftAlone = file.name + " is another file now";
      slots[k].Close();
    } else {
      targets[k].slot = &slots[k];
    }
  }
  return slots;
}

FoundJournal Unsettled(const std::string& gameFile, std::string message) { return {gameFile, std::move(message), false}; }

FoundJournal RollBackWhole(const std::string& gameFile, JournalFile& journal, const Bytes& bytes) {
  const std::string& name = journal.Path();
  const Result<StoredJournal> stored = ParseJournal(bytes);
  if (!stored) return Unsettled(gameFile, name + " is left as it is: " + stored.message() + ".");
  std::vector<JournalTarget> targets;
  const Result<std::vector<FileSlot>> slots = OpenNamedFiles(*stored, journal, targets);
  if (!slots) return Unsettled(gameFile, name + " " + slots.message() + ": left as it is.");
  const Result<UndoneSave> undone = UndoStoredSave(*stored, targets);
  if (!undone) return Unsettled(gameFile, "Could not undo the save cut short that " + name + " records: " + undone.message());
  if (const std::string failure = journal.Remove(); !failure.empty()) {
    return Unsettled(gameFile, "Could not remove " + name + " after undoing its save: " + failure);
  }
  std::string line;
  if (!undone->undone.empty()) {
    line = "Undid a save cut short into " + Joined(undone->undone, undone->undone.size());
  } else if (undone->leftAlone.empty()) {
    line = "Removed " + name + ": its save was cut short before it changed a byte";
  } else {
    line = "Undid nothing of the save cut short that " + name + " records";
  }
  if (!undone->leftAlone.empty()) line += "; left alone, changed since: " + Joined(undone->leftAlone, 3);
  return {gameFile, line + "."};
}

}  // namespace

std::string JournalPathOf(const std::string& gameFile) { return gameFile + kJournalSuffix; }

std::optional<FoundJournal> RollBackInterruptedSave(const std::string& gameFile) {
  const Result<std::string> name = LookUpDosName(JournalPathOf(gameFile));
  if (!name) {
    // Where not even the game file is found there is no save of it to undo.
    if (!IsRegularDosFile(gameFile)) return std::nullopt;
    return Unsettled(gameFile, "Could not look for a journal of " + NameOf(gameFile) + ": " + name.message() +
                                   "; a save into it may be cut short.");
  }
  const std::string& path = *name;
  JournalFile::Found found = JournalFile::Found::kNothing;
  std::string error;
  JournalFile journal = JournalFile::OpenLeftover(path, found, error);
  switch (found) {
    case JournalFile::Found::kNothing:
    case JournalFile::Found::kInUse:
      return std::nullopt;
    case JournalFile::Found::kFailed:
      return Unsettled(gameFile, "Could not open " + path + ": " + error + "; a save into " + NameOf(gameFile) + " may be cut short.");
    case JournalFile::Found::kOpened:
      break;
  }
  const Result<Bytes> bytes = ReadWhole(journal);
  if (!bytes) return Unsettled(gameFile, "Could not read " + path + ": " + bytes.message() + "; a save into " + NameOf(gameFile) + " may be cut short.");
  const auto removed = [&](const std::string& why) -> FoundJournal {
    if (const std::string failure = journal.Remove(); !failure.empty()) {
      return Unsettled(gameFile, "Could not remove " + path + ": " + failure);
    }
    // Where it may not be removed it is emptied, which says the same.
    const char* done = IsRegularDosFile(path) ? "Emptied " : "Removed ";
    return {gameFile, done + path + ", " + why + "."};
  };
  switch (CompletenessOf(*bytes)) {
    case JournalCompleteness::kEmpty:
      // A save that ended but could not remove its journal empties it; one
      // that died before writing it leaves it empty too. Neither wrote a
      // byte that needs undoing.
      return removed("an empty journal: no save into " + NameOf(gameFile) + " was cut short");
    case JournalCompleteness::kCutShort:
      // Its save writes nothing before the journal is whole on the disk.
      return removed("never finished: its save had not begun");
    case JournalCompleteness::kNeverOnDisk:
      return removed("a journal that never reached the disk: its save had not begun");
    case JournalCompleteness::kNotAJournal:
      return Unsettled(gameFile, path + " is not a journal of VYK: left as it is.");
    case JournalCompleteness::kWhole:
      break;
  }
  return RollBackWhole(gameFile, journal, *bytes);
}

std::vector<FoundJournal> RollBackInterruptedSaves(const std::string& gameDirectory) {
  std::vector<FoundJournal> found;
  for (const std::string_view name : kGameFileNames) {
    if (std::optional<FoundJournal> one = RollBackInterruptedSave(gameDirectory + std::string(name))) {
      found.push_back(std::move(*one));
    }
  }
  return found;
}

}  // namespace vyk

#include "save/journal_undo.h"

#include <algorithm>
#include <optional>

#include "platform/files/path_parts.h"
#include "save/record_locks.h"

namespace vyk {

namespace {

GameBytesNamer& Namer() {
  static GameBytesNamer namer;
  return namer;
}

// What one file gets back.
struct FilePlan {
  bool extensionIsOurs = true;
  bool changed = false;
};

// Which of the file's bytes at the entry are neither its old ones nor those
// of a range written over them (a write cut short leaves some of each):
// what another program wrote since; nothing when they cannot be read. A
// file cut shorter since counts as changed at every byte it lost.
std::optional<std::vector<std::uint8_t>> ChangedSince(const FileSlot& slot, const StoredJournal::File& file,
                                              const StoredJournal::Entry& entry, Bytes& current) {
  const std::uint64_t length = slot.Length();
  const std::uint64_t offset = entry.offset;
  const std::size_t present =
      offset >= length ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(entry.old.size(), length - offset));
  const std::optional<Bytes> read = slot.ReadChecked(offset, present);
  if (!read) return std::nullopt;
  current = *read;
  std::vector<std::uint8_t> changed(entry.old.size(), 0);
  // Cut since: the bytes it lost before the old end.
  for (std::size_t i = present; i < entry.old.size() && offset + i < file.lengthBefore; ++i) changed[i] = 1;
  std::vector<bool> known(present);
  for (std::size_t i = 0; i < present; ++i) {
    // Past the old end, bytes no range wrote read as zero.
    known[i] = offset + i < file.lengthBefore ? current[i] == entry.old[i] : current[i] == 0;
  }
  for (const StoredJournal::Layer& layer : entry.layers) {
    for (std::size_t i = 0; i < layer.bytes.size() && layer.at + i < present; ++i) {
      if (current[layer.at + i] == layer.bytes[i]) known[layer.at + i] = true;
    }
  }
  for (std::size_t i = 0; i < present; ++i) changed[i] = known[i] ? 0 : 1;
  return changed;
}

// "account 711 GoldOnHand", or "PLAYER.DAT at 167800" where the file's
// fields are not known.
std::vector<std::string> NamesOf(const std::string& file, std::uint64_t offset, const std::vector<std::uint8_t>& changed) {
  std::vector<std::string> names;
  if (Namer()) names = Namer()(file, offset, changed);
  if (names.empty()) {
    const auto first = std::find(changed.begin(), changed.end(), std::uint8_t{1});
    names.push_back(file + " at " + std::to_string(offset + static_cast<std::uint64_t>(first - changed.begin())));
  }
  return names;
}

}  // namespace

void NameGameBytesWith(GameBytesNamer namer) { Namer() = std::move(namer); }

Result<UndoneSave> UndoStoredSave(const StoredJournal& journal, std::span<const JournalTarget> targets) {
  if (targets.size() != journal.files.size()) return Failure{"the journal's files are not all at hand"};
  UndoneSave outcome;
  std::vector<FilePlan> plans(targets.size());
  Bytes current;
  for (const StoredJournal::Entry& entry : journal.entries) {
    const JournalTarget& target = targets[entry.file];
    if (!target.leftAlone.empty() || target.slot == nullptr) continue;
    FileSlot& slot = *target.slot;
    const StoredJournal::File& file = journal.files[entry.file];
    // Held while it is checked and put back: a game that locks its records
    // writes before or after, never in between.
    const FileSlot::ByteLockOutcome locked = slot.LockBytes(entry.offset, entry.old.size(), true, kRecordPatienceMilliseconds);
    if (locked.outcome == FileSlot::ByteLockOutcome::kHeld) {
      return Failure{NamesOf(file.name, locked.heldAt, {1}).front() + " is held by another program"};
    }
    if (locked.outcome == FileSlot::ByteLockOutcome::kFailed) return Failure{"could not lock " + file.name + ": " + locked.error};
    struct Unlocked {
      FileSlot& slot;
      const StoredJournal::Entry& entry;
      ~Unlocked() { slot.UnlockBytes(entry.offset, entry.old.size()); }
    } unlocked{slot, entry};
    const std::optional<std::vector<std::uint8_t>> changed = ChangedSince(slot, file, entry, current);
    if (!changed) return Failure{"could not read " + file.name};
    if (std::find(changed->begin(), changed->end(), std::uint8_t{1}) != changed->end()) {
      for (std::string& name : NamesOf(file.name, entry.offset, *changed)) outcome.leftAlone.push_back(std::move(name));
      if (entry.offset + entry.old.size() > file.lengthBefore) plans[entry.file].extensionIsOurs = false;
      continue;
    }
    if (entry.offset >= file.lengthBefore) continue;
    const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(entry.old.size(), file.lengthBefore - entry.offset));
    const std::span<const std::uint8_t> old = entry.old.first(kept);
    // A stretch that holds its old bytes needs nothing put back.
    if (current.size() >= kept && std::equal(old.begin(), old.end(), current.begin())) continue;
    if (std::string failure = slot.WriteUnreported(entry.offset, old); !failure.empty()) {
      return Failure{"could not write " + file.name + ": " + failure};
    }
    plans[entry.file].changed = true;
  }
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const JournalTarget& target = targets[k];
    const StoredJournal::File& file = journal.files[k];
    if (!target.leftAlone.empty() || target.slot == nullptr) {
      if (!target.leftAlone.empty()) outcome.leftAlone.push_back(target.leftAlone);
      continue;
    }
    FileSlot& slot = *target.slot;
    const std::uint64_t now = slot.Length();
    if (now > file.lengthBefore) {
      if (plans[k].extensionIsOurs && now <= file.lengthAfter) {
        if (std::string failure = slot.Truncate(file.lengthBefore); !failure.empty()) {
          return Failure{"could not cut " + file.name + " back: " + failure};
        }
        plans[k].changed = true;
      } else {
        outcome.leftAlone.push_back(file.name + " beyond " + std::to_string(file.lengthBefore));
      }
    }
    // Also a file that holds its old bytes already: an earlier start may
    // have put them back and ended before they were on the disk.
    if (std::string failure = slot.Sync(); !failure.empty()) return Failure{"could not make " + file.name + " durable: " + failure};
    if (plans[k].changed) outcome.undone.push_back(file.name);
  }
  return outcome;
}

}  // namespace vyk

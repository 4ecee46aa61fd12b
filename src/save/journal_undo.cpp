#include "save/journal_undo.h"

#include <algorithm>
#include <optional>

#include "platform/path_parts.h"

namespace vyk {

namespace {

// What one file gets back, decided before any byte is written.
struct FilePlan {
  bool extensionIsOurs = true;
  bool cutBack = false;
  bool changed = false;
};

struct StretchPut {
  std::size_t file;
  std::uint64_t offset;
  std::span<const std::uint8_t> bytes;
};

// Whether the file's bytes at the entry are, byte by byte, its old ones or
// those of a range written over them (a write cut short leaves some of
// each); nothing when they cannot be read.
std::optional<bool> HoldsOldOrNew(const FileSlot& slot, const StoredJournal::File& file, const StoredJournal::Entry& entry,
                                  Bytes& current) {
  const std::uint64_t length = slot.Length();
  const std::uint64_t offset = entry.offset;
  const std::size_t present =
      offset >= length ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(entry.old.size(), length - offset));
  if (offset + present < std::min<std::uint64_t>(offset + entry.old.size(), file.lengthBefore)) return false;  // cut since
  const std::optional<Bytes> read = slot.ReadChecked(offset, present);
  if (!read) return std::nullopt;
  current = *read;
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
  return std::all_of(known.begin(), known.end(), [](bool b) { return b; });
}

}  // namespace

Result<UndoneSave> UndoStoredSave(const StoredJournal& journal, std::span<const JournalTarget> targets) {
  if (targets.size() != journal.files.size()) return Failure{"the journal's files are not all at hand"};
  UndoneSave outcome;
  std::vector<FilePlan> plans(targets.size());
  std::vector<StretchPut> puts;
  Bytes current;
  for (const StoredJournal::Entry& entry : journal.entries) {
    const JournalTarget& target = targets[entry.file];
    if (!target.leftAlone.empty() || target.slot == nullptr) continue;
    const StoredJournal::File& file = journal.files[entry.file];
    const std::optional<bool> holds = HoldsOldOrNew(*target.slot, file, entry, current);
    if (!holds) return Failure{"could not read " + file.name};
    if (!*holds) {
      outcome.leftAlone.push_back(file.name + " at " + std::to_string(entry.offset));
      if (entry.offset + entry.old.size() > file.lengthBefore) plans[entry.file].extensionIsOurs = false;
      continue;
    }
    if (entry.offset >= file.lengthBefore) continue;
    const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(entry.old.size(), file.lengthBefore - entry.offset));
    const std::span<const std::uint8_t> old = entry.old.first(kept);
    // A stretch that holds its old bytes needs nothing put back.
    if (current.size() >= kept && std::equal(old.begin(), old.end(), current.begin())) continue;
    puts.push_back({entry.file, entry.offset, old});
    plans[entry.file].changed = true;
  }
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const JournalTarget& target = targets[k];
    const StoredJournal::File& file = journal.files[k];
    if (!target.leftAlone.empty() || target.slot == nullptr) {
      if (!target.leftAlone.empty()) outcome.leftAlone.push_back(target.leftAlone);
      continue;
    }
    const std::uint64_t now = target.slot->Length();
    if (now <= file.lengthBefore) continue;
    if (plans[k].extensionIsOurs && now <= file.lengthAfter) {
      plans[k].cutBack = true;
      plans[k].changed = true;
    } else {
      outcome.leftAlone.push_back(file.name + " beyond " + std::to_string(file.lengthBefore));
    }
  }
  // Checked whole: now the old bytes go back.
  for (const StretchPut& put : puts) {
    if (std::string failure = targets[put.file].slot->WriteUnreported(put.offset, put.bytes); !failure.empty()) {
      return Failure{"could not write " + journal.files[put.file].name + ": " + failure};
    }
  }
  for (std::size_t k = 0; k < targets.size(); ++k) {
    if (!targets[k].leftAlone.empty() || targets[k].slot == nullptr) continue;
    FileSlot& slot = *targets[k].slot;
    const std::string& name = journal.files[k].name;
    if (plans[k].cutBack) {
      if (std::string failure = slot.Truncate(journal.files[k].lengthBefore); !failure.empty()) {
        return Failure{"could not cut " + name + " back: " + failure};
      }
    }
    // Also a file that holds its old bytes already: an earlier start may
    // have put them back and ended before they were on the disk.
    if (std::string failure = slot.Sync(); !failure.empty()) return Failure{"could not make " + name + " durable: " + failure};
    if (plans[k].changed) outcome.undone.push_back(name);
  }
  return outcome;
}

}  // namespace vyk

/*
 * Makes a save of several byte ranges undoable. `Of` reads the old bytes under the ranges and
 * groups them into entries; `Begin` records those and the new bytes in a journal beside the game
 * files, and must succeed before the first range is written. `End` then syncs the files and
 * removes the journal. After a failed write or a failed `End`, `Undo` puts the old bytes back,
 * cuts grown files to their former length and removes the journal too. A journal still on disk
 * thus belongs to a save that is under way or was not finished.
 */
#include "fields/game_file_journal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>

#include "fields/journal_format.h"
#include "fields/journal_rollback.h"
#include "platform/file_slot.h"
#include "platform/path_parts.h"

namespace vyk {

namespace {

// The journal's bytes as written, with their running check.
class Writer {
 public:
  explicit Writer(JournalFile& journal) : journal_(journal) {}
  // The first failure sticks: later calls return it without appending, so a caller may ignore the
  // results until the last one.
  std::string Put(std::span<const std::uint8_t> bytes) {
    if (!failure_.empty()) return failure_;
    crc_ = Crc32(crc_, bytes);
    size_ += bytes.size();
    failure_ = journal_.Append(bytes);
    return failure_;
  }
  template <typename T>
  std::string Number(T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    // Lowest byte first, whatever the machine's own order: a four-byte 258 becomes 2, 1, 0, 0.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    return Put(bytes);
  }
  std::string Trailer() {
    // Taken before the size goes out, because `Put` adds the size's own eight bytes to the running
    // check; the trailer describes only what precedes it.
    const std::uint32_t crc = crc_;
    Number<std::uint64_t>(size_);
    return Number<std::uint32_t>(crc);
  }

 private:
  JournalFile& journal_;
  std::uint32_t crc_ = 0;
  std::uint64_t size_ = 0;
  std::string failure_;
};

}  // namespace

std::optional<SaveJournal> SaveJournal::Of(std::span<const FileRange> ranges) {
  SaveJournal journal;
  journal.entryOfRange_.resize(ranges.size());
  std::vector<std::size_t> fileOfRange(ranges.size());
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    FileSlot* slot = ranges[i].file;
    auto known = std::find_if(journal.files_.begin(), journal.files_.end(), [&](const File& f) { return f.slot == slot; });
    if (known == journal.files_.end()) {
      const std::optional<std::uint64_t> length = slot->LengthChecked();
      if (!length) return std::nullopt;
      journal.files_.push_back({slot, *length, *length});
      known = journal.files_.end() - 1;
    }
    // Grows only when a range ends past the end of the file: 100 bytes with a range of 20 at
    // offset 90 give 110.
    known->lengthAfter = std::max(known->lengthAfter, ranges[i].offset + ranges[i].bytes.size());
    fileOfRange[i] = static_cast<std::size_t>(known - journal.files_.begin());
  }
  // Overlapping and adjoining ranges of a file make one stretch, read at
  // once, with the new bytes of each range over it.
  std::vector<std::size_t> order(ranges.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (fileOfRange[a] != fileOfRange[b]) return fileOfRange[a] < fileOfRange[b];
    return ranges[a].offset < ranges[b].offset;
  });
  for (std::size_t k = 0; k < order.size();) {
    const std::size_t file = fileOfRange[order[k]];
    const std::uint64_t first = ranges[order[k]].offset;
    std::uint64_t end = first + ranges[order[k]].bytes.size();
    std::size_t next = k + 1;
    // With `<=` a range that starts right at the end joins: 10 bytes at 0 and 5 at 10 make one
    // stretch of 15, while a range at 16 opens the next.
    while (next < order.size() && fileOfRange[order[next]] == file && ranges[order[next]].offset <= end) {
      end = std::max(end, ranges[order[next]].offset + ranges[order[next]].bytes.size());
      ++next;
    }
    const std::optional<Bytes> old = journal.files_[file].slot->ReadChecked(first, static_cast<std::size_t>(end - first));
    if (!old) return std::nullopt;
    Entry entry{file, first, *old, {}};
    std::vector<std::size_t> members(order.begin() + static_cast<std::ptrdiff_t>(k), order.begin() + static_cast<std::ptrdiff_t>(next));
    // Back into the caller's order, in which the ranges are written, so that where two overlap the
    // later layer lies on top, as it will in the file.
    std::sort(members.begin(), members.end());
    for (const std::size_t member : members) entry.layers.push_back({ranges[member].offset - first, ranges[member].bytes});
    for (std::size_t m = k; m < next; ++m) journal.entryOfRange_[order[m]] = journal.entries_.size();
    journal.entries_.push_back(std::move(entry));
    k = next;
  }
  return journal;
}

std::string SaveJournal::Begin() {
  if (entries_.empty()) return {};
  // A file in memory has no directory to hold a journal, and a crash loses
  // it anyway.
  const bool inMemory = std::all_of(files_.begin(), files_.end(), [](const File& f) { return f.slot->IsMemoryBacked(); });
  if (inMemory) return {};
  // The journal names its files beside it.
  const std::string directory = DirectoryOf(FirstFile().Path());
  const bool besideOneAnother = std::all_of(files_.begin(), files_.end(), [&](const File& f) {
    return !f.slot->IsMemoryBacked() && DirectoryOf(f.slot->Path()) == directory;
  });
  if (!besideOneAnother) return "the files of one save must lie in one directory, where one journal can name them all";
  const std::string path = JournalPathOf(FirstFile().Path());
  const std::string where = NameOf(path) + " in " + (directory.empty() ? std::string("the current directory") : directory);
  std::string error;
  int errorNumber = 0;
  journal_ = JournalFile::Create(path, error, errorNumber);
  if (!journal_.IsOpen() && errorNumber == EEXIST) {
    // What an earlier save cut short left: undone first, or nothing goes on.
    const std::optional<FoundJournal> found = RollBackInterruptedSave(FirstFile().Path());
    // Tried once more only; if the name is still taken, the journal found or another save under
    // way is given as the reason.
    journal_ = JournalFile::Create(path, error, errorNumber);
    if (!journal_.IsOpen() && errorNumber == EEXIST) {
      if (found) {
        std::string why = found->message;
        if (why.ends_with('.')) why.pop_back();
        return where + " is in the way: " + why;
      }
      return "another save into " + NameOf(FirstFile().Path()) + " is under way; try again when it is done";
    }
  }
  // What cannot be journalled is not written: the user hears what VYK
  // needs, and the save can be tried again once the directory allows it.
  if (!journal_.IsOpen()) return errorNumber == 0 ? error : "VYK needs to create " + where + ": " + error;
  std::vector<const FileSlot*> slots;
  for (const File& file : files_) slots.push_back(file.slot);
  journal_.ShareAccessOf(slots);
  // A journal that cannot be written whole or made durable (a full disk)
  // says why as any failed write does.
  std::string failure = Record();
  if (failure.empty()) failure = journal_.Finish();
  if (!failure.empty()) journal_.Remove();
  return failure;
}

std::string SaveJournal::Record() {
  Writer out(journal_);
  out.Put(kJournalMagic);
  out.Number<std::uint32_t>(kJournalVersion);
  out.Number<std::uint32_t>(static_cast<std::uint32_t>(files_.size()));
  for (const File& file : files_) {
    const std::string name = NameOf(file.slot->Path());
    out.Number<std::uint32_t>(static_cast<std::uint32_t>(name.size()));
    out.Put(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    out.Number<std::uint64_t>(file.slot->Inode());
    out.Number<std::uint64_t>(file.lengthBefore);
    out.Number<std::uint64_t>(file.lengthAfter);
  }
  out.Number<std::uint64_t>(entries_.size());
  for (const Entry& entry : entries_) {
    // An index into the list of files written above, which therefore has to keep the order of
    // `files_`.
    out.Number<std::uint32_t>(static_cast<std::uint32_t>(entry.file));
    out.Number<std::uint64_t>(entry.offset);
    out.Number<std::uint64_t>(entry.old.size());
    out.Put(entry.old);
    out.Number<std::uint32_t>(static_cast<std::uint32_t>(entry.layers.size()));
    for (const Layer& layer : entry.layers) {
      out.Number<std::uint64_t>(layer.at);
      out.Number<std::uint64_t>(layer.bytes.size());
      out.Put(layer.bytes);
    }
  }
  return out.Trailer();
}

std::string SaveJournal::Put(const Entry& entry, std::span<const std::uint8_t> bytes) {
  const File& file = files_[entry.file];
  // Past the old end there is nothing to restore; `Undo` cuts that part off. With an old length of
  // 100, a 20-byte entry at offset 90 gets only its first 10 bytes back.
  if (entry.offset >= file.lengthBefore) return {};
  const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), file.lengthBefore - entry.offset));
  // A write that failed before it changed anything (a slot that may only
  // be read, a full disk) needs nothing put back.
  const Bytes now = file.slot->Read(entry.offset, kept);
  if (std::equal(now.begin(), now.end(), bytes.begin())) return {};
  return file.slot->WriteUnreported(entry.offset, bytes.first(kept));
}

std::string SaveJournal::Undo(std::size_t written) {
  std::string failure;
  std::vector<bool> done(entries_.size(), false);
  // Includes the range at `written`, whose failed write may have changed some of its bytes. After
  // a failed `End`, `written` is the number of ranges, and the second bound stops the loop.
  for (std::size_t i = 0; i <= written && i < entryOfRange_.size(); ++i) {
    const std::size_t k = entryOfRange_[i];
    // Ranges merged into one stretch share an entry, whose old bytes need to go back only once.
    if (done[k]) continue;
    done[k] = true;
    // Runs for the remaining entries even after one failed, so that as much as possible is
    // restored; the first failure is the one returned.
    if (std::string put = Put(entries_[k], entries_[k].old); failure.empty()) failure = put;
  }
  for (File& file : files_) {
    if (failure.empty() && file.slot->Length() > file.lengthBefore) failure = file.slot->Truncate(file.lengthBefore);
    if (failure.empty()) failure = file.slot->Sync();
  }
  if (!journal_.IsOpen()) return failure;
  if (failure.empty()) return journal_.Remove();
  journal_.Close();  // for the next start, which undoes the rest
  return failure;
}

std::string SaveJournal::End() {
  // The files must be on the disk before the journal goes, or a crash could leave them half
  // written with nothing to undo them from. A failed sync returns with the journal still there,
  // for `Undo`.
  for (File& file : files_) {
    if (std::string failure = file.slot->Sync(); !failure.empty()) {
      failedFile_ = file.slot;
      return failure;
    }
  }
  if (!journal_.IsOpen()) return {};
  return journal_.Remove();
}

}  // namespace vyk

#include "save/game_file_journal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>

#include "platform/files/file_slot.h"
#include "platform/files/path_parts.h"
#include "save/journal_format.h"
#include "save/journal_rollback.h"

namespace vyk {

namespace {

// The journal's bytes as written, with their running check.
class Writer {
 public:
  explicit Writer(JournalFile& journal) : journal_(journal) {}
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
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    return Put(bytes);
  }
  std::uint64_t Size() const { return size_; }
  const std::string& Failure() const { return failure_; }
  std::string Trailer() {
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

// Creates the journal of a save into `slots` beside `first`, after undoing
// what an earlier save cut short left there; why not, empty when it is open.
std::string MakeJournalBeside(const FileSlot& first, std::span<const FileSlot* const> slots, JournalFile& journal) {
  const std::string directory = DirectoryOf(first.Path());
  const std::string path = JournalPathOf(first.Path());
  const std::string where = NameOf(path) + " in " + (directory.empty() ? std::string("the current directory") : directory);
  std::string error;
  int errorNumber = 0;
  journal = JournalFile::Create(path, error, errorNumber);
  if (!journal.IsOpen() && errorNumber == EEXIST) {
    // What an earlier save cut short left: undone first, or nothing goes on.
    const std::optional<FoundJournal> found = RollBackInterruptedSave(first.Path());
    journal = JournalFile::Create(path, error, errorNumber);
    if (!journal.IsOpen() && errorNumber == EEXIST) {
      if (found) {
        std::string why = found->message;
        if (why.ends_with('.')) why.pop_back();
        return where + " is in the way: " + why;
      }
      return "another save into " + NameOf(first.Path()) + " is under way; try again when it is done";
    }
  }
  // What cannot be journalled is not written: the user hears what VYK
  // needs, and the save can be tried again once the directory allows it.
  if (!journal.IsOpen()) return errorNumber == 0 ? error : "VYK needs to create " + where + ": " + error;
  journal.ShareAccessOf(slots);
  return {};
}

void PutFile(Writer& out, const FileSlot& file, std::uint64_t lengthBefore, std::uint64_t lengthAfter) {
  const std::string name = NameOf(file.Path());
  out.Number<std::uint32_t>(static_cast<std::uint32_t>(name.size()));
  out.Put(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
  out.Number<std::uint64_t>(file.Inode());
  out.Number<std::uint64_t>(lengthBefore);
  out.Number<std::uint64_t>(lengthAfter);
}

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
    while (next < order.size() && fileOfRange[order[next]] == file && ranges[order[next]].offset <= end) {
      end = std::max(end, ranges[order[next]].offset + ranges[order[next]].bytes.size());
      ++next;
    }
    const std::optional<Bytes> old = journal.files_[file].slot->ReadChecked(first, static_cast<std::size_t>(end - first));
    if (!old) return std::nullopt;
    Entry entry{file, first, *old, {}};
    std::vector<std::size_t> members(order.begin() + static_cast<std::ptrdiff_t>(k), order.begin() + static_cast<std::ptrdiff_t>(next));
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
  std::vector<const FileSlot*> slots;
  for (const File& file : files_) slots.push_back(file.slot);
  if (std::string error = MakeJournalBeside(FirstFile(), slots, journal_); !error.empty()) return error;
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
  for (const File& file : files_) PutFile(out, *file.slot, file.lengthBefore, file.lengthAfter);
  out.Number<std::uint64_t>(entries_.size());
  for (const Entry& entry : entries_) {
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
  for (std::size_t i = 0; i <= written && i < entryOfRange_.size(); ++i) {
    const std::size_t k = entryOfRange_[i];
    if (done[k]) continue;
    done[k] = true;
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
  for (File& file : files_) {
    if (std::string failure = file.slot->Sync(); !failure.empty()) {
      failedFile_ = file.slot;
      return failure;
    }
  }
  if (!journal_.IsOpen()) return {};
  return journal_.Remove();
}

namespace {

// The most of the file read at once for the old bytes.
constexpr std::size_t kChunk = 1024 * 1024;
// The size of a stretch's part of the journal before its old bytes: file,
// offset, size.
constexpr std::uint64_t kEntryHead = 4 + 8 + 8;
constexpr std::uint64_t kLayerHead = 8 + 8;

// One stretch of ordered ranges: overlapping and adjoining ranges make one.
struct Stretch {
  std::uint64_t offset = 0;
  std::uint64_t end = 0;
  std::uint32_t layers = 0;
  std::uint64_t layerBytes = 0;
};

// The stretch that begins at `place`, with `place` moved past it; nothing
// after the last range.
std::optional<Stretch> NextStretch(const OrderedRanges& ranges, OrderedRanges::Place& place) {
  OrderedRange range;
  OrderedRanges::Place next = place;
  if (!ranges.Next(next, range)) return std::nullopt;
  Stretch stretch{range.offset, range.offset + range.bytes.size(), 1, range.bytes.size()};
  place = next;
  while (ranges.Next(next, range) && range.offset <= stretch.end) {
    stretch.end = std::max(stretch.end, range.offset + range.bytes.size());
    ++stretch.layers;
    stretch.layerBytes += range.bytes.size();
    place = next;
  }
  return stretch;
}

// A file read forward in large pieces; bytes past its end read as zero.
class FileWindow {
 public:
  explicit FileWindow(const FileSlot& file) : file_(file), bytes_(kChunk) {}
  // Hands `[offset, offset + size)` to `take` in pieces; false when a read
  // failed (the slot has reported it).
  template <typename Take>
  bool Read(std::uint64_t offset, std::uint64_t size, Take&& take) {
    while (size > 0) {
      if (offset < first_ || offset >= first_ + held_) {
        if (!file_.ReadCheckedInto(offset, bytes_)) return false;
        first_ = offset;
        held_ = bytes_.size();
      }
      const std::uint64_t at = offset - first_;
      const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(size, held_ - at));
      take(std::span<const std::uint8_t>(bytes_).subspan(static_cast<std::size_t>(at), piece));
      offset += piece;
      size -= piece;
    }
    return true;
  }

 private:
  const FileSlot& file_;
  Bytes bytes_;
  std::uint64_t first_ = 0;
  std::uint64_t held_ = 0;
};

Status FailedWith(const std::string& failure) {
  if (failure.empty()) return Succeeded();
  return Failure{failure};
}

}  // namespace

Result<bool> StreamedSaveJournal::Begin() {
  const std::optional<std::uint64_t> length = file_.LengthChecked();
  if (!length) return Failure{};  // the slot has told of the read
  lengthBefore_ = *length;
  // A file in memory has no directory to hold a journal, and a crash loses
  // it anyway.
  if (file_.IsMemoryBacked()) return false;
  const FileSlot* const slots[] = {&file_};
  if (std::string error = MakeJournalBeside(file_, slots, journal_); !error.empty()) return Failure{error};
  Status recorded = Record();
  if (recorded) recorded = FailedWith(journal_.Finish());
  if (!recorded) {
    journal_.Remove();
    return recorded.failure();
  }
  return true;
}

Status StreamedSaveJournal::Record() {
  // A first walk for what the journal says before its stretches.
  std::uint64_t stretches = 0;
  std::uint64_t lengthAfter = lengthBefore_;
  OrderedRanges::Place place;
  while (const std::optional<Stretch> stretch = NextStretch(ranges_, place)) {
    ++stretches;
    lengthAfter = std::max(lengthAfter, stretch->end);
  }
  Writer out(journal_);
  out.Put(kJournalMagic);
  out.Number<std::uint32_t>(kJournalVersion);
  out.Number<std::uint32_t>(1);
  PutFile(out, file_, lengthBefore_, lengthAfter);
  out.Number<std::uint64_t>(stretches);
  firstEntry_ = out.Size();
  FileWindow window(file_);
  OrderedRanges::Place layer;
  place = {};
  while (const std::optional<Stretch> stretch = NextStretch(ranges_, place)) {
    out.Number<std::uint32_t>(0);
    out.Number<std::uint64_t>(stretch->offset);
    out.Number<std::uint64_t>(stretch->end - stretch->offset);
    if (!window.Read(stretch->offset, stretch->end - stretch->offset, [&](std::span<const std::uint8_t> old) { out.Put(old); })) {
      return Failure{};  // the slot has told of the read
    }
    out.Number<std::uint32_t>(stretch->layers);
    OrderedRange range;
    for (std::uint32_t k = 0; k < stretch->layers && ranges_.Next(layer, range); ++k) {
      out.Number<std::uint64_t>(range.offset - stretch->offset);
      out.Number<std::uint64_t>(range.bytes.size());
      out.Put(range.bytes);
    }
    if (!out.Failure().empty()) return Failure{out.Failure()};
  }
  return FailedWith(out.Trailer());
}

Status StreamedSaveJournal::Undo(std::uint64_t end) {
  std::string failure;
  if (journal_.IsOpen()) {
    std::uint64_t at = firstEntry_;
    Bytes old;
    OrderedRanges::Place place;
    while (const std::optional<Stretch> stretch = NextStretch(ranges_, place)) {
      if (stretch->offset >= end || !failure.empty()) break;
      const std::uint64_t size = stretch->end - stretch->offset;
      const std::uint64_t oldAt = at + kEntryHead;
      at = oldAt + size + 4 + kLayerHead * stretch->layers + stretch->layerBytes;
      if (stretch->offset >= lengthBefore_) continue;
      old.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, lengthBefore_ - stretch->offset)));
      std::size_t got = 0;
      failure = journal_.ReadAt(oldAt, old, got);
      if (failure.empty() && got != old.size()) failure = "the journal is shorter than it was written";
      // A stretch that holds its old bytes (not written yet) is left as it is.
      if (failure.empty() && file_.Read(stretch->offset, old.size()) != old) failure = file_.WriteUnreported(stretch->offset, old);
    }
  }
  if (failure.empty() && file_.Length() > lengthBefore_) failure = file_.Truncate(lengthBefore_);
  if (failure.empty()) failure = file_.Sync();
  if (!journal_.IsOpen()) return FailedWith(failure);
  if (failure.empty()) return FailedWith(journal_.Remove());
  journal_.Close();  // for the next start, which undoes the rest
  return Failure{failure};
}

Status StreamedSaveJournal::End() {
  if (std::string failure = file_.Sync(); !failure.empty()) return Failure{failure};
  if (!journal_.IsOpen()) return Succeeded();
  return FailedWith(journal_.Remove());
}

}  // namespace vyk

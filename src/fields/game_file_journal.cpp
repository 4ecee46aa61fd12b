#include "fields/game_file_journal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <numeric>

#include "platform/file_slot.h"
#include "platform/path_parts.h"

namespace vyk {

namespace {

// Layout, all numbers little-endian:
//   "VYKJRNL\n", u32 version,
//   u32 file count, then per file: u32 name size, name (beside the
//     journal), u64 inode,
//     u64 length before, u64 length after;
//   u64 entry count, then per entry: u32 file, u64 offset, u64 size,
//     old bytes, u32 layer count, then per layer (the new bytes of one range
//     over the stretch, in the order written): u64 place in the stretch,
//     u64 size, bytes;
//   u64 size of all the above, u32 its CRC-32.
// A journal whose size or check does not match was cut short while it was
// written, before any byte of its save: it is ignored.
constexpr std::array<std::uint8_t, 8> kMagic = {'V', 'Y', 'K', 'J', 'R', 'N', 'L', '\n'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kTrailerSize = 12;
constexpr std::size_t kChunk = 1024 * 1024;
constexpr const char* kJournalSuffix = "-journal";
constexpr const char* kGameFileNames[] = {"VORN.EXE", "VORN.OVR", "VENEMY.DAT", "PLAYER.DAT"};

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// CRC-32 (IEEE), carried on from `crc` (0 to begin).
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  crc = ~crc;
  for (const std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

bool SameNameInAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The files a journal may name: its own game file, and the game's files,
// beside it. Anything else (a path elsewhere, a name of another file) is no
// journal VYK wrote, and nothing is written there on its word.
bool MayBeNamed(const std::string& name, const std::string& journal) {
  const std::string own = NameOf(journal);
  const std::string_view suffix = kJournalSuffix;
  if (own.size() > suffix.size() && SameNameInAnyCase(name, std::string_view(own).substr(0, own.size() - suffix.size()))) {
    return true;
  }
  return std::any_of(std::begin(kGameFileNames), std::end(kGameFileNames),
                     [&](const char* game) { return SameNameInAnyCase(name, game); });
}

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

// Reads a journal from its start; past its end every read fails.
class Reader {
 public:
  Reader(const JournalFile& journal, std::uint64_t end) : journal_(journal), end_(end) {}
  bool Take(std::span<std::uint8_t> into) {
    if (!failure_.empty() || into.size() > end_ - at_) return false;
    std::size_t got = 0;
    failure_ = journal_.ReadAt(at_, into, got);
    if (failure_.empty() && got != into.size()) failure_ = "the journal is shorter than it says";
    at_ += got;
    return failure_.empty();
  }
  template <typename T>
  std::optional<T> Read() {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    if (!Take(bytes)) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
  }
  std::optional<Bytes> ReadBytes(std::uint64_t count) {
    if (count > end_ - at_) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(count));
    if (!Take(bytes)) return std::nullopt;
    return bytes;
  }
  const std::string& Failure() const { return failure_; }

 private:
  const JournalFile& journal_;
  std::uint64_t end_;
  std::uint64_t at_ = 0;
  std::string failure_;
};

void PutFile(Writer& out, const FileSlot& file, std::uint64_t lengthBefore, std::uint64_t lengthAfter) {
  const std::string name = NameOf(file.Path());
  out.Number<std::uint32_t>(static_cast<std::uint32_t>(name.size()));
  out.Put(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
  out.Number<std::uint64_t>(file.Inode());
  out.Number<std::uint64_t>(lengthBefore);
  out.Number<std::uint64_t>(lengthAfter);
}

}  // namespace

std::string JournalPathOf(const std::string& gameFile) { return gameFile + kJournalSuffix; }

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

namespace {

enum class JournalMade { kMade, kNone, kFailed };

// A new journal beside `first`, where one may be made: none where the
// directory lets the game files be written but nothing be created beside
// them (the save still goes ahead, undone at once on a failed write, only
// not after the end of the process).
JournalMade MakeJournalBeside(const FileSlot& first, JournalFile& journal, std::string& error) {
  const std::string path = JournalPathOf(first.Path());
  int errorNumber = 0;
  journal = JournalFile::Create(path, error, errorNumber);
  if (!journal.IsOpen() && errorNumber == EEXIST) {
    // What an earlier save cut short left: undone first, or nothing goes on.
    RollBackInterruptedSave(first.Path());
    journal = JournalFile::Create(path, error, errorNumber);
  }
  if (!journal.IsOpen() && (errorNumber == EACCES || errorNumber == EPERM)) return JournalMade::kNone;
  return journal.IsOpen() ? JournalMade::kMade : JournalMade::kFailed;
}

}  // namespace

std::string SaveJournal::Begin() {
  if (entries_.empty()) return {};
  const bool inMemory = std::all_of(files_.begin(), files_.end(), [](const File& f) { return f.slot->IsMemoryBacked(); });
  // The journal names its files beside it; a save over files in several
  // directories (none of VYK's is) is undone on a failed write only.
  const std::string directory = DirectoryOf(FirstFile().Path());
  const bool besideOneAnother = std::all_of(files_.begin(), files_.end(), [&](const File& f) {
    return DirectoryOf(f.slot->Path()) == directory;
  });
  if (inMemory || !besideOneAnother) return {};
  std::string error;
  switch (MakeJournalBeside(FirstFile(), journal_, error)) {
    case JournalMade::kNone: return {};
    case JournalMade::kFailed: return error;
    case JournalMade::kMade: break;
  }
  std::string failure = Record();
  if (failure.empty()) failure = journal_.Finish();
  if (!failure.empty()) journal_.Remove();
  return failure;
}

std::string SaveJournal::Record() {
  Writer out(journal_);
  out.Put(kMagic);
  out.Number<std::uint32_t>(kVersion);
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
    if (std::string failure = file.slot->Sync(); !failure.empty()) return failure;
  }
  if (!journal_.IsOpen()) return {};
  return journal_.Remove();
}


namespace {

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
  if (file_.IsMemoryBacked()) return false;
  std::string error;
  switch (MakeJournalBeside(file_, journal_, error)) {
    case JournalMade::kNone: return false;
    case JournalMade::kFailed: return Failure{error};
    case JournalMade::kMade: break;
  }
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
  out.Put(kMagic);
  out.Number<std::uint32_t>(kVersion);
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

namespace {

struct StoredFile {
  std::string path;
  std::uint64_t inode = 0;
  std::uint64_t lengthBefore = 0;
  std::uint64_t lengthAfter = 0;
  FileSlot slot{};
  std::string leftAlone{};  // why the whole file is left alone
  bool extensionIsOurs = true;
};

// Whether the journal is whole: its size and check as its trailer says.
bool IsWhole(const JournalFile& journal, std::uint64_t length) {
  if (length < kMagic.size() + 4 + kTrailerSize) return false;
  const std::uint64_t body = length - kTrailerSize;
  Reader reader(journal, length);
  std::uint32_t crc = 0;
  Bytes chunk;
  for (std::uint64_t at = 0; at < body;) {
    chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, body - at)));
    if (!reader.Take(chunk)) return false;
    crc = Crc32(crc, chunk);
    at += chunk.size();
  }
  const std::optional<std::uint64_t> size = reader.Read<std::uint64_t>();
  const std::optional<std::uint32_t> check = reader.Read<std::uint32_t>();
  return size == body && check == crc;
}

std::string Joined(const std::vector<std::string>& parts, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < parts.size() && i < most; ++i) text += (i > 0 ? ", " : "") + parts[i];
  if (parts.size() > most) text += " and " + std::to_string(parts.size() - most) + " more";
  return text;
}

struct StoredLayer {
  std::uint64_t at = 0;
  Bytes bytes;
};

// Whether the file's bytes at the entry are, byte by byte, its old ones or
// those of a range written over them (a write cut short leaves some of each).
bool HoldsOldOrNew(const StoredFile& file, std::uint64_t offset, const Bytes& old, const std::vector<StoredLayer>& layers) {
  const std::uint64_t length = file.slot.Length();
  const std::size_t present = offset >= length ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(old.size(), length - offset));
  if (offset + present < std::min<std::uint64_t>(offset + old.size(), file.lengthBefore)) return false;  // cut since
  const std::optional<Bytes> current = file.slot.ReadChecked(offset, present);
  if (!current) return false;
  std::vector<bool> known(present);
  for (std::size_t i = 0; i < present; ++i) {
    const std::uint8_t byte = (*current)[i];
    // Past the old end, bytes no range wrote read as zero.
    known[i] = offset + i < file.lengthBefore ? byte == old[i] : byte == 0;
  }
  for (const StoredLayer& layer : layers) {
    for (std::size_t i = 0; i < layer.bytes.size() && layer.at + i < present; ++i) {
      if ((*current)[layer.at + i] == layer.bytes[i]) known[layer.at + i] = true;
    }
  }
  return std::all_of(known.begin(), known.end(), [](bool b) { return b; });
}

std::string RollBack(JournalFile& journal, std::uint64_t length) {
  const std::string name = journal.Path();
  Reader reader(journal, length - kTrailerSize);
  std::array<std::uint8_t, kMagic.size()> magic{};
  reader.Take(magic);
  if (reader.Read<std::uint32_t>() != kVersion) {
    return name + " was written by another version of VYK: left as it is.";
  }
  const std::optional<std::uint32_t> fileCount = reader.Read<std::uint32_t>();
  std::vector<StoredFile> files;
  for (std::uint32_t k = 0; fileCount && k < *fileCount; ++k) {
    const std::optional<std::uint32_t> size = reader.Read<std::uint32_t>();
    const std::optional<Bytes> stored = size ? reader.ReadBytes(*size) : std::nullopt;
    const std::optional<std::uint64_t> inode = reader.Read<std::uint64_t>();
    const std::optional<std::uint64_t> before = reader.Read<std::uint64_t>();
    const std::optional<std::uint64_t> after = reader.Read<std::uint64_t>();
    if (!after) break;
    StoredFile& file = files.emplace_back();
    const std::string storedName(stored->begin(), stored->end());
    if (!MayBeNamed(storedName, name)) return name + " names a file it may not: left as it is.";
    file.path = DirectoryOf(name) + storedName;
    file.inode = *inode;
    file.lengthBefore = *before;
    file.lengthAfter = *after;
    std::string error;
    if (!IsRegularDosFile(file.path)) {
      file.leftAlone = NameOf(file.path) + " is gone";
    } else if (file.slot = FileSlot::Open(file.path, &error); !file.slot.IsOpen()) {
      file.leftAlone = NameOf(file.path) + " cannot be opened (" + error + ")";
    } else if (file.slot.Inode() != file.inode) {
      file.leftAlone = NameOf(file.path) + " is another file now";
    }
  }
  const std::optional<std::uint64_t> entryCount = reader.Read<std::uint64_t>();
  if (!entryCount || files.size() != *fileCount) return "Could not read " + name + ": " + (reader.Failure().empty() ? "it is damaged" : reader.Failure());
  std::vector<std::string> leftAlone;
  std::string failure;
  for (std::uint64_t k = 0; k < *entryCount && failure.empty(); ++k) {
    const std::optional<std::uint32_t> index = reader.Read<std::uint32_t>();
    const std::optional<std::uint64_t> offset = reader.Read<std::uint64_t>();
    const std::optional<std::uint64_t> size = reader.Read<std::uint64_t>();
    const std::optional<Bytes> old = size ? reader.ReadBytes(*size) : std::nullopt;
    const std::optional<std::uint32_t> layerCount = reader.Read<std::uint32_t>();
    std::vector<StoredLayer> layers;
    for (std::uint32_t l = 0; layerCount && l < *layerCount; ++l) {
      const std::optional<std::uint64_t> at = reader.Read<std::uint64_t>();
      const std::optional<std::uint64_t> layerSize = reader.Read<std::uint64_t>();
      std::optional<Bytes> bytes = layerSize ? reader.ReadBytes(*layerSize) : std::nullopt;
      if (!bytes) break;
      layers.push_back({*at, std::move(*bytes)});
    }
    if (!layerCount || layers.size() != *layerCount || *index >= files.size()) {
      return "Could not read " + name + ": " + (reader.Failure().empty() ? "it is damaged" : reader.Failure());
    }
    StoredFile& file = files[*index];
    if (!file.leftAlone.empty()) continue;
    if (!HoldsOldOrNew(file, *offset, *old, layers)) {
      leftAlone.push_back(NameOf(file.path) + " at " + std::to_string(*offset));
      if (*offset + *size > file.lengthBefore) file.extensionIsOurs = false;
      continue;
    }
    if (*offset < file.lengthBefore) {
      const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(*size, file.lengthBefore - *offset));
      failure = file.slot.WriteUnreported(*offset, std::span(*old).first(kept));
    }
  }
  std::vector<std::string> undone;
  for (StoredFile& file : files) {
    if (!file.leftAlone.empty()) {
      leftAlone.push_back(file.leftAlone);
      continue;
    }
    undone.push_back(NameOf(file.path));
    const std::uint64_t now = file.slot.Length();
    if (now > file.lengthBefore && failure.empty()) {
      if (file.extensionIsOurs && now <= file.lengthAfter) {
        failure = file.slot.Truncate(file.lengthBefore);
      } else {
        leftAlone.push_back(NameOf(file.path) + " beyond " + std::to_string(file.lengthBefore));
      }
    }
    if (failure.empty()) failure = file.slot.Sync();
  }
  if (failure.empty()) failure = journal.Remove();
  if (!failure.empty()) return "Could not undo the save cut short that " + name + " records: " + failure;
  std::string line = "Undid a save cut short into " + Joined(undone, undone.size());
  if (undone.empty()) line = "Undid nothing of the save cut short that " + name + " records";
  if (!leftAlone.empty()) line += "; left alone, changed since: " + Joined(leftAlone, 3);
  return line + ".";
}

}  // namespace

std::optional<std::string> RollBackInterruptedSave(const std::string& gameFile) {
  const std::string path = ResolveDosName(JournalPathOf(gameFile));
  JournalFile::Found found = JournalFile::Found::kNothing;
  std::string error;
  JournalFile journal = JournalFile::OpenLeftover(path, found, error);
  switch (found) {
    case JournalFile::Found::kNothing:
    case JournalFile::Found::kInUse:
      return std::nullopt;
    case JournalFile::Found::kFailed:
      return "Could not open " + path + ": " + error + "; a save into " + NameOf(gameFile) + " may be cut short.";
    case JournalFile::Found::kOpened:
      break;
  }
  const std::uint64_t length = journal.Length();
  if (!IsWhole(journal, length)) {
    // Cut short before its save wrote anything, or not a journal at all.
    std::array<std::uint8_t, kMagic.size()> magic{};
    std::size_t got = 0;
    journal.ReadAt(0, magic, got);
    if (got == kMagic.size() && magic != kMagic) return path + " is not a journal of VYK: left as it is.";
    if (const std::string failure = journal.Remove(); !failure.empty()) return "Could not remove " + path + ": " + failure;
    return "Removed " + path + ", never finished: its save had not begun.";
  }
  return RollBack(journal, length);
}

std::vector<std::string> RollBackInterruptedSaves(const std::string& gameDirectory) {
  std::vector<std::string> lines;
  for (const char* name : kGameFileNames) {
    if (std::optional<std::string> line = RollBackInterruptedSave(gameDirectory + name)) lines.push_back(std::move(*line));
  }
  return lines;
}

}  // namespace vyk

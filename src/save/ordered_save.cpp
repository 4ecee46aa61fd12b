#include "save/ordered_save.h"

#include <algorithm>

#include "history/first_write_backup.h"
#include "save/game_file_journal.h"
#include "save/journal_rollback.h"
#include "save/record_locks.h"
#include "save/save_lock.h"

namespace vyk {

namespace {

// The most of the file read at once for the bytes as they are at the
// write, and the most of adjoining ranges written at once.
constexpr std::uint64_t kMostRead = 1024 * 1024;

// The failure as the user hears of it, after the save was undone.
void Report(FileSlot& file, std::string reason, const Status& undone) {
  if (!undone) reason += "; putting the file back failed too (" + undone.message() + "): VYK does it at its next start";
  file.ReportWriteFailure(reason);
}

// Where no journal can be kept on the disk: the save as WriteGameFileRanges
// makes it, the old bytes held in memory.
bool WriteHeld(FileSlot& file, const OrderedRanges& ranges, const SaveRecord* record, SaveFindings* findings) {
  std::vector<FileRange> held;
  OrderedRanges::Place place;
  OrderedRange range;
  while (ranges.Next(place, range)) {
    held.push_back({&file, range.offset, Bytes(range.bytes.begin(), range.bytes.end()), range.record, range.is});
  }
  return WriteGameFileRanges(held, record, findings);
}

bool WriteLocked(FileSlot& file, const OrderedRanges& ranges, const SaveRecord* record, SaveFindings* findings);

}  // namespace

bool WriteOrderedRanges(FileSlot& file, const OrderedRanges& ranges, const SaveRecord* record, SaveFindings* findings) {
  OrderedRanges::Place place;
  OrderedRange range;
  if (!ranges.Next(place, range)) return true;
  const FileRange whole[] = {{&file, 0, {}}};
  if (!file.IsMemoryBacked()) {
    const SaveLock lock(whole);
    if (!lock.status()) {
      file.ReportWriteFailure(lock.status().message());
      return false;
    }
    return WriteLocked(file, ranges, record, findings);
  }
  return WriteHeld(file, ranges, record, findings);
}

namespace {

// The file's bytes read forward a piece at a time, as they are just before
// the ranges in them are written.
class AtWrite {
 public:
  explicit AtWrite(const FileSlot& file) : file_(file) {}
  // The bytes at [offset, offset + size); nothing when a read failed (the
  // slot has told of it).
  std::optional<ByteView> Bytes(std::uint64_t offset, std::uint64_t size) {
    if (offset < first_ || offset + size > first_ + held_.size()) {
      held_.resize(static_cast<std::size_t>(std::max(size, kMostRead)));
      if (!file_.ReadCheckedInto(offset, held_)) return std::nullopt;
      first_ = offset;
    }
    return ByteView(held_).subspan(static_cast<std::size_t>(offset - first_), static_cast<std::size_t>(size));
  }

 private:
  const FileSlot& file_;
  vyk::Bytes held_;
  std::uint64_t first_ = 0;
};

bool WriteLocked(FileSlot& file, const OrderedRanges& ranges, const SaveRecord* record, SaveFindings* findings) {
  // A save that another VYK left cut short is undone before the old bytes
  // of this one are read, or its journal would keep that half-written state.
  RollBackInterruptedSave(file.Path());
  const FileRange whole[] = {{&file, 0, {}}};
  BackUpBeforeFirstWrite(whole);
  OrderedRanges::Place place;
  OrderedRange range;
  // Held from before the journal reads the old bytes until they are written over.
  RecordLocks locks;
  while (ranges.Next(place, range)) locks.Add(file, range.record, range.offset, range.bytes.size());
  if (const Status taken = locks.Take(); !taken) {
    file.ReportWriteFailure(taken.message());
    return false;
  }
  StreamedSaveJournal journal(file, ranges);
  const Result<bool> recorded = journal.Begin();
  if (!recorded) {
    if (!recorded.message().empty()) file.ReportWriteFailure(recorded.message());
    return false;
  }
  if (!*recorded) {
    locks.Release();
    return WriteHeld(file, ranges, record, findings);
  }
  SaveFindings found;
  AtWrite atWrite(file);
  // Ranges that adjoin or overlap are written at once; the bytes between
  // ranges apart are never written.
  Bytes pending;
  std::uint64_t pendingAt = 0;
  std::uint64_t end = 0;  // of the bytes written so far
  const auto flush = [&]() -> bool {
    if (pending.empty()) return true;
    end = pendingAt + pending.size();
    if (const std::string failure = file.WriteUnreported(pendingAt, pending); !failure.empty()) {
      Report(file, failure, journal.Undo(end));
      return false;
    }
    pending.clear();
    return true;
  };
  place = {};
  while (ranges.Next(place, range)) {
    const std::optional<ByteView> now = atWrite.Bytes(range.offset, range.bytes.size());
    if (!now) {
      if (const Status undone = journal.Undo(end); !undone) Report(file, "a read failed", undone);
      return false;
    }
    NoteFoundAtWrite(file, range.offset, range.bytes, range.record, range.is, *now, found);
    const std::uint64_t pendingEnd = pendingAt + pending.size();
    if (pending.empty() || range.offset < pendingAt || range.offset > pendingEnd || pending.size() >= kMostRead) {
      if (!flush()) return false;
      pendingAt = range.offset;
    }
    const std::size_t at = static_cast<std::size_t>(range.offset - pendingAt);
    if (pending.size() < at + range.bytes.size()) pending.resize(at + range.bytes.size());
    std::copy(range.bytes.begin(), range.bytes.end(), pending.begin() + static_cast<std::ptrdiff_t>(at));
  }
  if (!flush()) return false;
  if (const Status ended = journal.End(); !ended) {
    Report(file, ended.message(), journal.Undo(end));
    return false;
  }
  locks.Release();
  if (record) LogSaveAsWritten(*record, found, file.Path());
  if (findings) *findings = std::move(found);
  return true;
}

}  // namespace

ChangedRecordRanges::ChangedRecordRanges(const ChangedRecords& changes, std::string_view word, std::uint64_t firstOffset,
                                         std::uint64_t recordSize, const void* owner, LoadedRecord loaded)
    : order_(changes.InRecordOrder()),
      table_(changes.Table()),
      word_(word),
      firstOffset_(firstOffset),
      recordSize_(recordSize),
      owner_(owner),
      loaded_(loaded) {}

bool ChangedRecordRanges::Next(Place& place, OrderedRange& range) const {
  while (place.item < order_.size()) {
    const ChangedRecords::Change& change = order_[place.item];
    const std::optional<ChangedRecords::Change::Extent> extent = change.NextExtent(place.part);
    if (!extent) {
      ++place.item;
      place.part = 0;
      continue;
    }
    const std::uint64_t record = change.Record();
    range.offset = firstOffset_ + record * recordSize_ + extent->first;
    range.bytes = extent->bytes;
    range.record = {word_, record, firstOffset_ + record * recordSize_, recordSize_};
    range.is = {};
    if (extent->field) range.is = {loaded_(owner_, record), &table_[*extent->field]};
    return true;
  }
  return false;
}

}  // namespace vyk

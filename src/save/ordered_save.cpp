#include "save/ordered_save.h"

#include <algorithm>

#include "history/first_write_backup.h"
#include "save/game_file_journal.h"
#include "save/journal_rollback.h"
#include "save/save_lock.h"

namespace vyk {

namespace {

// A write of up to this much, over the ranges in it and the bytes between
// them, costs less than a call for each range.
constexpr std::uint64_t kMostWritten = 1024 * 1024;
constexpr std::uint64_t kMostBetween = 64 * 1024;

bool Differs(ByteView a, ByteView b) { return !std::equal(a.begin(), a.end(), b.begin(), b.end()); }

void NoteIfOverwritten(const OrderedRange& range, ByteView inFile, std::vector<OverwrittenField>* overwritten) {
  if (!overwritten || range.loaded.empty()) return;
  // The file's value is neither what was loaded nor what is saved.
  if (Differs(range.loaded, range.bytes) && Differs(range.loaded, inFile) && Differs(range.bytes, inFile)) {
    overwritten->push_back({range.record, range.field});
  }
}

// The failure as the user hears of it, after the save was undone.
void Report(FileSlot& file, std::string reason, const Status& undone) {
  if (!undone) reason += "; putting the file back failed too (" + undone.message() + "): VYK does it at its next start";
  file.ReportWriteFailure(reason);
}

// Where no journal can be kept on the disk: the save as WriteGameFileRanges
// makes it, the old bytes held in memory.
bool WriteHeld(FileSlot& file, const OrderedRanges& ranges, std::vector<OverwrittenField>* overwritten) {
  std::vector<FileRange> held;
  OrderedRanges::Place place;
  OrderedRange range;
  while (ranges.Next(place, range)) {
    NoteIfOverwritten(range, file.Read(range.offset, range.bytes.size()), overwritten);
    held.push_back({&file, range.offset, Bytes(range.bytes.begin(), range.bytes.end())});
  }
  return WriteGameFileRanges(held);
}

bool WriteLocked(FileSlot& file, const OrderedRanges& ranges, std::vector<OverwrittenField>* overwritten);

}  // namespace

bool WriteOrderedRanges(FileSlot& file, const OrderedRanges& ranges, std::vector<OverwrittenField>* overwritten) {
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
    return WriteLocked(file, ranges, overwritten);
  }
  return WriteHeld(file, ranges, overwritten);
}

namespace {

bool WriteLocked(FileSlot& file, const OrderedRanges& ranges, std::vector<OverwrittenField>* overwritten) {
  // A save that another VYK left cut short is undone before the old bytes
  // of this one are read, or its journal would keep that half-written state.
  RollBackInterruptedSave(file.Path());
  const FileRange whole[] = {{&file, 0, {}}};
  BackUpBeforeFirstWrite(whole);
  StreamedSaveJournal journal(file, ranges);
  const Result<bool> recorded = journal.Begin();
  if (!recorded) {
    if (!recorded.message().empty()) file.ReportWriteFailure(recorded.message());
    return false;
  }
  if (!*recorded) return WriteHeld(file, ranges, overwritten);
  OrderedRanges::Place place;
  OrderedRange range;
  Bytes piece;
  std::uint64_t end = 0;  // of the bytes written so far
  place = {};
  bool more = ranges.Next(place, range);
  while (more) {
    // The ranges of one write: up to 1 MiB, with little between them.
    const std::uint64_t first = range.offset;
    end = range.offset + range.bytes.size();
    OrderedRanges::Place scan = place;
    OrderedRange next;
    while (ranges.Next(scan, next) && next.offset + next.bytes.size() - first <= kMostWritten &&
           next.offset <= end + kMostBetween) {
      end = std::max(end, next.offset + next.bytes.size());
    }
    piece.resize(static_cast<std::size_t>(end - first));
    // A read that fails is told by the slot; the writes before it go back.
    if (!file.ReadCheckedInto(first, piece)) {
      if (const Status undone = journal.Undo(first); !undone) Report(file, "a read failed", undone);
      return false;
    }
    for (; more && range.offset + range.bytes.size() <= end && range.offset >= first; more = ranges.Next(place, range)) {
      const auto at = piece.begin() + static_cast<std::ptrdiff_t>(range.offset - first);
      NoteIfOverwritten(range, ByteView(&*at, range.bytes.size()), overwritten);
      std::copy(range.bytes.begin(), range.bytes.end(), at);
    }
    if (const std::string failure = file.WriteUnreported(first, piece); !failure.empty()) {
      Report(file, failure, journal.Undo(end));
      return false;
    }
  }
  if (const Status ended = journal.End(); !ended) {
    Report(file, ended.message(), journal.Undo(end));
    return false;
  }
  return true;
}

}  // namespace

ChangedRecordRanges::ChangedRecordRanges(const ChangedRecords& changes, std::uint64_t firstOffset, std::uint64_t recordSize,
                                         const void* owner, LoadedRecord loaded)
    : order_(changes.InRecordOrder()),
      table_(changes.Table()),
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
    range.record = record;
    range.loaded = {};
    range.field = {};
    if (extent->field) {
      range.loaded = loaded_(owner_, record).subspan(extent->first, extent->bytes.size());
      range.field = table_[*extent->field].name;
    }
    return true;
  }
  return false;
}

}  // namespace vyk

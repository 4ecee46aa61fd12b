#include "save/game_file_writer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editing/field_json.h"
#include "history/first_write_backup.h"
#include "platform/files/path_parts.h"
#include "save/game_file_journal.h"
#include "save/journal_rollback.h"
#include "save/record_locks.h"
#include "save/save_lock.h"

namespace vyk {

namespace {

// The failure as the user hears of it, after the save was undone.
void Report(FileSlot& file, std::string reason, const std::string& undoFailure) {
  if (!undoFailure.empty()) reason += "; putting the file back failed too (" + undoFailure + "): VYK does it at its next start";
  file.ReportWriteFailure(reason);
}

bool Differs(ByteView a, ByteView b) { return !std::equal(a.begin(), a.end(), b.begin(), b.end()); }

}  // namespace

void NoteFoundAtWrite(const FileSlot& file, std::uint64_t offset, ByteView bytes, const RangeRecord& record,
                      const RangeField& is, ByteView atWrite, SaveFindings& findings) {
  if (is.field == nullptr || offset < record.offset) return;
  const std::uint64_t at = offset - record.offset;
  if (at + bytes.size() > is.loaded.size() || atWrite.size() != bytes.size()) return;
  const ByteView loaded = is.loaded.subspan(static_cast<std::size_t>(at), bytes.size());
  if (!Differs(loaded, atWrite)) return;
  Bytes asFound(is.loaded.begin(), is.loaded.end());
  std::copy(atWrite.begin(), atWrite.end(), asFound.begin() + static_cast<std::ptrdiff_t>(at));
  findings.changedSince.push_back({NameOf(file.Path()), record.number, is.field->name,
                                   JsonOfField(asFound, is.field->FieldIn(asFound))});
  // Changed by both: the save's value went over the file's.
  if (Differs(loaded, bytes) && Differs(atWrite, bytes)) findings.overwritten.push_back({record.number, is.field->name});
}

void LogSaveAsWritten(const SaveRecord& record, const SaveFindings& findings, const std::string& gameFile) {
  if (findings.changedSince.empty()) {
    LogSave(record, gameFile);
    return;
  }
  LogSave({record.by,
           [&](const SaveRecord::Take& take) {
             record.changes([&](const LoggedChange& logged) {
               const auto found = std::find_if(findings.changedSince.begin(), findings.changedSince.end(),
                                               [&](const FoundAtWrite& f) {
                                                 return f.record == logged.change.number && f.field == logged.change.field &&
                                                        SameDosName(f.file, logged.file);
                                               });
               if (found == findings.changedSince.end()) return take(logged);
               LoggedChange asWritten = logged;
               asWritten.change.before = found->value;
               take(asWritten);
             });
           },
           record.from},
          gameFile);
}

bool WriteGameFileRanges(std::span<const FileRange> ranges, const SaveRecord* record, SaveFindings* findings) {
  SaveFindings found;
  if (ranges.empty()) return true;
  const SaveLock lock(ranges);
  if (!lock.status()) {
    Report(lock.FailedFile(), lock.status().message(), {});
    return false;
  }
  // A save that another VYK left cut short is undone before the old bytes
  // of this one are read, or its journal would keep that half-written state.
  if (FileSlot& first = *ranges.front().file; !first.IsMemoryBacked()) RollBackInterruptedSave(first.Path());
  BackUpBeforeFirstWrite(ranges);
  // Held from before the old bytes are read until they are written over.
  RecordLocks records;
  for (const FileRange& range : ranges) records.Add(*range.file, range.record, range.offset, range.bytes.size());
  if (const Status taken = records.Take(); !taken) {
    ranges.front().file->ReportWriteFailure(taken.message());
    return false;
  }
  // Everything of the save is recorded before its first byte is written, so
  // that a save cut short, here or by the end of the process, can be undone.
  std::optional<SaveJournal> journal = SaveJournal::Of(ranges);
  if (!journal) return false;
  if (const std::string failure = journal->Begin(); !failure.empty()) {
    Report(journal->FirstFile(), failure, {});
    return false;
  }
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const FileRange& range = ranges[i];
    // Read again under its lock just before the write: what it overwrites.
    if (range.is.field != nullptr) {
      const Bytes atWrite = range.file->Read(range.offset, range.bytes.size());
      NoteFoundAtWrite(*range.file, range.offset, range.bytes, range.record, range.is, atWrite, found);
    }
    if (const std::string failure = range.file->WriteUnreported(range.offset, range.bytes); !failure.empty()) {
      const std::string undoFailure = journal->Undo(i);
      Report(*range.file, failure, undoFailure);
      return false;
    }
  }
  if (const std::string failure = journal->End(); !failure.empty()) {
    const std::string undoFailure = journal->Undo(ranges.size());
    Report(journal->FailedFile(), failure, undoFailure);
    return false;
  }
  records.Release();
  if (record) LogSaveAsWritten(*record, found, ranges.front().file->Path());
  if (findings) *findings = std::move(found);
  return true;
}

}  // namespace vyk

#include "save/game_file_writer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "history/first_write_backup.h"
#include "save/game_file_journal.h"
#include "save/journal_rollback.h"
#include "save/save_lock.h"

namespace vyk {

namespace {

// The failure as the user hears of it, after the save was undone.
void Report(FileSlot& file, std::string reason, const std::string& undoFailure) {
  if (!undoFailure.empty()) reason += "; putting the file back failed too (" + undoFailure + "): VYK does it at its next start";
  file.ReportWriteFailure(reason);
}

}  // namespace

bool WriteGameFileRanges(std::span<const FileRange> ranges, const SaveRecord* record) {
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
  if (record) LogSave(*record, ranges.front().file->Path());
  return true;
}

}  // namespace vyk

#include "fields/game_file_writer.h"

#include <optional>

#include "fields/first_write_backup.h"
#include "fields/game_file_journal.h"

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
    Report(journal->FirstFile(), failure, undoFailure);
    return false;
  }
  if (record) LogSave(*record);
  return true;
}

}  // namespace vyk

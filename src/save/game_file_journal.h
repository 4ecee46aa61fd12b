#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"
#include "save/game_file_writer.h"
#include "save/journal_file.h"

namespace vyk {

// A save's old and new bytes, recorded before its first byte is written, so
// that a save cut short can be undone: at once when one of its writes fails,
// or at the next start when the process died. The journal lies beside the
// save's first file under its name with "-journal" behind it, names every
// file of the save, and is removed once the save is whole on the disk.
class SaveJournal {
 public:
  // Reads the bytes the ranges will replace. Nothing (the slot has reported
  // the read) when they cannot be read.
  static std::optional<SaveJournal> Of(std::span<const FileRange> ranges);

  // Records the save on the disk (unless every file lives in memory): why
  // not, empty when the ranges may be written now. A save that cannot be
  // recorded (no journal can be created, written or made durable beside
  // its files) must not be written.
  std::string Begin();
  // Puts back what ranges [0, written] may have changed; why that failed,
  // empty when every file is as before the save (the journal is gone then).
  std::string Undo(std::size_t written);
  // The save is whole: every file made durable and the journal removed. Why
  // not, empty on success.
  std::string End();

  // The file whose failures the user hears of when the journal itself fails.
  FileSlot& FirstFile() const { return *files_.front().slot; }
  // The file whose failure End returned: the one that could not be made
  // durable, else the first.
  FileSlot& FailedFile() const { return failedFile_ ? *failedFile_ : FirstFile(); }

 private:
  struct File {
    FileSlot* slot;
    std::uint64_t lengthBefore;
    std::uint64_t lengthAfter;
  };
  // A range's new bytes, `at` bytes into its stretch.
  struct Layer {
    std::uint64_t at;
    std::span<const std::uint8_t> bytes;
  };
  // The old bytes of one stretch of a file and the new bytes of each range
  // over it, in their order; stretches never overlap.
  struct Entry {
    std::size_t file;
    std::uint64_t offset;
    Bytes old;
    std::vector<Layer> layers;
  };

  std::string Record();
  std::string Put(const Entry& entry, std::span<const std::uint8_t> bytes);

  std::vector<File> files_;
  std::vector<Entry> entries_;
  std::vector<std::size_t> entryOfRange_;
  JournalFile journal_;
  FileSlot* failedFile_ = nullptr;
};

// The same journal for a save of many ranges of one file given in file
// order, written to the disk as it is built: the old bytes are read from the
// file in large pieces in file order and never held whole, so that a save
// of any size needs a few MiB beside its ranges.
class StreamedSaveJournal {
 public:
  StreamedSaveJournal(FileSlot& file, const OrderedRanges& ranges) : file_(file), ranges_(ranges) {}

  // Records the save on the disk: true then; false for a file in memory,
  // which has no directory (the caller keeps the old bytes itself); or why
  // the save may not be written (no journal could be created, written or
  // made durable; empty for a read, which the slot has reported).
  Result<bool> Begin();
  // Puts back the old bytes of every stretch that begins before `end` and
  // no longer holds them, and makes the file durable; the journal is gone
  // then, or kept for the next start when this failed.
  Status Undo(std::uint64_t end);
  // The save is whole: the file made durable and the journal removed.
  Status End();

 private:
  Status Record();

  FileSlot& file_;
  const OrderedRanges& ranges_;
  std::uint64_t lengthBefore_ = 0;
  // Where the first stretch lies in the journal.
  std::uint64_t firstEntry_ = 0;
  JournalFile journal_;
};

}  // namespace vyk

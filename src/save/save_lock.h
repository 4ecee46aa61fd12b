#pragma once

#include <span>
#include <vector>

#include "platform/result.h"
#include "save/game_file_writer.h"

namespace vyk {

// Holds the save lock of every file of a save while it lives, so that a
// reader never sees a file half-written; it waits a while for the readers
// of the files (an export) to end.
class SaveLock {
 public:
  explicit SaveLock(std::span<const FileRange> ranges);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  const Status& status() const { return status_; }
  FileSlot& FailedFile() const { return *failed_; }

 private:
  std::vector<FileSlot*> files_;
  Status status_;
  FileSlot* failed_ = nullptr;
};

}  // namespace vyk

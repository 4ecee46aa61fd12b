#include "save/save_lock.h"

#include <algorithm>

namespace vyk {

namespace {
// How long a save waits for the readers of its files (an export) to end.
constexpr int kReadersPatienceMilliseconds = 3000;
}  // namespace

SaveLock::SaveLock(std::span<const FileRange> ranges) {
  for (const FileRange& range : ranges) {
    if (std::find(files_.begin(), files_.end(), range.file) != files_.end()) continue;
    files_.push_back(range.file);
    if (status_ = range.file->LockForSaving(kReadersPatienceMilliseconds); !status_) {
      failed_ = range.file;
      return;
    }
  }
}

SaveLock::~SaveLock() {
  for (FileSlot* file : files_) file->Unlock();
}

}  // namespace vyk

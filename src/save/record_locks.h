#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "save/game_file_writer.h"
#include "platform/result.h"

namespace vyk {

// How long a save waits for a record another program holds (a node writing
// the account) before it gives up, writing nothing.
inline constexpr int kRecordPatienceMilliseconds = 3000;

// The write locks a save holds on the records it writes into, from before
// its journal reads their old bytes until they are written, so that a game
// that locks its records (under dosemu2, the same open-file-description
// locks) neither writes between the read and the write nor is written over
// in the middle of its own write. Released when it ends.
class RecordLocks {
 public:
  RecordLocks() = default;
  RecordLocks(const RecordLocks&) = delete;
  RecordLocks& operator=(const RecordLocks&) = delete;
  ~RecordLocks();

  // The record of a range of `size` bytes at `offset` (its own bytes when
  // it names no record) is to be locked. Records that follow one another
  // make one lock.
  void Add(FileSlot& file, const RangeRecord& record, std::uint64_t offset, std::uint64_t size);
  // Takes every lock, waiting a while for each. A record another program
  // holds longer is told by name ("account 12 is held by another program
  // (a node playing?); nothing of it was written"), and every lock taken
  // is let go.
  Status Take();
  void Release();

 private:
  struct Stretch {
    FileSlot* file;
    std::uint64_t offset;
    std::uint64_t end;
    RangeRecord first;  // the record the stretch begins with
  };
  std::string HeldText(const Stretch& stretch, std::uint64_t at) const;

  std::vector<Stretch> stretches_;
  std::size_t taken_ = 0;
};

}  // namespace vyk

/*
 * Keeps a thread rewriting records in a file and remembers the last number put into each, so that
 * writes overwritten by others can be found. The constructor starts Run, Stop joins it, and
 * LostWrites then compares the file with last_. last_ has no lock, so call Stop before LostWrites.
 */
#include "support/stand_in_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace vyk::test {

namespace {

bool LockRecord(int fd, short type, std::uint64_t offset, std::uint64_t size) {
  // The empty braces also zero l_pid, which open-file-description locks require.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(size);
  return ::fcntl(fd, type == F_UNLCK ? F_OFD_SETLK : F_OFD_SETLKW, &lock) == 0;
}

}  // namespace

StandInGame::StandInGame(const std::string& path, std::uint64_t recordSize, std::uint64_t records,
                         std::uint64_t fieldOffset, bool locks)
    : path_(path), recordSize_(recordSize), records_(records), fieldOffset_(fieldOffset), locks_(locks), last_(records, 0) {
  // Started in the body, when every member Run uses has been initialised.
  thread_ = std::thread([this] { Run(); });
}

StandInGame::~StandInGame() { Stop(); }

void StandInGame::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void StandInGame::Run() {
  const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  std::vector<std::uint8_t> record(recordSize_);
  // A walk over the records by a stride prime to their count: every record
  // in turn, never two neighbours one after the other.
  std::uint64_t at = 0;
  std::uint32_t number = 1;
  while (!stop_) {
    at = (at + 7919) % records_;
    const std::uint64_t offset = at * recordSize_;
    if (locks_ && !LockRecord(fd, F_WRLCK, offset, recordSize_)) break;
    if (::pread(fd, record.data(), record.size(), static_cast<off_t>(offset)) == static_cast<ssize_t>(record.size())) {
      std::memcpy(record.data() + fieldOffset_, &number, sizeof(number));
      if (::pwrite(fd, record.data(), record.size(), static_cast<off_t>(offset)) == static_cast<ssize_t>(record.size())) {
        // Noted only after a whole write. Numbers start at 1, so 0 in last_ means never written.
        last_[at] = number++;
        ++writes_;
      }
    }
    if (locks_) LockRecord(fd, F_UNLCK, offset, recordSize_);
  }
  ::close(fd);
}

std::vector<std::uint64_t> StandInGame::LostWrites() const {
  std::vector<std::uint64_t> lost;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  for (std::uint64_t k = 0; k < records_; ++k) {
    std::uint32_t held = 0;
    // A record that cannot be read counts as lost even if nothing was written to it; with no file,
    // that is all of them.
    if (::pread(fd, &held, sizeof(held), static_cast<off_t>(k * recordSize_ + fieldOffset_)) != sizeof(held) ||
        (last_[k] != 0 && held != last_[k])) {
      lost.push_back(k);
    }
  }
  ::close(fd);
  return lost;
}

}  // namespace vyk::test

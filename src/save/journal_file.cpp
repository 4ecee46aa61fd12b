/*
 * Keeps a save's journal on disk under an exclusive flock, for the save that writes it and for a
 * later start that finds it left behind. A writer goes through Create, ShareAccessOf if wanted,
 * Append as often as needed, then Finish; a reader goes through OpenLeftover, Length and ReadAt.
 * Either ends with Remove, which takes the journal away, or Close, which leaves it. Appended bytes
 * wait in a buffer until Flush writes them, and count as durable only once Finish succeeds.
 */
#include "save/journal_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/files/directory_sync.h"
#include "platform/operation_record.h"
#include "platform/write_faults.h"

namespace vyk {

namespace {

constexpr std::size_t kBufferSize = 1024 * 1024;

std::string ErrnoText() { return std::strerror(errno); }

using operation_record::Note;
using Kind = operation_record::Operation::Kind;

// Whether `fd` is still the file under `path`: a journal removed and made
// anew by another process between our open and our lock is not ours.
bool StillNamed(int fd, const std::string& path) {
  // Device and inode together identify a file. The lock belongs to the opened file and not to its
  // name, so a lock won on an unlinked journal would keep nobody off the one now at `path`.
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

JournalFile::JournalFile(JournalFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      buffer_(std::move(other.buffer_)),
      written_(std::exchange(other.written_, 0)) {}

JournalFile& JournalFile::operator=(JournalFile&& other) noexcept {
  if (this != &other) {
    // Releases the descriptor and lock held so far, which would leak if fd_ were simply
    // overwritten.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    buffer_ = std::move(other.buffer_);
    written_ = std::exchange(other.written_, 0);
  }
  return *this;
}

JournalFile::~JournalFile() { Close(); }

JournalFile JournalFile::Create(const std::string& path, std::string& error, int& errorNumber) {
  JournalFile journal;
  errorNumber = 0;
  // Its owner's alone until ShareAccessOf: it holds the old and new bytes.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    errorNumber = errno;
    error = ErrnoText();
    return journal;
  }
  Note({Kind::kCreate, path});
  journal.fd_ = fd;
  journal.path_ = path;
  // Another VYK may have opened it in the moment between: then it is no
  // longer ours to write.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, path)) {
    // The file is closed but not unlinked, since the name may by now belong to the other process.
    error = "another save into the file is under way";
    journal.Close();
    return journal;
  }
  journal.buffer_.reserve(kBufferSize);
  return journal;
}

void JournalFile::ShareAccessOf(std::span<const FileSlot* const> files) {
  if (fd_ < 0 || files.empty()) return;
  // Starts with read and write for group and others, and each file can only clear bits: modes 0644
  // and 0660 leave 0044, then 0040, so the journal ends as 0640.
  mode_t shared = 0066;
  std::optional<gid_t> group;
  bool oneGroup = true;
  for (const FileSlot* file : files) {
    const std::optional<FileSlot::Access> access = file->AccessOf();
    if (!access) return;
    shared &= access->mode;
    if (group && *group != access->group) oneGroup = false;
    group = access->group;
  }
  struct stat own {};
  if (oneGroup && group && ::fchown(fd_, static_cast<uid_t>(-1), *group) != 0) {
    // Not a group of ours: the group's bits stay off.
  }
  if (::fstat(fd_, &own) != 0) return;
  // Judged by the group the journal really has, not by whether fchown worked. The mode is widened
  // only after this, so a group the files do not share gets no access in between.
  if (!oneGroup || !group || own.st_gid != *group) shared &= ~static_cast<mode_t>(0070);
  if (::fchmod(fd_, 0600 | shared) != 0) {
    // It stays its owner's alone.
  }
}

JournalFile JournalFile::OpenLeftover(const std::string& path, Found& found, std::string& error) {
  JournalFile journal;
  // O_NOFOLLOW refuses a symbolic link as the last component, and O_NONBLOCK keeps the open from
  // waiting on a FIFO, which the S_ISREG test then turns away.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    // Nothing there (as at nearly every start, so no words are made for
    // it), or nothing that can be seen: no directory, or one that may not
    // be searched, where no game file can be opened either.
    const int openError = errno;
    struct stat info {};
    if (openError == ENOENT || ::lstat(path.c_str(), &info) != 0) {
      found = Found::kNothing;
      return journal;
    }
    found = Found::kFailed;
    error = std::strerror(openError);
    return journal;
  }
  journal.fd_ = fd;
  journal.path_ = path;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    found = Found::kFailed;
    error = "not a regular file";
    journal.Close();
    return journal;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    found = errno == EWOULDBLOCK ? Found::kInUse : Found::kFailed;
    error = ErrnoText();
    journal.Close();
    return journal;
  }
  // Its holder may have removed the journal between our open and our lock; there is then nothing
  // left to undo.
  if (!StillNamed(fd, path)) {
    found = Found::kNothing;
    journal.Close();
    return journal;
  }
  found = Found::kOpened;
  return journal;
}

std::string JournalFile::Flush() {
  if (buffer_.empty()) return {};
  if (write_faults::ThisWriteFails()) return std::strerror(ENOSPC);
  std::size_t done = 0;
  // write may take only part of the buffer, so `done` carries on from where it stopped, and an
  // interrupted call is repeated.
  while (done < buffer_.size()) {
    const ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return ErrnoText();
    if (put == 0) return "nothing could be written";
    done += static_cast<std::size_t>(put);
  }
  // Noted before written_ moves on, so the record carries the offset at which this buffer began.
  if (operation_record::Recording()) Note({Kind::kWrite, path_, written_, buffer_});
  written_ += buffer_.size();
  buffer_.clear();
  return {};
}

std::string JournalFile::Append(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // Appending 2.5 MiB to an empty buffer flushes twice and leaves 512 KiB waiting for the next
    // Append or Finish.
    const std::size_t room = kBufferSize - buffer_.size();
    const std::size_t take = std::min(room, bytes.size());
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
    bytes = bytes.subspan(take);
    if (buffer_.size() == kBufferSize) {
      if (std::string failure = Flush(); !failure.empty()) return failure;
    }
  }
  return {};
}

std::string JournalFile::Finish() {
  if (std::string failure = Flush(); !failure.empty()) return failure;
  if (write_faults::ThisSyncFails()) return std::strerror(EIO);
  if (::fsync(fd_) != 0) return ErrnoText();
  Note({Kind::kSync, path_});
  return SyncDirectoryOf(path_);
}

std::uint64_t JournalFile::Length() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

std::uint64_t JournalFile::Device() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_dev);
}

std::string JournalFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, std::size_t& got) const {
  got = 0;
  // End of file ends the loop without an error, so a caller that needs every byte must compare
  // `got` with the size it asked for.
  while (got < into.size()) {
    const ssize_t read = ::pread(fd_, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return ErrnoText();
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return {};
}

std::string JournalFile::Remove() {
  std::string failure;
  if (::unlink(path_.c_str()) == 0) {
    Note({Kind::kUnlink, path_});
    failure = SyncDirectoryOf(path_);
  } else if (::ftruncate(fd_, 0) != 0 || ::fsync(fd_) != 0) {
    failure = ErrnoText();
  } else {
    Note({Kind::kTruncate, path_, 0});
    Note({Kind::kSync, path_});
  }
  // Closed last, so the lock holds until the name is gone or the file is emptied.
  Close();
  return failure;
}

void JournalFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Bytes not yet flushed are dropped here; only Finish or a full buffer writes them.
  buffer_.clear();
}

}  // namespace vyk

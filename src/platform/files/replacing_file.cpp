#include "platform/files/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/files/directory_sync.h"
#include "platform/files/file_slot.h"
#include "platform/files/path_parts.h"
#include "platform/over_limit_writes.h"
#include "platform/write_faults.h"
#include "system_calls.h"

namespace vyk {

namespace {

constexpr std::size_t kBufferSize = 1024 * 1024;
// A block this large goes out as it is: copying it into the buffer first
// would cost more than the write it saves.
constexpr std::size_t kWrittenAsItIs = 64 * 1024;
// How much is written before the disk is asked to start on it.
constexpr std::uint64_t kWriteBackStep = 8 * 1024 * 1024;

std::string ErrnoText() { return std::strerror(errno); }

// Where the file really is: a symbolic link is followed, so that the link
// stays and the file it names gets the new contents.
std::string RealTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

// The permissions a new file gets from the process's file mode mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Why an existing file cannot take new contents; empty when it can.
std::string WhyNotWritable(const std::string& path, const struct stat& existing) {
  if (!S_ISREG(existing.st_mode)) return "not a regular file";
  if ((existing.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) return "the file is read-only";
  return {};
}

// The old contents are replaced whole: their pages in the cache are of no
// more use, and the memory they hold goes to the new ones, which would
// otherwise wait for the cache to be cleared as they are written. The file
// is left as it is.
// Only a hint: a system without posix_fadvise does without it.
void ForgetCachedContents(const std::string& path) {
#if VYK_HAVE_POSIX_FADVISE
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
#else
  (void)path;
#endif
}

// Makes the file `length` bytes long from `from` on, on disk, not as a hole:
// the error number when the disk has no room, else 0. Where the system or
// the file system cannot reserve room, zeros are written past the end,
// which no old byte lies under either.
int ReserveRoom(int fd, off_t from, off_t length) {
#if VYK_HAVE_POSIX_FALLOCATE
  const int error = ::posix_fallocate(fd, from, length);
  if (error != EINVAL && error != EOPNOTSUPP) return error;
#endif
  const std::vector<char> zeros(std::min<off_t>(length, kBufferSize), 0);
  for (off_t done = 0; done < length;) {
    const ssize_t put = ::pwrite(fd, zeros.data(), std::min<off_t>(length - done, zeros.size()), from + done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return put < 0 ? errno : ENOSPC;
    done += put;
  }
  return 0;
}

}  // namespace

std::string WhyNotReplaceable(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return "not a file name";
  const Result<std::string> found = LookUpTypedName(path);
  if (!found) return found.message();
  const std::string& name = *found;
  if (IsHeldInASlot(name)) return "VYK holds it open";
  struct stat existing {};
  if (::stat(name.c_str(), &existing) != 0) return {};
  return WhyNotWritable(name, existing);
}

ReplacingFile::ReplacingFile(const std::string& path) : path_(ResolveTypedName(path)) {
  LetOverLimitWritesFail();
  if (path.empty() || path.find('\0') != std::string::npos || NameOf(path_).empty()) {
    Fail("not a file name");
    return;
  }
  // A directory that cannot be read might hide the file under another case.
  if (const Result<std::string> found = LookUpTypedName(path); !found) {
    Fail(found.message());
    return;
  }
  struct stat named {};
  const bool isLink = ::lstat(path_.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
  // A link that points nowhere yet is written through: its target is made.
  target_ = isLink ? RealTarget(path_) : path_;
  inPlace_ = isLink;
  mode_t mode = NewFileMode();
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists) {
    if (const std::string why = WhyNotWritable(path_, existing); !why.empty()) {
      Fail(why);
      return;
    }
    mode = existing.st_mode & 07777;
    inPlace_ = inPlace_ || existing.st_nlink > 1;
  }
  if (exists && !inPlace_) ForgetCachedContents(target_);
  RemoveLeftoverTemporaryFiles(DirectoryOf(target_));
  temporaryPath_ = TemporaryPathPatternFor(target_);
  fd_ = ::mkstemp(temporaryPath_.data());
  if (fd_ < 0) {
    const std::string reason = ErrnoText();
    temporaryPath_.clear();
    Fail(reason);
    return;
  }
  guard_.emplace(temporaryPath_);
  // The owner first: giving a file away clears its set-id bits.
  const bool sameOwner = !exists || (existing.st_uid == ::geteuid() && existing.st_gid == ::getegid());
  if (!sameOwner && ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) inPlace_ = true;
  if (::fchmod(fd_, mode) != 0) {
    Fail(ErrnoText());
    return;
  }
  buffer_.reserve(kBufferSize);
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Fail(const std::string& reason) {
  if (failure_.empty()) failure_ = reason.empty() ? "unknown failure" : reason;
  Discard();
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
  guard_.reset();
  buffer_.clear();
}

void ReplacingFile::WriteOut(const char* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count && !Failed()) {
    const ssize_t put = ::write(fd_, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      Fail(ErrnoText());
    } else if (put == 0) {
      Fail("nothing could be written");
    } else {
      done += static_cast<std::size_t>(put);
      written_ += static_cast<std::uint64_t>(put);
    }
  }
  if (written_ - writtenBack_ >= kWriteBackStep) StartWriteBack();
}

// The disk takes what is written while the rest is made, so that the sync
// before the rename does not wait for all of it at once: of a large file,
// that wait is most of the time. Only a start: nothing is waited for, and a
// failure shows in the sync.
void ReplacingFile::StartWriteBack() {
#if defined(__linux__)
  ::sync_file_range(fd_, static_cast<off_t>(writtenBack_), static_cast<off_t>(written_ - writtenBack_),
                    SYNC_FILE_RANGE_WRITE);
#endif
  writtenBack_ = written_;
}

void ReplacingFile::Flush() {
  WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void ReplacingFile::Write(std::string_view bytes) {
  if (Failed()) return;
  if (write_faults::ThisWriteFails()) return Fail(std::strerror(ENOSPC));
  if (buffer_.size() + bytes.size() > kBufferSize || bytes.size() >= kWrittenAsItIs) Flush();
  if (bytes.size() >= kWrittenAsItIs) {
    WriteOut(bytes.data(), bytes.size());
  } else if (!Failed()) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
}

bool ReplacingFile::Commit() {
  if (Failed()) return false;
  Flush();
  if (Failed()) return false;
  // The new contents are on the disk before they take the old ones' place.
  if (::fsync(fd_) != 0) {
    Fail(ErrnoText());
    return false;
  }
  if (inPlace_) return CopyIntoPlace();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    Fail(ErrnoText());
    return false;
  }
  if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    Fail(ErrnoText());
    return false;
  }
  temporaryPath_.clear();
  guard_.reset();
  SyncDirectoryOf(target_);
  return true;
}

bool ReplacingFile::CopyIntoPlace() {
  struct stat written {};
  if (::fstat(fd_, &written) != 0) {
    Fail(ErrnoText());
    return false;
  }
  const off_t length = written.st_size;
  const int out = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  struct stat before {};
  if (out < 0 || ::fstat(out, &before) != 0) {
    Fail(ErrnoText());
    if (out >= 0) ::close(out);
    return false;
  }
  // Room for the longer contents is found before any old byte goes, so
  // that a full disk leaves the old contents.
  if (length > before.st_size) {
    if (const int error = ReserveRoom(out, before.st_size, length - before.st_size); error != 0) {
      ::ftruncate(out, before.st_size);
      ::close(out);
      Fail(std::strerror(error));
      return false;
    }
  }
  std::vector<char> chunk(kBufferSize);
  std::string failure;
  for (off_t at = 0; at < length && failure.empty();) {
    const ssize_t got = ::pread(fd_, chunk.data(), chunk.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      failure = got < 0 ? ErrnoText() : "the temporary file ended early";
      break;
    }
    for (ssize_t done = 0; done < got && failure.empty();) {
      const ssize_t put = ::pwrite(out, chunk.data() + done, static_cast<std::size_t>(got - done), at + done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) failure = put < 0 ? ErrnoText() : "nothing could be written";
      if (put > 0) done += put;
    }
    at += got;
  }
  if (failure.empty() && ::ftruncate(out, length) != 0) failure = ErrnoText();
  if (failure.empty() && ::fsync(out) != 0) failure = ErrnoText();
  if (::close(out) != 0 && failure.empty()) failure = ErrnoText();
  if (!failure.empty()) {
    Fail(failure);
    return false;
  }
  Discard();
  return true;
}

}  // namespace vyk

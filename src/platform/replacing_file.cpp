/*
 * Collects a file's new contents in a buffer, spills them to a temporary file in the target's own
 * directory, and renames that file over the target on Commit. The first failure is kept as text,
 * and that text is also the failed state: from then on Write and Commit do nothing more. Failing
 * and destruction both go through Discard, which can run repeatedly because it resets what it
 * releases.
 */
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/file_slot.h"
#include "platform/over_limit_writes.h"
#include "platform/write_faults.h"

namespace vyk {

namespace {

constexpr std::size_t kBufferSize = 1024 * 1024;

std::string ErrnoText() { return std::strerror(errno); }

// Where the file really is: a symbolic link is followed, so that the link
// stays and the file it names gets the new contents.
std::string RealTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a new file gets from the process's file mode mask.
mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& path) : path_(RealTarget(ResolveTypedName(path))) {
  LetOverLimitWritesFail();
  if (path.empty() || path.find('\0') != std::string::npos || NameOf(path_).empty()) {
    Fail("not a file name");
    return;
  }
  mode_t mode = NewFileMode();
  struct stat existing {};
  if (::stat(path_.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      Fail("not a regular file");
      return;
    }
    mode = existing.st_mode & 07777;
  }
  // "saves/A.DAT" gives "saves/.A.DAT.vyk-XXXXXX", and mkstemp replaces the six X in place. The
  // same directory keeps the rename within one file system.
  temporaryPath_ = DirectoryOf(path_) + "." + NameOf(path_) + ".vyk-XXXXXX";
  fd_ = ::mkstemp(temporaryPath_.data());
  if (fd_ < 0) {
    // The reason is taken before other calls can change errno. The name is cleared because no file
    // was created for Discard to unlink.
    const std::string reason = ErrnoText();
    temporaryPath_.clear();
    Fail(reason);
    return;
  }
  // mkstemp creates the file with owner-only access, so the intended permissions are set
  // explicitly.
  if (::fchmod(fd_, mode) != 0) {
    Fail(ErrnoText());
    return;
  }
  buffer_.reserve(kBufferSize);
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Fail(const std::string& reason) {
  // Only the first reason is kept, and it must not be empty, since Failed() tests this text.
  if (failure_.empty()) failure_ = reason.empty() ? "unknown failure" : reason;
  Discard();
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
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
      // A write may take fewer bytes than asked; the loop goes on with the rest.
      done += static_cast<std::size_t>(put);
    }
  }
}

void ReplacingFile::Flush() {
  WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void ReplacingFile::Write(std::string_view bytes) {
  if (Failed()) return;
  if (write_faults::ThisWriteFails()) return Fail(std::strerror(ENOSPC));
  // Held bytes go out first to keep the order: 1,000,000 held plus 100,000 new exceeds 1,048,576,
  // so the buffer is flushed before the new bytes enter it.
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize) {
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
  const int fd = fd_;
  // Forgotten before closing, so that Discard does not close the descriptor a second time if close
  // fails.
  fd_ = -1;
  if (::close(fd) != 0) {
    Fail(ErrnoText());
    return false;
  }
  if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    Fail(ErrnoText());
    return false;
  }
  // The temporary name no longer exists; cleared, it leaves the destructor nothing to unlink.
  temporaryPath_.clear();
  return true;
}

}  // namespace vyk

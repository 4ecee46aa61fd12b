#include "platform/files/file_slot.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/files/descriptor_writes.h"
#include "platform/files/directory_entries.h"
#include "platform/files/path_parts.h"
#include "platform/operation_record.h"
#include "platform/over_limit_writes.h"
#include "platform/write_faults.h"
#include "system_calls.h"

#if VYK_HAVE_FICLONE
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

// Offsets and sizes of files over 2 GiB, and directories on large disks,
// need a 64-bit off_t on every target (the build asks for it on 32-bit ones).
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
// The C library has 64-bit time on every target: stamps after 2038 hold.
static_assert(sizeof(time_t) == 8, "build with _TIME_BITS=64");
#endif

namespace vyk {

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The operating system would end such a name at the NUL and find another file.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }


// The files the open slots hold, one entry per slot.
struct HeldFile {
  dev_t device;
  ino_t inode;
  bool operator==(const HeldFile&) const = default;
};

std::vector<HeldFile>& HeldFiles() {
  static std::vector<HeldFile> held;
  return held;
}

void ForgetHeldFile(const HeldFile& file) {
  std::vector<HeldFile>& held = HeldFiles();
  const auto found = std::find(held.begin(), held.end(), file);
  if (found != held.end()) held.erase(found);
}

// Writes all of `bytes` at `offset`: the reason when that failed, else empty.
std::string WriteAll(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return std::strerror(errno);
    if (put == 0) return "nothing could be written";
    done += static_cast<std::size_t>(put);
  }
  return {};
}

}  // namespace

namespace {

struct SplitPath {
  std::string directory;  // with its "/", or empty
  std::string name;
};

SplitPath Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string UpperCase(std::string name) {
  for (char& c : name) c = UpperAscii(c);
  return name;
}

// The entry of the directory that `name` means when it matches several in
// letter case: the exact spelling, then the upper-case one, then the first
// of the others in byte order, so that the choice never depends on the order
// the directory lists its entries in. Nothing when no entry matches (or
// there is no such directory). A directory that cannot be read is a failure,
// never a name not there; but a file under the exact name is still found (a
// directory one may enter but not list).
Result<std::optional<std::string>> MatchingEntry(const SplitPath& split) {
  const Result<std::vector<std::string>> entries = DirectoryEntries(split.directory, IfMissing::kNoNames);
  if (!entries) {
    struct stat info {};
    if (::lstat((split.directory + split.name).c_str(), &info) == 0) return std::optional<std::string>(split.name);
    return entries.failure();
  }
  const std::string upper = UpperCase(split.name);
  std::optional<std::string> other;
  bool upperFound = false;
  for (const std::string& candidate : *entries) {
    if (candidate == split.name) return std::optional<std::string>(split.name);
    if (candidate == upper) {
      upperFound = true;
    } else if (SameDosName(candidate, split.name) && (!other || candidate < *other)) {
      other = candidate;
    }
  }
  if (upperFound) return std::optional<std::string>(upper);
  return other;
}

// The name found for `path`, or `missing` made of its last component when
// nothing matches it.
Result<std::string> LookUp(const std::string& path, std::string (*missing)(std::string)) {
  const SplitPath split = Split(path);
  if (split.name.empty()) return path;
  const Result<std::optional<std::string>> found = MatchingEntry(split);
  if (!found) return found.failure();
  return split.directory + (*found ? **found : missing(split.name));
}

std::string AsTyped(std::string name) { return name; }

}  // namespace

Result<std::string> LookUpDosName(const std::string& path) { return LookUp(path, UpperCase); }

Result<std::string> LookUpTypedName(const std::string& path) { return LookUp(path, AsTyped); }

std::string ResolveDosName(const std::string& path) {
  Result<std::string> found = LookUpDosName(path);
  return found ? std::move(found).value() : DirectoryOf(path) + UpperCase(NameOf(path));
}

std::string ResolveTypedName(const std::string& path) {
  Result<std::string> found = LookUpTypedName(path);
  return found ? std::move(found).value() : path;
}

FileSlot::FileSlot(FileSlot&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      readOnly_(other.readOnly_),
      memoryBacked_(other.memoryBacked_),
      device_(other.device_),
      inode_(other.inode_),
      path_(std::move(other.path_)),
      onWriteFailure_(std::move(other.onWriteFailure_)),
      onReadFailure_(std::move(other.onReadFailure_)) {}

FileSlot& FileSlot::operator=(FileSlot&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    readOnly_ = other.readOnly_;
    memoryBacked_ = other.memoryBacked_;
    device_ = other.device_;
    inode_ = other.inode_;
    path_ = std::move(other.path_);
    onWriteFailure_ = std::move(other.onWriteFailure_);
    onReadFailure_ = std::move(other.onReadFailure_);
  }
  return *this;
}

FileSlot::~FileSlot() { Close(); }

FileSlot FileSlot::OpenWith(const std::string& path, int flags, std::string* error) {
  FileSlot slot;
  if (HoldsNul(path)) {
    if (error) *error = "the name holds a NUL byte";
    return slot;
  }
  Result<std::string> name = LookUpDosName(path);
  if (!name) {
    if (error) *error = name.message();
    return slot;
  }
  slot.path_ = std::move(name).value();
  // O_NONBLOCK so that a FIFO under a game file's name cannot hang the open.
  const int fd = ::open(slot.path_.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return slot;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = "not a regular file";
    ::close(fd);
    return slot;
  }
  // The status flags are those it was opened with (F_SETFL takes no others).
  ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  slot.fd_ = fd;
  slot.readOnly_ = (flags & O_ACCMODE) == O_RDONLY;
  slot.device_ = info.st_dev;
  slot.inode_ = info.st_ino;
  HeldFiles().push_back({info.st_dev, info.st_ino});
  if (!slot.readOnly_) LetOverLimitWritesFail();
  return slot;
}

FileSlot FileSlot::Open(const std::string& path, std::string* error) { return OpenWith(path, O_RDWR | O_CREAT, error); }

FileSlot FileSlot::OpenForReading(const std::string& path, std::string* error) {
  return OpenWith(path, O_RDONLY, error);
}

FileSlot FileSlot::OpenWritableOrForReading(const std::string& path, std::string* error) {
  FileSlot slot = Open(path, error);
  if (!slot.IsOpen() && IsRegularDosFile(path)) slot = OpenForReading(path, error);
  return slot;
}

namespace {

// The path with every symbolic link and "." and ".." resolved; nothing when
// it names nothing.
std::optional<std::string> RealPath(const std::string& path) {
  char* resolved = ::realpath(path.empty() ? "." : path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string real(resolved);
  std::free(resolved);
  return real;
}

// Where the symbolic link `path` ends, when that lies in the directory the
// link lies in; nothing when it leads elsewhere or nowhere.
std::optional<std::string> TargetInItsDirectory(const std::string& path) {
  const std::optional<std::string> target = RealPath(path);
  const std::optional<std::string> directory = RealPath(Split(path).directory);
  if (!target || !directory) return std::nullopt;
  const std::string prefix = *directory == "/" ? "/" : *directory + "/";
  const bool inside = target->starts_with(prefix) && target->find('/', prefix.size()) == std::string::npos;
  return inside ? target : std::nullopt;
}

bool IsSymbolicLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

bool LeadsOutOfItsDirectory(const std::string& path) {
  return !HoldsNul(path) && IsSymbolicLink(path) && RealPath(path) && !TargetInItsDirectory(path);
}

FileSlot FileSlot::OpenInItsDirectory(const std::string& path, std::string* error) {
  if (HoldsNul(path)) {
    if (error) *error = "the name holds a NUL byte";
    return FileSlot{};
  }
  std::string name = ResolveDosName(path);
  if (IsSymbolicLink(name)) {
    const std::optional<std::string> target = TargetInItsDirectory(name);
    if (!target) {
      if (error) *error = RealPath(name) ? "it is a symbolic link out of its directory" : std::strerror(ENOENT);
      return FileSlot{};
    }
    name = *target;
  }
  // The last step is never a link: one put there since the check is refused.
  return OpenWith(name, O_RDWR | O_NOFOLLOW, error);
}

namespace {

// A file without a name: in memory where the system makes such files, else
// a temporary file whose name is gone at once.
int AnonymousFile(const std::string& name) {
#if VYK_HAVE_MEMFD_CREATE
  return ::memfd_create(name.c_str(), MFD_CLOEXEC);
#else
  (void)name;
  const char* directory = std::getenv("TMPDIR");
  std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/.vyk-memory-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) {
    ::unlink(pattern.c_str());
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return fd;
#endif
}

}  // namespace

FileSlot FileSlot::InMemory(const std::string& name, std::span<const std::uint8_t> bytes, std::string* error) {
  FileSlot slot;
  const int fd = AnonymousFile(name);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return slot;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    if (error) *error = std::strerror(errno);
    ::close(fd);
    return slot;
  }
  slot.fd_ = fd;
  slot.memoryBacked_ = true;
  slot.device_ = info.st_dev;
  slot.inode_ = info.st_ino;
  slot.path_ = name;
  HeldFiles().push_back({info.st_dev, info.st_ino});
  LetOverLimitWritesFail();
  // Filling it is no write of the program's: no armed write fault counts it.
  const std::string reason = WriteAll(fd, 0, bytes);
  if (!reason.empty()) {
    if (error) *error = reason;
    slot.Close();
  }
  return slot;
}

Bytes FileSlot::Read(std::uint64_t offset, std::size_t count) const {
  Bytes bytes(count, 0);
  ReadInto(offset, bytes);
  return bytes;
}

std::optional<Bytes> FileSlot::ReadChecked(std::uint64_t offset, std::size_t count) const {
  Bytes bytes(count, 0);
  if (!ReadCheckedInto(offset, bytes)) return std::nullopt;
  return bytes;
}

std::string FileSlot::ReadInto(std::uint64_t offset, std::span<std::uint8_t> into) const {
  std::string reason;
  std::size_t done = 0;
  if (fd_ < 0) {
    reason = "the file is not open";
  } else {
    while (done < into.size()) {
      const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        reason = std::strerror(errno);
        break;
      }
      if (got == 0) break;  // the end of the file: the rest reads as zero
      done += static_cast<std::size_t>(got);
    }
  }
  std::fill(into.begin() + static_cast<std::ptrdiff_t>(done), into.end(), std::uint8_t{0});
  return reason;
}

bool FileSlot::ReadCheckedInto(std::uint64_t offset, std::span<std::uint8_t> into) const {
  const std::string reason = ReadInto(offset, into);
  if (reason.empty()) return true;
  if (onReadFailure_) onReadFailure_(*this, reason);
  return false;
}

std::optional<std::size_t> FileSlot::ReadSome(std::uint64_t offset, std::span<std::uint8_t> into) const {
  if (fd_ < 0) return std::nullopt;
  for (;;) {
    const ssize_t got = ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

std::string FileSlot::CopyWholeInto(int target) const {
  if (fd_ < 0) return "the file is not open";
#if VYK_HAVE_FICLONE
  if (!memoryBacked_ && ::ioctl(target, FICLONE, fd_) == 0) return {};
#endif
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
  for (;;) {
    const std::optional<std::size_t> got = ReadSome(offset, chunk);
    if (!got) return "the game file could not be read";
    if (*got == 0) return {};
    if (!WriteAllTo(target, chunk.data(), *got)) return std::strerror(errno);
    offset += *got;
  }
}

std::string FileSlot::WriteUnreported(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return "the file is not open";
  if (readOnly_) return "the file may only be read";
  if (write_faults::ThisWriteFails()) return std::strerror(ENOSPC);
  std::string failure = WriteAll(fd_, offset, bytes);
  if (failure.empty() && !memoryBacked_ && operation_record::Recording()) {
    operation_record::Note({operation_record::Operation::Kind::kWrite, path_, offset, Bytes(bytes.begin(), bytes.end())});
  }
  return failure;
}

void FileSlot::ReportWriteFailure(const std::string& reason) const {
  if (onWriteFailure_) onWriteFailure_(*this, reason);
}

bool FileSlot::Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  const std::string reason = WriteUnreported(offset, bytes);
  if (reason.empty()) return true;
  ReportWriteFailure(reason);
  return false;
}

std::string FileSlot::Sync() {
  if (fd_ < 0) return "the file is not open";
  if (readOnly_) return {};
  if (write_faults::ThisSyncFails()) return std::strerror(EIO);
  while (::fsync(fd_) != 0) {
    if (errno != EINTR) return std::strerror(errno);
  }
  if (!memoryBacked_) operation_record::Note({operation_record::Operation::Kind::kSync, path_});
  return {};
}

std::string FileSlot::Truncate(std::uint64_t length) {
  if (fd_ < 0) return "the file is not open";
  if (readOnly_) return "the file may only be read";
  while (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
    if (errno != EINTR) return std::strerror(errno);
  }
  if (!memoryBacked_) operation_record::Note({operation_record::Operation::Kind::kTruncate, path_, length});
  return {};
}

bool FileSlot::Write(std::uint64_t offset, std::string_view bytes) {
  return Write(offset, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::uint64_t FileSlot::Length() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::uint64_t> FileSlot::LengthChecked() const {
  struct stat info {};
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0) return static_cast<std::uint64_t>(info.st_size);
  const std::string reason = fd_ < 0 ? "the file is not open" : std::strerror(errno);
  if (onReadFailure_) onReadFailure_(*this, reason);
  return std::nullopt;
}

FileSlot::AtItsName FileSlot::CompareWithItsName() const {
  struct stat held {};
  if (memoryBacked_ || fd_ < 0 || ::fstat(fd_, &held) != 0) return AtItsName::kSameFile;
  struct stat named {};
  if (::stat(ResolveDosName(path_).c_str(), &named) != 0) return AtItsName::kNothing;
  const bool same = named.st_dev == held.st_dev && named.st_ino == held.st_ino && named.st_nlink == held.st_nlink;
  return same ? AtItsName::kSameFile : AtItsName::kOtherFile;
}

bool FileSlot::ReopenAtItsName(std::string* error) {
  if (memoryBacked_) return true;
  FileSlot fresh = OpenWith(path_, readOnly_ ? O_RDONLY : O_RDWR, error);
  if (!fresh.IsOpen()) return false;
  fresh.onWriteFailure_ = std::move(onWriteFailure_);
  fresh.onReadFailure_ = std::move(onReadFailure_);
  *this = std::move(fresh);
  return true;
}

std::optional<FileSlot::Access> FileSlot::AccessOf() const {
  struct stat info {};
  if (fd_ < 0 || memoryBacked_ || ::fstat(fd_, &info) != 0) return std::nullopt;
  return Access{info.st_mode & 07777, info.st_gid};
}

namespace {

// One try at an open-file-description lock; kHeld with the holder's first
// byte when another holds it.
FileSlot::ByteLockOutcome TryByteLock(int fd, short type, std::uint64_t offset, std::uint64_t size) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(size);
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return {FileSlot::ByteLockOutcome::kFailed, 0, std::strerror(errno)};
    struct flock holder {};
    holder.l_type = type;
    holder.l_whence = SEEK_SET;
    holder.l_start = static_cast<off_t>(offset);
    holder.l_len = static_cast<off_t>(size);
    std::uint64_t at = offset;
    if (::fcntl(fd, F_OFD_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) {
      at = std::max<std::uint64_t>(offset, static_cast<std::uint64_t>(holder.l_start));
    }
    return {FileSlot::ByteLockOutcome::kHeld, at, {}};
  }
  return {};
}

// Asked for again until had: polled, not waited for, so that a holder
// stopped with its lock (an export into a pager, a save suspended with
// Ctrl-Z, a node that hangs) never hangs this one past its patience.
FileSlot::ByteLockOutcome ByteLockWithin(int fd, short type, std::uint64_t offset, std::uint64_t size,
                                         int patienceMilliseconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMilliseconds);
  // A game holds a record for the moment of its write: a short first pause.
  auto pause = std::chrono::microseconds(50);
  for (;;) {
    FileSlot::ByteLockOutcome tried = TryByteLock(fd, type, offset, size);
    if (tried.outcome != FileSlot::ByteLockOutcome::kHeld) return tried;
    if (patienceMilliseconds >= 0 && std::chrono::steady_clock::now() >= giveUp) return tried;
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(10));
  }
}

}  // namespace

Status FileSlot::LockForReading() { return LockWithin(false, -1, {}); }

Status FileSlot::LockForReading(int patienceMilliseconds) {
  return LockWithin(false, patienceMilliseconds,
                    "another VYK is saving " + Split(path_).name + "; try again when it is done");
}

Status FileSlot::LockForSaving(int patienceMilliseconds) {
  return LockWithin(true, patienceMilliseconds,
                    "another VYK is reading or saving " + Split(path_).name + "; try again when it is done");
}

Status FileSlot::LockWithin(bool forWriting, int patienceMilliseconds, const std::string& busy) {
  if (fd_ < 0) return Failure{"the file is not open"};
  if (memoryBacked_) return Succeeded();
  // A write lock needs a file open for writing; a save into a file open for
  // reading only fails at its first write, and says so there.
  if (forWriting && readOnly_) return Succeeded();
  const ByteLockOutcome taken = ByteLockWithin(fd_, forWriting ? F_WRLCK : F_RDLCK, kBetweenVyksLockByte, 1, patienceMilliseconds);
  if (taken.outcome == ByteLockOutcome::kHeld) return Failure{busy};
  if (taken.outcome == ByteLockOutcome::kFailed) return Failure{taken.error};
  return Succeeded();
}

void FileSlot::Unlock() { UnlockBytes(kBetweenVyksLockByte, 1); }

FileSlot::ByteLockOutcome FileSlot::LockBytes(std::uint64_t offset, std::uint64_t size, bool forWriting,
                                              int patienceMilliseconds) {
  if (fd_ < 0) return {ByteLockOutcome::kFailed, 0, "the file is not open"};
  if (memoryBacked_ || size == 0 || (forWriting && readOnly_)) return {};
  return ByteLockWithin(fd_, forWriting ? F_WRLCK : F_RDLCK, offset, size, patienceMilliseconds);
}

void FileSlot::UnlockBytes(std::uint64_t offset, std::uint64_t size) {
  if (fd_ < 0 || memoryBacked_ || size == 0) return;
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(size);
  while (::fcntl(fd_, F_OFD_SETLK, &lock) != 0 && errno == EINTR) {
  }
}

void FileSlot::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    ForgetHeldFile({device_, inode_});
  }
  fd_ = -1;
  readOnly_ = false;
  memoryBacked_ = false;
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

bool IsHeldInASlot(const std::string& path) {
  if (HoldsNul(path)) return false;
  struct stat info {};
  if (::stat(ResolveDosName(path).c_str(), &info) != 0) return false;
  const std::vector<HeldFile>& held = HeldFiles();
  return std::find(held.begin(), held.end(), HeldFile{info.st_dev, info.st_ino}) != held.end();
}

bool DeleteDosFile(const std::string& path) {
  if (HoldsNul(path)) return false;
  const std::string name = ResolveDosName(path);
  if (!IsRegularDosFile(name) || IsHeldInASlot(name)) return false;
  return ::unlink(name.c_str()) == 0;
}

bool IsRegularDosFile(const std::string& path) {
  if (HoldsNul(path)) return false;
  struct stat info {};
  return ::stat(ResolveDosName(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace vyk

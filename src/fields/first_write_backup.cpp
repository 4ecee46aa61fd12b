#include "fields/first_write_backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/over_limit_writes.h"

namespace vyk {

namespace {

constexpr std::size_t kCopyChunk = 1024 * 1024;
// Names tried for one copy before giving up; more would be a loop gone wrong.
constexpr long kNamesTried = 1000;

std::string ErrnoText() { return std::strerror(errno); }

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}


bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stamp and the number within its second of a copy of `name`, or
// nothing for any other entry (which is never touched).
struct CopyOrder {
  std::string stamp;
  long sequence = 1;
  std::string entry;
  bool operator<(const CopyOrder& other) const {
    return stamp != other.stamp ? stamp < other.stamp : sequence < other.sequence;
  }
};

std::optional<CopyOrder> CopyOf(const std::string& name, std::string_view entry) {
  if (entry.size() <= name.size() + 1 || entry.substr(0, name.size()) != name || entry[name.size()] != '.') {
    return std::nullopt;
  }
  std::string_view rest = entry.substr(name.size() + 1);
  if (rest.size() < 15 || !AllDigits(rest.substr(0, 8)) || rest[8] != '-' || !AllDigits(rest.substr(9, 6))) {
    return std::nullopt;
  }
  CopyOrder order{std::string(rest.substr(0, 15)), 1, std::string(entry)};
  rest.remove_prefix(15);
  if (rest.empty()) return order;
  if (rest[0] != '.' || rest.size() > 10 || !AllDigits(rest.substr(1))) return std::nullopt;
  order.sequence = std::stol(std::string(rest.substr(1)));
  return order;
}

// The copies of `name` in the directory.
std::vector<CopyOrder> CopiesOf(const std::string& directory, const std::string& name) {
  std::vector<CopyOrder> copies;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return copies;
  while (const dirent* entry = readdir(dir)) {
    if (std::optional<CopyOrder> copy = CopyOf(name, entry->d_name)) copies.push_back(std::move(*copy));
  }
  closedir(dir);
  return copies;
}

// Removes all but the newest kBackupsKept copies of `name`.
void Prune(const std::string& directory, const std::string& name) {
  std::vector<CopyOrder> copies = CopiesOf(directory, name);
  if (copies.size() <= static_cast<std::size_t>(kBackupsKept)) return;
  std::sort(copies.begin(), copies.end());
  copies.resize(copies.size() - kBackupsKept);
  for (const CopyOrder& old : copies) ::unlink((directory + "/" + old.entry).c_str());
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// A new file for the copy, never one that is there already: the name with
// the stamp, or with ".2", ".3", ... behind it, after every copy already
// made in the same second (the first of them may have been pruned).
int CreateCopy(const std::string& directory, const std::string& name, const std::string& stamp, std::string& path) {
  long sequence = 1;
  for (const CopyOrder& copy : CopiesOf(directory, name)) {
    if (copy.stamp == stamp) sequence = std::max(sequence, copy.sequence + 1);
  }
  const std::string base = directory + "/" + name + "." + stamp;
  for (const long last = sequence + kNamesTried; sequence < last; ++sequence) {
    path = sequence == 1 ? base : base + "." + std::to_string(sequence);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Copies the slot's whole file into a new copy of `name`; the reason when
// that failed (nothing is left behind then), else empty.
std::string CopyInto(const FileSlot& file, const std::string& directory, const std::string& name,
                     const std::string& stamp) {
  std::string path;
  const int fd = CreateCopy(directory, name, stamp, path);
  if (fd < 0) return ErrnoText();
  std::string reason;
  struct stat source {};
  if (::stat(file.Path().c_str(), &source) == 0) ::fchmod(fd, source.st_mode & 0666);
  std::vector<std::uint8_t> chunk(kCopyChunk);
  std::uint64_t offset = 0;
  for (;;) {
    const std::optional<std::size_t> got = file.ReadSome(offset, chunk);
    if (!got) {
      reason = "the game file could not be read";
      break;
    }
    if (*got == 0) break;
    if (!WriteAll(fd, chunk.data(), *got)) {
      reason = ErrnoText();
      break;
    }
    offset += *got;
  }
  if (reason.empty() && ::fsync(fd) != 0) reason = ErrnoText();
  if (::close(fd) != 0 && reason.empty()) reason = ErrnoText();
  if (!reason.empty()) {
    ::unlink(path.c_str());
    return reason;
  }
  // The copy's name is on the disk too before the save starts.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

std::optional<FirstWriteBackups>& ProcessBackups() {
  static std::optional<FirstWriteBackups> backups;
  return backups;
}

}  // namespace

FirstWriteBackups::FirstWriteBackups(std::string directory, Reporter report, Clock clock)
    : directory_(std::move(directory)), report_(std::move(report)), clock_(std::move(clock)) {}

void FirstWriteBackups::BeforeWriting(std::span<const FileRange> ranges) {
  for (const FileRange& range : ranges) {
    if (range.file) CopyOnce(*range.file);
  }
}

void FirstWriteBackups::CopyOnce(const FileSlot& file) {
  struct stat info {};
  // A file in memory has no directory, and its name may be a file's on disk.
  if (!file.IsOpen() || file.IsMemoryBacked() || ::stat(file.Path().c_str(), &info) != 0) return;
  if (!seen_.insert({info.st_dev, info.st_ino}).second) return;
  if (file.Length() == 0) return;
  const std::string name = NameOf(file.Path());
  LetOverLimitWritesFail();
  std::string reason;
  if (::mkdir(directory_.c_str(), 0777) != 0 && errno != EEXIST) {
    reason = ErrnoText();
  } else {
    reason = CopyInto(file, directory_, name, BackupStamp(clock_()));
  }
  if (!reason.empty()) {
    if (report_) report_("No copy of " + name + " in " + directory_ + "/: " + reason);
    return;
  }
  Prune(directory_, name);
}

void KeepFirstWriteBackups(const std::string& directory, FirstWriteBackups::Reporter report) {
  ProcessBackups().emplace(directory, std::move(report), [] { return std::time(nullptr); });
}

void KeepNoFirstWriteBackups() { ProcessBackups().reset(); }

void BackUpBeforeFirstWrite(std::span<const FileRange> ranges) {
  if (std::optional<FirstWriteBackups>& backups = ProcessBackups()) backups->BeforeWriting(ranges);
}

std::string BackupStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

}  // namespace vyk

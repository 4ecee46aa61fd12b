#include "history/first_write_backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "history/backup_keeping.h"
#include "history/game_trail.h"
#include "platform/files/descriptor_writes.h"
#include "platform/over_limit_writes.h"

namespace vyk {

namespace {

// Names tried for one copy before giving up; more would be a loop gone wrong.
constexpr long kNamesTried = 1000;

std::string ErrnoText() { return std::strerror(errno); }

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}


// Removes the copies of `name` that the keeping counts do not keep; never
// `justMade`.
void Prune(const std::string& directory, const std::string& name, const std::string& justMade,
           const FirstWriteBackups::Reporter& report, std::time_t now) {
  std::string problem;
  const BackupKeeping keeping = BackupKeepingFromEnvironment(problem);
  if (!problem.empty() && report) report(problem, FirstWriteBackups::CopyMade::kYes);
  const Result<std::vector<BackupCopy>> copies = BackupCopiesIn(directory, name);
  if (!copies) {
    if (report) report("No old copy of " + name + " pruned: " + copies.message(), FirstWriteBackups::CopyMade::kYes);
    return;
  }
  for (const BackupCopy& old : CopiesToPrune(*copies, justMade, keeping, now)) {
    ::unlink((directory + "/" + old.entry).c_str());
  }
}

// A new file for the copy, never one that is there already: the name with
// the stamp, or with ".2", ".3", ... behind it, after every copy already
// made in the same second (the first of them may have been pruned).
int CreateCopy(const std::string& directory, const std::string& name, const std::string& stamp, std::string& path,
               std::string& entry) {
  long sequence = 1;
  // Unlisted, the names are still tried one by one and none is overwritten.
  if (const Result<std::vector<BackupCopy>> copies = BackupCopiesIn(directory, name)) {
    for (const BackupCopy& copy : *copies) {
      if (copy.stamp == stamp) sequence = std::max(sequence, copy.sequence + 1);
    }
  }
  const std::string base = directory + "/" + name + "." + stamp;
  for (const long last = sequence + kNamesTried; sequence < last; ++sequence) {
    path = sequence == 1 ? base : base + "." + std::to_string(sequence);
    entry = NameOf(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Copies the slot's whole file into a new copy of `name`, whose entry is
// set; the reason when that failed (nothing is left behind then), else empty.
std::string CopyInto(const FileSlot& file, const std::string& directory, const std::string& name,
                     const std::string& stamp, std::string& entry) {
  std::string path;
  const int fd = CreateCopy(directory, name, stamp, path, entry);
  if (fd < 0) return ErrnoText();
  std::string reason;
  struct stat source {};
  if (::stat(file.Path().c_str(), &source) == 0) ::fchmod(fd, source.st_mode & 0666);
  reason = file.CopyWholeInto(fd);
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
  CopyNow(file);
}

std::string FirstWriteBackups::CopyNow(const FileSlot& file) {
  const std::string name = NameOf(file.Path());
  const std::string directory = directory_.empty() ? TrailBackupDirectory(DirectoryPrefixOf(file.Path())) : directory_;
  LetOverLimitWritesFail();
  std::string reason;
  std::string entry;
  if (::mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
    reason = ErrnoText();
  } else {
    reason = CopyInto(file, directory, name, BackupStamp(clock_()), entry);
  }
  if (!reason.empty()) {
    if (report_) report_("No copy of " + name + " in " + directory + "/: " + reason, CopyMade::kNo);
    return {};
  }
  made_[CopyKey(file.Path())] = entry;
  Prune(directory, name, entry, report_, clock_());
  return entry;
}

void KeepFirstWriteBackups(FirstWriteBackups::Reporter report) { KeepFirstWriteBackups("", std::move(report)); }

std::string CopyKey(const std::string& path) {
  std::string name = NameOf(path);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return DirectoryPrefixOf(path) + name;
}

std::string FirstWriteBackups::TakeCopyMade(const std::string& path) {
  const auto found = made_.find(CopyKey(path));
  if (found == made_.end()) return {};
  std::string entry = std::move(found->second);
  made_.erase(found);
  return entry;
}

std::string TakeCopyMade(const std::string& path) {
  std::optional<FirstWriteBackups>& backups = ProcessBackups();
  return backups ? backups->TakeCopyMade(path) : std::string();
}

void KeepFirstWriteBackups(const std::string& directory, FirstWriteBackups::Reporter report) {
  ProcessBackups().emplace(directory, std::move(report), [] { return std::time(nullptr); });
}

void KeepNoFirstWriteBackups() { ProcessBackups().reset(); }

std::string BackUpBeforeReplacing(const std::string& path) {
  std::optional<FirstWriteBackups>& backups = ProcessBackups();
  if (!backups) return {};
  const FileSlot file = FileSlot::OpenForReading(path);
  if (!file.IsOpen() || file.Length() == 0) return {};
  const std::string entry = backups->CopyNow(file);
  backups->TakeCopyMade(path);
  return entry;
}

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

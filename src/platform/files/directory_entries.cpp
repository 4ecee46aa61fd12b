#include "platform/files/directory_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string_view>

namespace vyk {

namespace {

std::string faultyDirectory;
int listingError = 0;

std::string_view WithoutEndingSlash(std::string_view directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
  return directory;
}

// The error the seam gives a listing of `directory` part way, or 0.
int ArmedErrorFor(const std::string& directory) {
  const bool armed = listingError != 0 && WithoutEndingSlash(directory) == WithoutEndingSlash(faultyDirectory);
  return armed ? listingError : 0;
}

std::string Shown(const std::string& directory) {
  if (directory.empty()) return "the current directory";
  return "the directory " + (directory.back() == '/' ? directory : directory + "/");
}

// How long before it was read a directory's last change must lie for its
// listing to be kept: more than the coarsest clock a file system stamps its
// times with (two seconds on FAT).
constexpr std::time_t kSettledSeconds = 3;

// A directory as it was read, and how it looked then.
struct KeptListing {
  std::vector<std::string> names;
  struct stat looked;
};

// The listings kept while SharedListings lives; nothing when none does.
std::optional<std::map<std::string, KeptListing>>& KeptListings() {
  static std::optional<std::map<std::string, KeptListing>> kept;
  return kept;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Unchanged(const struct stat& then, const struct stat& now) {
  return then.st_dev == now.st_dev && then.st_ino == now.st_ino && SameTime(then.st_mtim, now.st_mtim) &&
         SameTime(then.st_ctim, now.st_ctim);
}

// A name added or taken away stamps the directory's modification time with
// the time of the file system's clock: one that changed within a tick of that
// clock before it was read could change again in that tick unseen.
bool SettledBefore(const struct stat& looked, const timespec& readAt) {
  return looked.st_mtim.tv_sec + kSettledSeconds < readAt.tv_sec;
}

Result<std::vector<std::string>> ReadEntries(const std::string& directory, IfMissing ifMissing,
                                             std::optional<KeptListing>* keep) {
  timespec readAt{};
  if (keep) ::clock_gettime(CLOCK_REALTIME, &readAt);
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) {
    // ENOTDIR: a file stands where a directory of the path should.
    if ((errno == ENOENT || errno == ENOTDIR) && ifMissing == IfMissing::kNoNames) return std::vector<std::string>{};
    return UnreadableDirectory(directory, errno);
  }
  struct stat looked {};
  const bool canKeep = keep && ::fstat(::dirfd(dir), &looked) == 0 && SettledBefore(looked, readAt);
  std::vector<std::string> names;
  for (;;) {
    // readdir tells the end from an error only by errno.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (const int armed = ArmedErrorFor(directory); armed != 0) {
      errno = armed;
      entry = nullptr;
    }
    if (!entry) break;
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) return UnreadableDirectory(directory, error);
  if (canKeep) *keep = KeptListing{names, looked};
  return names;
}

}  // namespace

SharedListings::SharedListings() { KeptListings().emplace(); }

SharedListings::~SharedListings() { KeptListings().reset(); }

void directory_faults::FailListingsOf(const std::string& directory, int error) {
  faultyDirectory = directory;
  listingError = error;
}

void directory_faults::Disarm() { listingError = 0; }

Failure UnreadableDirectory(const std::string& directory, int error) {
  return Failure{"cannot read " + Shown(directory) + ": " + std::strerror(error)};
}

Result<std::vector<std::string>> DirectoryEntries(const std::string& directory, IfMissing ifMissing) {
  std::optional<std::map<std::string, KeptListing>>& kept = KeptListings();
  if (!kept || ArmedErrorFor(directory) != 0) return ReadEntries(directory, ifMissing, nullptr);
  const std::string key(WithoutEndingSlash(directory.empty() ? "." : directory));
  if (const auto found = kept->find(key); found != kept->end()) {
    struct stat now {};
    if (::stat(key.c_str(), &now) == 0 && Unchanged(found->second.looked, now)) return found->second.names;
    kept->erase(found);
  }
  std::optional<KeptListing> keep;
  Result<std::vector<std::string>> names = ReadEntries(directory, ifMissing, &keep);
  if (keep) kept->emplace(key, std::move(*keep));
  return names;
}

}  // namespace vyk

#include "platform/files/directory_entries.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>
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

}  // namespace

void directory_faults::FailListingsOf(const std::string& directory, int error) {
  faultyDirectory = directory;
  listingError = error;
}

void directory_faults::Disarm() { listingError = 0; }

Failure UnreadableDirectory(const std::string& directory, int error) {
  return Failure{"cannot read " + Shown(directory) + ": " + std::strerror(error)};
}

Result<std::vector<std::string>> DirectoryEntries(const std::string& directory, IfMissing ifMissing) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) {
    // ENOTDIR: a file stands where a directory of the path should.
    if ((errno == ENOENT || errno == ENOTDIR) && ifMissing == IfMissing::kNoNames) return std::vector<std::string>{};
    return UnreadableDirectory(directory, errno);
  }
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
  return names;
}

}  // namespace vyk

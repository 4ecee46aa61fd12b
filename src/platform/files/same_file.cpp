/*
 * Compares two names first by the file each reaches on disk, then, if that shows no match, by
 * their folded spelling.
 */
#include "platform/files/same_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/files/file_slot.h"

namespace vyk {

namespace {

// The name as one absolute path in upper case, as DOS compared names.
std::string FoldedPath(const std::string& name) {
  std::error_code error;
  std::string folded = std::filesystem::absolute(name, error).lexically_normal().string();
  if (error) folded = name;
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

}  // namespace

bool DenoteSameFile(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first.empty() && second.empty();
  struct stat a {};
  struct stat b {};
  // Device and inode together identify a file, so links match here; where either name reaches no
  // file, only the spelling below can decide.
  if (::stat(ResolveDosName(first).c_str(), &a) == 0 && ::stat(ResolveDosName(second).c_str(), &b) == 0 &&
      a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
    return true;
  }
  return FoldedPath(first) == FoldedPath(second);
}

}  // namespace vyk

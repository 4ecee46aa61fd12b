#pragma once

#include <string>
#include <string_view>

namespace vyk {

// Where a file's new contents are written before they take its place:
// ".NAME.vyk-" and six characters, beside it, a pattern for mkstemp.
std::string TemporaryPathPatternFor(const std::string& path);
// Whether a directory entry's name has that pattern.
bool IsTemporaryFileName(std::string_view name);

// Removes from `directory` ("" for the current one) the temporary files of
// that pattern that this user's earlier runs left behind: regular files,
// owned by this user, last written before this process started.
void RemoveLeftoverTemporaryFiles(const std::string& directory);

// While it lives, SIGTERM, SIGHUP and SIGINT remove the temporary file at
// `path` before they end the process as they would have. A signal that was
// ignored stays ignored. One at a time.
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(const std::string& path);
  ~TemporaryFileGuard();
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
};

}  // namespace vyk

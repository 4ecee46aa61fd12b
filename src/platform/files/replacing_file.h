#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/temporary_files.h"

namespace vyk {

// A file's new contents, written into a temporary file beside it and put in
// its place only when all of it is written, so that a failure leaves the old
// file (or no file) as it was and no half-written file behind; SIGTERM,
// SIGHUP and SIGINT remove the temporary file too. An existing file keeps
// its permissions, owner and group; a new one gets the name exactly as
// typed. Where renaming would lose something (a second hard link, a
// symbolic link, an owner this user cannot give), the whole new contents,
// written and made durable in the temporary file first, are copied into the
// existing file instead. A read-only file is refused.
// Why the file under the typed name cannot be replaced, before anything of
// the new contents is made: it is a file that an open slot holds (a game
// file or the settings file, under any name or link), not a regular file,
// or read-only. Empty when it can (a missing file can).
std::string WhyNotReplaceable(const std::string& path);

class ReplacingFile {
 public:
  // `path`: a name the user typed, found on disk as ResolveTypedName finds it.
  explicit ReplacingFile(const std::string& path);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Buffered; does nothing once something has failed.
  void Write(std::string_view bytes);
  // Writes out the rest, makes it durable and renames it over the file;
  // false when this or anything before failed.
  bool Commit();

  bool Failed() const { return !failure_.empty(); }
  // Why it failed; empty while all is well.
  const std::string& Failure() const { return failure_; }
  // The file that is replaced, as found on disk.
  const std::string& Path() const { return path_; }

 private:
  void Fail(const std::string& reason);
  void WriteOut(const char* bytes, std::size_t count);
  void Flush();
  void StartWriteBack();
  void Discard();

  bool CopyIntoPlace();

  std::string path_;
  // The file renamed over: `path_`, or where its symbolic link points.
  std::string target_;
  // The new contents go into the existing file rather than over it.
  bool inPlace_ = false;
  std::optional<TemporaryFileGuard> guard_;
  std::string temporaryPath_;
  int fd_ = -1;
  // Bytes written to the temporary file, and of those the ones whose
  // writing to the disk has been started.
  std::uint64_t written_ = 0;
  std::uint64_t writtenBack_ = 0;
  std::vector<char> buffer_;
  std::string failure_;
};

}  // namespace vyk

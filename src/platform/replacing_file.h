#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyk {

// A file's new contents, written into a temporary file beside it and put in
// its place only when all of it is written, so that a failure leaves the old
// file (or no file) as it was and no half-written file behind. An existing
// file keeps its permissions; a new one gets the name exactly as typed.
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
  void Discard();

  std::string path_;
  std::string temporaryPath_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::string failure_;
};

}  // namespace vyk

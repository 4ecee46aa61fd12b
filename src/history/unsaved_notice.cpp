/*
 * Keeps a small text file that carries the names of kept import files from one run to the next.
 * NoteUnsavedFile appends a line with the kind and the bare file name; TakeUnsavedNotice reads the
 * lines back, lets Told check each against the kinds, the form of the name and the directory, and
 * then removes the note. The reading side relies on nothing the writing side did.
 */
#include "history/unsaved_notice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace vyk {

namespace {

// More than any number of runs would note before a start reads them.
constexpr std::size_t kLongestNote = 64 * 1024;
constexpr std::array<std::string_view, 3> kKinds = {"players", "monsters", "texts"};

std::string NotePath(const std::string& directory) { return directory + "/" + std::string(kUnsavedNoteName); }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// UNSAVED-YYYYMMDD-HHMMSS.json, or with "-N" before ".json".
bool IsUnsavedFileName(std::string_view name) {
  constexpr std::string_view kStart = "UNSAVED-";
  constexpr std::string_view kEnd = ".json";
  // The shortest name has 8 + 15 + 5 = 28 characters. This check comes first because the fixed
  // positions read below need a stamp of at least 15.
  if (name.size() < kStart.size() + 15 + kEnd.size() || name.substr(0, kStart.size()) != kStart ||
      name.substr(name.size() - kEnd.size()) != kEnd) {
    return false;
  }
  std::string_view stamp = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  if (!AllDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !AllDigits(stamp.substr(9, 6))) return false;
  stamp.remove_prefix(15);
  // What is left is nothing or a number such as "-2"; five characters allow up to "-9999". A lone
  // "-" fails, as AllDigits refuses an empty text.
  return stamp.empty() || (stamp[0] == '-' && stamp.size() <= 5 && AllDigits(stamp.substr(1)));
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  // lstat looks at the name itself, so a link does not count as a regular file.
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::string> ReadNote(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer if the name belongs to a FIFO; the fstat
  // below then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text(kLongestNote, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // End of file or an error: what was read so far is still used.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  return text;
}

// The line told for one line of the note, or nothing for a line to pass over.
std::optional<std::string> Told(const std::string& directory, std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view kind = line.substr(0, blank);
  const std::string_view name = line.substr(blank + 1);
  if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end() || !IsUnsavedFileName(name)) return std::nullopt;
  // The name has passed the check and so holds no slash: the path cannot lead out of the
  // directory.
  const std::string path = directory + "/" + std::string(name);
  if (!IsRegularFile(path)) return std::nullopt;
  return "Kept unsaved changes: vyk import " + std::string(kind) + " " + path;
}

}  // namespace

Status NoteUnsavedFile(const std::string& directory, std::string_view kind, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string line = std::string(kind) + " " + (slash == std::string::npos ? path : path.substr(slash + 1)) + "\n";
  const std::string note = NotePath(directory);
  const int fd = ::open(note.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Failure{"Could not write " + note + ": " + std::strerror(errno)};
  // One write in append mode puts the line at the end of the note; a short write counts as a
  // failure.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  const std::string reason = std::strerror(errno);
  ::close(fd);
  if (!written) return Failure{"Could not write " + note + ": " + reason};
  return Succeeded();
}

std::vector<std::string> TakeUnsavedNotice(const std::string& directory) {
  const std::string note = NotePath(directory);
  const std::optional<std::string> text = ReadNote(note);
  std::vector<std::string> lines;
  // Returns before the unlink, so a note that could not be opened or is no regular file stays
  // where it is.
  if (!text) return lines;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    if (std::optional<std::string> told = Told(directory, rest.substr(0, end))) lines.push_back(std::move(*told));
    // Skips the line end too, but not past the text: for a last line "ab" without one, end is 2
    // and 2 is removed, not 3.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  ::unlink(note.c_str());
  return lines;
}

}  // namespace vyk

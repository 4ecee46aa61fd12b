/*
 * Reads what a board tells a door about its caller: the link, the name, the level, the time left
 * and the graphics. ReadDropFile chooses the format by the file's name, reads the file up to a
 * size limit and hands the text to ParseDropFile, which walks `kDropLines` and stores the value of
 * each line listed for that format. The first needed line that is absent, or value that makes no
 * sense, ends the parse with a Failure naming the line, and ReadDropFile puts the path before it.
 */
#include "door/drop_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/files/path_parts.h"

namespace vyk {

namespace {

// No drop file is near this; a larger one is no drop file.
constexpr std::size_t kLargestDropFile = 64 * 1024;
constexpr std::size_t kLongestName = 60;
constexpr int kHighestLevel = 65535;
constexpr int kMostMinutes = 100000;

enum class Meaning { kCommType, kSocket, kName, kFirstName, kLastName, kAlias, kLevel, kMinutesLeft, kGraphics };

// Which line of which file means what; a line marked `needed` must be there.
struct DropLine {
  DropFileKind kind;
  // Counted from 1, as the messages name it; ParseDropFile takes 1 off for the index.
  int line;
  Meaning meaning;
  // False forgives only a file that ends too early: a line that is there is checked all the same.
  bool needed;
};

// The rows of a format are handled in this order. Its kCommType must stand before its kSocket,
// whose check looks at the `drop.comm` set by then.
constexpr std::array kDropLines = {
    DropLine{DropFileKind::kDoor32, 1, Meaning::kCommType, true},
    DropLine{DropFileKind::kDoor32, 2, Meaning::kSocket, true},
    DropLine{DropFileKind::kDoor32, 6, Meaning::kName, true},
    DropLine{DropFileKind::kDoor32, 7, Meaning::kAlias, false},
    DropLine{DropFileKind::kDoor32, 8, Meaning::kLevel, true},
    DropLine{DropFileKind::kDoor32, 9, Meaning::kMinutesLeft, false},
    DropLine{DropFileKind::kDoor32, 10, Meaning::kGraphics, false},
    DropLine{DropFileKind::kDoorSys, 1, Meaning::kCommType, true},
    DropLine{DropFileKind::kDoorSys, 10, Meaning::kName, true},
    DropLine{DropFileKind::kDoorSys, 15, Meaning::kLevel, true},
    DropLine{DropFileKind::kDoorSys, 19, Meaning::kMinutesLeft, false},
    DropLine{DropFileKind::kDoorSys, 20, Meaning::kGraphics, false},
    DropLine{DropFileKind::kDoorSys, 36, Meaning::kAlias, false},
    DropLine{DropFileKind::kDorinfo, 4, Meaning::kCommType, true},
    DropLine{DropFileKind::kDorinfo, 7, Meaning::kFirstName, true},
    DropLine{DropFileKind::kDorinfo, 8, Meaning::kLastName, false},
    DropLine{DropFileKind::kDorinfo, 10, Meaning::kGraphics, false},
    DropLine{DropFileKind::kDorinfo, 11, Meaning::kLevel, true},
    DropLine{DropFileKind::kDorinfo, 12, Meaning::kMinutesLeft, false},
};

// Changes ASCII letters only, so the locale has no say in which file names and words match.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Takes LF and CR LF alike, and a closing newline adds no empty line: "a\r\nb\n" gives "a" and
// "b". The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Without a newline `find` gives npos, and the minimum turns that into the rest of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The trimmed text must be a number from end to end, from 0 to `highest`: " 42 " gives 42, while
// "42x", "+42", "-1" and an empty text give nothing.
std::optional<int> Number(std::string_view text, int highest) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0 || value > highest) {
    return std::nullopt;
  }
  return value;
}

// A name as it may be shown and logged: printable ASCII, blanks trimmed,
// cut to a length no board gives.
std::string Printable(std::string_view text) {
  std::string shown;
  for (char c : Trimmed(text)) {
    if (c >= 0x20 && c < 0x7F && shown.size() < kLongestName) shown += c;
  }
  // Trimmed again, since dropping a byte or cutting the length can leave a blank at the end: "abc
  // \x01" has become "abc ".
  return std::string(Trimmed(shown));
}

// "COM0:" (DOOR.SYS), "COM0" (DORINFO1.DEF): 0 is the local console.
std::optional<CommType> ComPort(std::string_view text) {
  // "com2:" becomes "COM2" and then 2, a serial port. "COM" alone is refused, as Number takes no
  // empty text.
  std::string port = Upper(Trimmed(text));
  if (!port.empty() && port.back() == ':') port.pop_back();
  if (!port.starts_with("COM")) return std::nullopt;
  const std::optional<int> number = Number(std::string_view(port).substr(3), 255);
  if (!number) return std::nullopt;
  return *number == 0 ? CommType::kLocal : CommType::kSerial;
}

std::optional<CommType> CommTypeOf(DropFileKind kind, std::string_view text) {
  // ComPort knows only local and serial, so kTelnet can come from DOOR32.SYS alone.
  if (kind != DropFileKind::kDoor32) return ComPort(text);
  switch (Number(text, 9).value_or(-1)) {
    case 0: return CommType::kLocal;
    case 1: return CommType::kSerial;
    case 2: return CommType::kTelnet;
    default: return std::nullopt;
  }
}

// Whether the caller's terminal takes ANSI: DOOR.SYS says GR (graphics),
// NG or 7E (none); the others give a number, 0 for plain ASCII.
std::optional<bool> AnsiOf(DropFileKind kind, std::string_view text) {
  const std::string value = Upper(Trimmed(text));
  if (kind == DropFileKind::kDoorSys) {
    if (value == "GR") return true;
    if (value == "NG" || value == "7E") return false;
    // Stands for an empty line as well as an unknown word; ParseDropFile looks at the line again
    // to tell them apart.
    return std::nullopt;
  }
  const std::optional<int> number = Number(value, 9);
  if (!number) return std::nullopt;
  return *number != 0;
}

std::string LineName(const DropLine& line) { return "line " + std::to_string(line.line); }

}  // namespace

std::optional<DropFileKind> DropFileKindOf(std::string_view fileName) {
  const std::string name = Upper(fileName);
  if (name == "DOOR32.SYS") return DropFileKind::kDoor32;
  if (name == "DOOR.SYS") return DropFileKind::kDoorSys;
  // Seven letters, one character and four for ".DEF" make 12. The length is tested first, so
  // `name[7]` exists, and the cast is needed because isalnum is undefined for a negative char.
  if (name.size() == 12 && name.starts_with("DORINFO") && name.ends_with(".DEF") &&
      std::isalnum(static_cast<unsigned char>(name[7])) != 0) {
    return DropFileKind::kDorinfo;
  }
  return std::nullopt;
}

Result<DropFile> ParseDropFile(DropFileKind kind, std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  DropFile drop;
  std::string firstName;
  std::string lastName;
  for (const DropLine& line : kDropLines) {
    if (line.kind != kind) continue;
    if (static_cast<std::size_t>(line.line) > lines.size()) {
      if (line.needed) return Failure{"the drop file ends before " + LineName(line)};
      continue;
    }
    const std::string_view value = lines[static_cast<std::size_t>(line.line - 1)];
    bool understood = true;
    switch (line.meaning) {
      case Meaning::kCommType: {
        const std::optional<CommType> comm = CommTypeOf(kind, value);
        understood = comm.has_value();
        drop.comm = comm.value_or(CommType::kLocal);
        break;
      }
      case Meaning::kSocket:
        drop.socket = Number(value, 1 << 20);
        // Only a telnet caller must have a socket number. For a local or serial one the line may
        // hold anything, and `drop.socket` stays empty if that is no number.
        understood = drop.socket.has_value() || drop.comm != CommType::kTelnet;
        break;
      case Meaning::kName:
        drop.name = Printable(value);
        break;
      case Meaning::kFirstName:
        firstName = Printable(value);
        break;
      case Meaning::kLastName:
        lastName = Printable(value);
        break;
      case Meaning::kAlias:
        drop.alias = Printable(value);
        break;
      case Meaning::kLevel: {
        const std::optional<int> level = Number(value, kHighestLevel);
        understood = level.has_value();
        drop.level = level.value_or(0);
        break;
      }
      case Meaning::kMinutesLeft:
        drop.minutesLeft = Number(value, kMostMinutes);
        // An empty line passes as no time given; any other text that is no number in range is
        // refused.
        understood = drop.minutesLeft.has_value() || Trimmed(value).empty();
        break;
      case Meaning::kGraphics: {
        const std::optional<bool> ansi = AnsiOf(kind, value);
        understood = ansi.has_value() || Trimmed(value).empty();
        // An empty graphics line counts as ANSI, while a value not understood leaves by the
        // Failure below.
        drop.ansi = ansi.value_or(true);
        break;
      }
    }
    if (!understood) return Failure{"the drop file's " + LineName(line) + " is not understood"};
  }
  // Cleaned once more after joining: the two parts together may exceed the length again, and an
  // empty first name would leave a blank in front.
  if (kind == DropFileKind::kDorinfo) drop.name = Printable(firstName + (lastName.empty() ? "" : " " + lastName));
  // A name line that is there but blank, or holds nothing printable, gets past the table and is
  // caught here.
  if (drop.name.empty()) return Failure{"the drop file gives no caller's name"};
  if (drop.alias.empty()) drop.alias = drop.name;
  return drop;
}

Result<DropFile> ReadDropFile(const std::string& path) {
  const std::optional<DropFileKind> kind = DropFileKindOf(NameOf(path));
  if (!kind) return Failure{path + " is no drop file VYK knows: DOOR32.SYS, DOOR.SYS or DORINFO1.DEF"};
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO. The fstat after
  // it looks at the opened file itself, so what is checked is what is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure{"cannot read " + path + ": " + std::strerror(errno)};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return Failure{path + " is no regular file"};
  }
  // Room for one byte over the limit: if that byte gets filled the file is too large, whatever
  // size its status gave.
  std::string text(kLargestDropFile + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    // A read may bring less than asked for, so the loop goes on until the end of the file or a
    // full buffer.
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before the close, which may set errno itself.
      const int error = errno;
      ::close(fd);
      return Failure{"cannot read " + path + ": " + std::strerror(error)};
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > kLargestDropFile) return Failure{path + " is too large for a drop file"};
  text.resize(got);
  Result<DropFile> parsed = ParseDropFile(*kind, text);
  if (!parsed) return Failure{path + ": " + parsed.message()};
  return parsed;
}

}  // namespace vyk

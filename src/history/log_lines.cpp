#include "history/log_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vyk {

namespace {

// No line VYK writes comes near this; a longer one is passed over unread.
constexpr std::size_t kLongestLine = 1 << 20;
constexpr std::size_t kBlock = 1 << 20;

// Reads one file's lines through a buffer of a block and the longest line.
class LogFileLines {
 public:
  LogFileLines(int fd, const std::string& path, std::span<const std::string> anyOf)
      : fd_(fd), path_(path), anyOf_(anyOf), buffer_(kLongestLine + kBlock, '\0') {}

  // False when a read failed.
  bool Read(const std::function<void(const LogLine& line)>& take) {
    std::size_t number = 0;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) break;
      end_ += static_cast<std::size_t>(got);
      GiveWholeLines(number, take);
    }
    if (begin_ < end_ || passingOver_) Give(++number, std::string_view(buffer_.data() + begin_, end_ - begin_), take);
    return true;
  }

 private:
  void GiveWholeLines(std::size_t& number, const std::function<void(const LogLine& line)>& take) {
    const char* data = buffer_.data();
    FirstPlacesFound places(anyOf_, data, end_);
    while (begin_ < end_) {
      if (!anyOf_.empty()) PassOverLinesBefore(places.From(begin_), number);
      const void* found = std::memchr(data + begin_, '\n', end_ - begin_);
      if (!found) break;
      const std::size_t lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - data);
      Give(++number, std::string_view(data + begin_, lineEnd - begin_), take);
      begin_ = lineEnd + 1;
    }
    // A line longer than any VYK writes is dropped as it comes, to its end.
    if (end_ - begin_ > kLongestLine) {
      passingOver_ = true;
      begin_ = end_;
    }
    // What is left of a line goes to the front, for the rest to follow it.
    std::memmove(buffer_.data(), data + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }

  // Where in the buffer, at `from` or after, the first of the texts or a
  // backslash begins; each search goes on from where it found the last.
  class FirstPlacesFound {
   public:
    FirstPlacesFound(std::span<const std::string> texts, const char* data, std::size_t end)
        : texts_(texts), data_(data), end_(end), found_(texts.size() + 1, 0), searched_(texts.size() + 1, false) {}

    std::size_t From(std::size_t from) {
      std::size_t first = end_;
      for (std::size_t k = 0; k < found_.size(); ++k) {
        if (!searched_[k] || (found_[k] < from && found_[k] != end_)) {
          found_[k] = Search(k, from);
          searched_[k] = true;
        }
        first = std::min(first, found_[k]);
      }
      return first;
    }

   private:
    std::size_t Search(std::size_t k, std::size_t from) const {
      if (k == texts_.size()) {
        const void* at = std::memchr(data_ + from, '\\', end_ - from);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - data_) : end_;
      }
      const std::string& text = texts_[k];
      const std::size_t rare = RarestByte(text);
      if (rare == text.size()) {
        const void* at = ::memmem(data_ + from, end_ - from, text.data(), text.size());
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - data_) : end_;
      }
      // Each place of its rarest byte, the text checked around it.
      for (std::size_t at = from + rare; at < end_;) {
        const void* found = std::memchr(data_ + at, text[rare], end_ - at);
        if (!found) break;
        const std::size_t place = static_cast<std::size_t>(static_cast<const char*>(found) - data_);
        const std::size_t start = place - rare;
        if (start + text.size() <= end_ && std::memcmp(data_ + start, text.data(), text.size()) == 0) return start;
        at = place + 1;
      }
      return end_;
    }

    // The place in `text` of a byte seldom in a line VYK writes (a capital
    // letter outside its fixed members), or its size where none is: a
    // search then of the whole text.
    static std::size_t RarestByte(const std::string& text) {
      constexpr std::string_view kCommonCapitals = "TZPLAYERD";
      for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] >= 'A' && text[k] <= 'Z' && kCommonCapitals.find(text[k]) == std::string_view::npos) return k;
      }
      return text.size();
    }

    std::span<const std::string> texts_;
    const char* data_;
    std::size_t end_;
    std::vector<std::size_t> found_;
    std::vector<bool> searched_;
  };

  // Passes over, counting them, the whole lines that end before `place`.
  void PassOverLinesBefore(std::size_t place, std::size_t& number) {
    const char* data = buffer_.data();
    const void* found = ::memrchr(data + begin_, '\n', place - begin_);
    if (!found) return;
    const std::size_t lastEnd = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    number += static_cast<std::size_t>(std::count(data + begin_, data + lastEnd + 1, '\n'));
    begin_ = lastEnd + 1;
    passingOver_ = false;
  }

  void Give(std::size_t number, std::string_view text, const std::function<void(const LogLine& line)>& take) {
    const bool tooLong = passingOver_ || text.size() > kLongestLine;
    passingOver_ = false;
    take(LogLine{path_, number, tooLong ? std::string_view() : text, tooLong});
  }

  int fd_;
  const std::string& path_;
  std::span<const std::string> anyOf_;
  std::string buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool passingOver_ = false;
};

// The index of the quote that ends a JSON text whose first byte is at `at`,
// or nothing.
std::optional<std::size_t> TextEnd(std::string_view line, std::size_t at) {
  const char* data = line.data();
  for (;;) {
    const void* found = std::memchr(data + at, '"', line.size() - at);
    if (!found) return std::nullopt;
    const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    // A quote behind an odd run of backslashes is a text's own.
    std::size_t slashes = 0;
    while (quote - slashes > at && data[quote - slashes - 1] == '\\') ++slashes;
    if (slashes % 2 == 0) return quote;
    at = quote + 1;
  }
}

bool HasEscape(std::string_view text) { return std::memchr(text.data(), '\\', text.size()) != nullptr; }

bool IsPlainValueByte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-' || c == '+' || c == '.' || c == 'E';
}

// true, false, null or a whole number, with or without its sign.
bool IsPlainToken(std::string_view token) {
  if (token == "true" || token == "false" || token == "null") return true;
  if (token.starts_with('-')) token.remove_prefix(1);
  return WholeNumberOf(token).has_value();
}

// A member a line is read by: where it is kept, its place in a line as VYK
// writes it (time, user, by, the save's id, a restore's copy, the copy made
// before, file, the record's number or part, the name, field, old, new),
// and what it must be.
struct KnownMember {
  std::string_view LogLineKeys::*into;
  int place;
  bool numbered;  // a record's number: a whole number
  bool isValue;   // "old" or "new": a text or a plain value
  bool picks;     // lines are picked by it: never empty, no escape
};

constexpr int kWrittenMembers = 12;
constexpr KnownMember kTime{&LogLineKeys::time, 0, false, false, true};
constexpr KnownMember kUser{&LogLineKeys::user, 1, false, false, false};
constexpr KnownMember kBy{&LogLineKeys::by, 2, false, false, false};
constexpr KnownMember kSave{&LogLineKeys::save, 3, false, false, false};
constexpr KnownMember kFrom{&LogLineKeys::from, 4, false, false, false};
constexpr KnownMember kCopy{&LogLineKeys::copy, 5, false, false, false};
constexpr KnownMember kFile{&LogLineKeys::file, 6, false, false, false};
constexpr KnownMember kAccount{&LogLineKeys::account, 7, true, false, true};
constexpr KnownMember kRecord{&LogLineKeys::record, 7, true, false, true};
constexpr KnownMember kPart{&LogLineKeys::part, 7, false, false, true};
constexpr KnownMember kName{&LogLineKeys::name, 8, false, false, false};
constexpr KnownMember kField{&LogLineKeys::field, 9, false, false, true};
constexpr KnownMember kOld{&LogLineKeys::old, 10, false, true, false};
constexpr KnownMember kNew{&LogLineKeys::now, 11, false, true, false};

// The member of that name, or nullptr for one no line is read by.
const KnownMember* MemberNamed(std::string_view name) {
  switch (name.size()) {
    case 2: return name == "by" ? &kBy : nullptr;
    case 3: return name == "old" ? &kOld : name == "new" ? &kNew : nullptr;
    case 4:
      if (name == "time") return &kTime;
      if (name == "user") return &kUser;
      if (name == "file") return &kFile;
      if (name == "part") return &kPart;
      if (name == "save") return &kSave;
      if (name == "from") return &kFrom;
      if (name == "copy") return &kCopy;
      return name == "name" ? &kName : nullptr;
    case 5: return name == "field" ? &kField : nullptr;
    case 6: return name == "record" ? &kRecord : nullptr;
    case 7: return name == "account" ? &kAccount : nullptr;
    default: return nullptr;
  }
}

// The members a line VYK writes always has: all but the save's id, the two
// copies and the name.
constexpr bool AlwaysWritten(int place) { return place != 3 && place != 4 && place != 5 && place != 8; }

}  // namespace

LogReading ReadLogLines(std::span<const std::string> paths, const std::function<void(const LogLine& line)>& take,
                        std::span<const std::string> anyOf) {
  LogReading reading;
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    reading.anyFile = true;
    LogFileLines lines(fd, path, anyOf);
    if (!lines.Read(take)) reading.unreadable.push_back(path);
    ::close(fd);
  }
  return reading;
}

std::optional<std::uint64_t> WholeNumberOf(std::string_view text) {
  if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

std::optional<LogLineKeys> KeysOfLogLine(std::string_view line) {
  LogLineKeys keys;
  keys.plain = true;
  bool inOrder = true;
  int place = -1;
  if (line.size() < 2 || line[0] != '{') return std::nullopt;
  std::size_t at = 1;
  for (;;) {
    // "name": with no escape in it.
    if (at >= line.size() || line[at] != '"') return std::nullopt;
    std::size_t nameEnd = at + 1;
    while (nameEnd < line.size() && line[nameEnd] != '"' && line[nameEnd] != '\\') ++nameEnd;
    if (nameEnd + 1 >= line.size() || line[nameEnd] != '"' || line[nameEnd + 1] != ':') return std::nullopt;
    const std::string_view name = line.substr(at + 1, nameEnd - at - 1);
    at = nameEnd + 2;
    if (at >= line.size()) return std::nullopt;
    // A text, or a number, true, false or null.
    std::string_view value;
    const bool text = line[at] == '"';
    if (text) {
      const std::optional<std::size_t> valueEnd = TextEnd(line, at + 1);
      if (!valueEnd) return std::nullopt;
      value = line.substr(at + 1, *valueEnd - at - 1);
      at = *valueEnd + 1;
    } else {
      const std::size_t start = at;
      while (at < line.size() && IsPlainValueByte(line[at])) ++at;
      if (at == start) return std::nullopt;
      value = line.substr(start, at - start);
      if (!IsPlainToken(value)) keys.plain = false;
    }
    if (const KnownMember* member = MemberNamed(name)) {
      // Each at most once; a number for a record's, a text for the rest
      // but the values; those that pick lines without escapes.
      std::string_view& slot = keys.*(member->into);
      if (slot.data() != nullptr || (!member->isValue && text == member->numbered) ||
          (member->picks && (value.empty() || (text && HasEscape(value))))) {
        return std::nullopt;
      }
      slot = value;
      const int written = member->place;
      // Each member after the one before, none of those always written
      // left out between them; the id, the copies and the name are left out
      // where there are none (never written empty); -0 is written 0.
      bool skipsOnlyOptional = written > place;
      for (int between = place + 1; between < written && skipsOnlyOptional; ++between) {
        skipsOnlyOptional = !AlwaysWritten(between);
      }
      inOrder = inOrder && skipsOnlyOptional && (AlwaysWritten(written) || !value.empty()) && value != "-0";
      place = written;
      if (member == &kOld) keys.oldIsText = text;
      if (member == &kNew) keys.nowIsText = text;
    } else {
      inOrder = false;
    }
    if (at >= line.size()) return std::nullopt;
    if (line[at] == '}') {
      if (at + 1 != line.size()) return std::nullopt;
      keys.inWrittenOrder = keys.plain && inOrder && place == kWrittenMembers - 1;
      return keys;
    }
    if (line[at] != ',') return std::nullopt;
    ++at;
  }
}

bool HasOnlyPlainBytes(std::string_view line) {
  unsigned bad = 0;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    bad |= static_cast<unsigned>(static_cast<unsigned char>(byte - 0x20) >= 0x5f) | static_cast<unsigned>(byte == '\\');
  }
  return bad == 0;
}

}  // namespace vyk

#include "history/change_log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "history/log_lines.h"
#include "platform/descriptor_writes.h"

namespace vyk {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

std::string Dumped(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The log is opened for appending, never through a link another user may
// have planted, and readable by its owner only: it holds the players' names.
int OpenLog(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The lines of one save, appended to the log as they are made, a block at
// a time; the log is opened (and moved aside when full) at the first block.
class LogAppender {
 public:
  explicit LogAppender(const std::string& path) : path_(path) {}
  ~LogAppender() {
    if (fd_ >= 0) ::close(fd_);
  }
  LogAppender(const LogAppender&) = delete;
  LogAppender& operator=(const LogAppender&) = delete;

  void Add(const std::string& line) {
    pending_ += line;
    if (pending_.size() >= kBlock) WritePending();
  }
  // The reason the log did not take all the lines, or empty.
  std::string Finish() {
    WritePending();
    if (fd_ >= 0 && reason_.empty() && ::fsync(fd_) != 0) reason_ = ErrnoText();
    if (fd_ >= 0 && ::close(fd_) != 0 && reason_.empty()) reason_ = ErrnoText();
    fd_ = -1;
    return reason_;
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;

  void WritePending() {
    if (pending_.empty() || !reason_.empty()) return;
    if (fd_ < 0 && !Open()) return;
    if (!WriteAllTo(fd_, pending_.data(), pending_.size())) reason_ = ErrnoText();
    pending_.clear();
  }
  bool Open() {
    fd_ = OpenLog(path_);
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && info.st_size > ChangeLog::kLogRotationBytes) {
      ::close(fd_);
      fd_ = -1;
      if (::rename(path_.c_str(), (path_ + ".1").c_str()) != 0) {
        reason_ = "could not move it to " + path_ + ".1: " + ErrnoText();
        return false;
      }
      fd_ = OpenLog(path_);
    }
    if (fd_ < 0) reason_ = ErrnoText();
    return fd_ >= 0;
  }

  const std::string& path_;
  int fd_ = -1;
  std::string pending_;
  std::string reason_;
};

const Json* MemberOf(const Json& line, std::string_view name) {
  const auto found = line.find(std::string(name));
  return found == line.end() ? nullptr : &*found;
}

Result<std::string> TextMember(const Json& line, std::string_view name) {
  const Json* member = MemberOf(line, name);
  if (!member) return Failure{"\"" + std::string(name) + "\" is missing"};
  if (!member->is_string()) return Failure{"\"" + std::string(name) + "\" is no text"};
  return member->get<std::string>();
}

bool Holds(std::string_view member) { return member.data() != nullptr; }

// A value of "old" or "new" as the whole parse has it, or nothing for one
// of another kind than a text, a whole number, true or false.
std::optional<Json> PlainValue(std::string_view value, bool text) {
  if (text) return Json(std::string(value));
  if (value == "true" || value == "false") return Json(value == "true");
  if (value.starts_with('-')) {
    const std::optional<std::uint64_t> magnitude = WholeNumberOf(value.substr(1));
    if (!magnitude || *magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return Json(-static_cast<std::int64_t>(*magnitude));
  }
  const std::optional<std::uint64_t> number = WholeNumberOf(value);
  if (!number) return std::nullopt;
  return Json(*number);
}

// The entry of a plain line that holds everything a line must, read from
// its keys without building its JSON; nothing for a line that lacks
// something, which the whole parse then names.
std::optional<LogEntry> EntryOfPlainLine(const LogLineKeys& keys) {
  for (const std::string_view member : {keys.time, keys.user, keys.by, keys.file, keys.field, keys.old, keys.now}) {
    if (!Holds(member)) return std::nullopt;
  }
  if (!TimeOfRfc3339(keys.time)) return std::nullopt;
  LogEntry entry{std::string(keys.time), std::string(keys.user), std::string(keys.by), std::string(keys.file), {}};
  FieldChange& change = entry.change;
  if (Holds(keys.account) || Holds(keys.record)) {
    const std::optional<std::uint64_t> number = WholeNumberOf(Holds(keys.account) ? keys.account : keys.record);
    if (!number) return std::nullopt;
    change.record = Holds(keys.account) ? "account" : "monster";
    change.number = *number;
  } else if (Holds(keys.part)) {
    change.record = std::string(keys.part);
  } else {
    return std::nullopt;
  }
  if (Holds(keys.name)) change.name = std::string(keys.name);
  change.field = std::string(keys.field);
  std::optional<Json> before = PlainValue(keys.old, keys.oldIsText);
  std::optional<Json> after = PlainValue(keys.now, keys.nowIsText);
  if (!before || !after) return std::nullopt;
  change.before = std::move(*before);
  change.after = std::move(*after);
  return entry;
}

std::optional<ChangeLog>& ProcessLog() {
  static std::optional<ChangeLog> log;
  return log;
}

}  // namespace

ChangeLog::ChangeLog(std::string path, Reporter report, Clock clock)
    : path_(std::move(path)), report_(std::move(report)), clock_(std::move(clock)) {}

void ChangeLog::Append(const SaveRecord& record) const {
  if (!record.changes) return;
  std::string reason;
  try {
    const std::string start = LogLineStart(record.by, Rfc3339Time(clock_()), EffectiveUserName());
    LogAppender log(path_);
    record.changes([&](const LoggedChange& logged) { log.Add(LogLineText(start, logged) + "\n"); });
    reason = log.Finish();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory";
  }
  if (!reason.empty() && report_) report_("The save is whole, but " + path_ + " did not get its lines: " + reason);
}

std::function<void(const SaveRecord::Take&)> ChangesIn(std::span<const LoggedChange> changes) {
  return [changes](const SaveRecord::Take& take) {
    for (const LoggedChange& change : changes) take(change);
  };
}

std::string LogLineStart(std::string_view by, std::string_view time, std::string_view user) {
  return "{\"time\":" + Dumped(time) + ",\"user\":" + Dumped(user) + ",\"by\":" + Dumped(by) + ",";
}

std::string LogLineText(std::string_view start, const LoggedChange& logged) {
  std::string line(start);
  line += "\"file\":" + Dumped(logged.file);
  // The change's own members follow the file's, inside the same object.
  const std::string change = Dumped(ChangeLineJson(logged.change));
  line += change.size() > 2 ? "," + change.substr(1) : "}";
  return line;
}

Result<LogEntry> ParseLogLine(std::string_view text) {
  if (const std::optional<LogLineKeys> keys = KeysOfLogLine(text); keys && keys->plain && HasOnlyPlainBytes(text)) {
    if (std::optional<LogEntry> entry = EntryOfPlainLine(*keys)) return std::move(*entry);
  }
  const Json line = Json::parse(text.begin(), text.end(), nullptr, false);
  if (line.is_discarded()) return Failure{"not valid JSON"};
  if (!line.is_object()) return Failure{"no JSON object"};
  LogEntry entry;
  for (const auto& [name, into] : {std::pair{"time", &entry.time}, std::pair{"user", &entry.user},
                                   std::pair{"by", &entry.by}, std::pair{"file", &entry.file},
                                   std::pair{"field", &entry.change.field}}) {
    Result<std::string> value = TextMember(line, name);
    if (!value) return value.failure();
    *into = std::move(*value);
  }
  if (!TimeOfRfc3339(entry.time)) return Failure{"\"time\" is no RFC 3339 time"};
  const Json* account = MemberOf(line, "account");
  const Json* record = MemberOf(line, "record");
  const Json* number = account ? account : record;
  if (number) {
    if (!number->is_number_unsigned()) return Failure{"the record's number is no whole number"};
    entry.change.record = account ? "account" : "monster";
    entry.change.number = number->get<std::uint64_t>();
  } else {
    Result<std::string> part = TextMember(line, "part");
    if (!part) return Failure{"it names no account, record or part"};
    entry.change.record = std::move(*part);
  }
  if (const Json* name = MemberOf(line, "name")) {
    if (!name->is_string()) return Failure{"\"name\" is no text"};
    entry.change.name = name->get<std::string>();
  }
  const Json* before = MemberOf(line, "old");
  const Json* after = MemberOf(line, "new");
  if (!before || !after) return Failure{"\"old\" or \"new\" is missing"};
  for (const Json* value : {before, after}) {
    if (!value->is_string() && !value->is_number_integer() && !value->is_boolean()) {
      return Failure{"\"old\" and \"new\" must be texts, whole numbers or true and false"};
    }
  }
  entry.change.before = *before;
  entry.change.after = *after;
  return entry;
}

std::string Rfc3339Time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 40> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string shown = text.data();
  // strftime's +0100 as RFC 3339 has it: +01:00.
  if (shown.size() >= 5) shown.insert(shown.size() - 2, ":");
  return shown;
}

std::optional<std::time_t> TimeOfRfc3339(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM; read for every line of a
  // log that --since picks from, so by hand.
  if (text.size() != 20 && text.size() != 25) return std::nullopt;
  const auto digit = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(text[at]) - '0'); };
  const auto number = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + static_cast<int>(digit(i));
    return value;
  };
  for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
    if (digit(at) > 9) return std::nullopt;
  }
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2), minute = number(14, 2),
            second = number(17, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::time_t offset = 0;
  if (text.size() == 20) {
    if (text[19] != 'Z' && text[19] != 'z') return std::nullopt;
  } else {
    if ((text[19] != '+' && text[19] != '-') || text[22] != ':') return std::nullopt;
    for (const std::size_t at : {20, 21, 23, 24}) {
      if (digit(at) > 9) return std::nullopt;
    }
    const int hours = number(20, 2), minutes = number(23, 2);
    if (hours > 23 || minutes > 59) return std::nullopt;
    offset = (text[19] == '-' ? -1 : 1) * (std::time_t{hours} * 3600 + std::time_t{minutes} * 60);
  }
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  // In time_t throughout: a long holds no time past 2038 on 32-bit targets.
  const std::time_t days = std::chrono::sys_days{date}.time_since_epoch().count();
  return days * 86400 + std::time_t{hour} * 3600 + std::time_t{minute} * 60 + second - offset;
}

std::string EffectiveUserName() {
  const uid_t uid = ::geteuid();
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

void KeepChangeLog(const std::string& path, ChangeLog::Reporter report) {
  ProcessLog().emplace(path, std::move(report), [] { return std::time(nullptr); });
}

void KeepNoChangeLog() { ProcessLog().reset(); }

void LogSave(const SaveRecord& record) {
  if (const std::optional<ChangeLog>& log = ProcessLog()) log->Append(record);
}

}  // namespace vyk

/*
 * Writes the changes of a save or a rebuild to a log as lines of JSON, and reads such lines back
 * into entries. LogSave and LogRebuild look up the process-wide setting, do nothing when it is
 * unset, and otherwise build a ChangeLog for the game file; its lines go through a LogAppender,
 * which gathers them into blocks, moves a full log aside and syncs at the end. A failed write is
 * reported, not returned, since the save already stands. ParseLogLine tries a quick reading by
 * keys first and falls back to a full JSON parse, which is where a bad line gets its reason.
 */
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
#include <random>
#include <set>

#include "history/first_write_backup.h"
#include "history/game_trail.h"
#include "history/log_lines.h"
#include "platform/files/descriptor_writes.h"

namespace vyk {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

std::string Dumped(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The log is opened for appending, never through a link another user may
// have planted, and readable by its owner only: it holds the players' names.
int OpenLog(const std::string& path) {
  // O_APPEND puts each write at the current end, even when another process has appended since. The
  // mode counts only when this call creates the file; an existing log keeps its permissions.
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The lines of one save, appended to the log as they are made, a block at
// a time; the log is opened (and moved aside when full) at the first block.
class LogAppender {
 public:
  explicit LogAppender(const std::string& path) : path_(path) {}
  // Closes the file when an exception skips Finish; lines still pending are dropped then, and no
  // reason is given.
  ~LogAppender() {
    if (fd_ >= 0) ::close(fd_);
  }
  LogAppender(const LogAppender&) = delete;
  LogAppender& operator=(const LogAppender&) = delete;

  void Add(const std::string& line) {
    pending_ += line;
    // Callers add whole lines, so a block also ends at a line's end, which is what lets the log be
    // moved aside between two blocks.
    if (pending_.size() >= kBlock) WritePending();
  }
  // The reason the log did not take all the lines, or empty.
  std::string Finish() {
    // The order matters: the last lines are written, then synced, then the file is closed, and the
    // first failure is the one kept. With no lines added the log is never opened, so no empty file
    // appears.
    WritePending();
    if (fd_ >= 0 && reason_.empty() && ::fsync(fd_) != 0) reason_ = ErrnoText();
    if (fd_ >= 0 && ::close(fd_) != 0 && reason_.empty()) reason_ = ErrnoText();
    // Keeps the destructor from closing the same descriptor again.
    fd_ = -1;
    return reason_;
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;

  void WritePending() {
    // After a first failure nothing more is written, so the log gets no later lines behind a gap.
    if (pending_.empty() || !reason_.empty()) return;
    if (fd_ < 0 && !Open()) return;
    // Moved aside between whole lines, also within one save.
    if (size_ > ChangeLog::kLogRotationBytes && !Rotate()) return;
    // The limit is checked before a block and not after it, so a log can end up larger than
    // kLogRotationBytes by the block that crossed it; the next block then goes to a new file.
    if (!WriteAllTo(fd_, pending_.data(), pending_.size())) reason_ = ErrnoText();
    size_ += static_cast<long long>(pending_.size());
    pending_.clear();
  }
  bool Open() {
    fd_ = OpenLog(path_);
    struct stat info {};
    if (fd_ < 0) {
      reason_ = ErrnoText();
      return false;
    }
    // If fstat fails, the size stays at 0 and only what this appender writes counts towards the
    // limit.
    if (::fstat(fd_, &info) == 0) size_ = info.st_size;
    return true;
  }
  // NAME.4 to NAME.5 (the oldest goes), ..., NAME to NAME.1, and a new NAME.
  bool Rotate() {
    ::close(fd_);
    // Marks the file closed before the renames, so that a failed one leaves nothing for Finish or
    // the destructor to close.
    fd_ = -1;
    const std::vector<std::string> generations = LogGenerations(path_);
    for (std::size_t i = 1; i < generations.size(); ++i) {
      // Each rename replaces its target, so the list must run from the oldest name to the log
      // itself; the other way round, one file would overwrite the next. A missing generation is
      // normal for a young log and is passed over.
      if (::rename(generations[i].c_str(), generations[i - 1].c_str()) != 0 && errno != ENOENT) {
        reason_ = "could not move it to " + generations[i - 1] + ": " + ErrnoText();
        return false;
      }
    }
    size_ = 0;
    return Open();
  }

  // A reference, not a copy: the path must outlive the appender.
  const std::string& path_;
  int fd_ = -1;
  long long size_ = 0;
  std::string pending_;
  std::string reason_;
};

// The pointer leads into `line` and is good only as long as that value lives unchanged.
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

// Tells a member that is absent (no data pointer) from one that is there but empty, such as a text
// of length 0. Testing empty() instead would refuse lines with an empty old or new text.
bool Holds(std::string_view member) { return member.data() != nullptr; }

// A value of "old" or "new" as the whole parse has it, or nothing for one
// of another kind than a text, a whole number, true or false.
std::optional<Json> PlainValue(std::string_view value, bool text) {
  if (text) return Json(std::string(value));
  if (value == "true" || value == "false") return Json(value == "true");
  if (value.starts_with('-')) {
    const std::optional<std::uint64_t> magnitude = WholeNumberOf(value.substr(1));
    // The sign is taken off and the magnitude checked before negating, so the negation cannot
    // overflow. The lowest 64-bit value, whose magnitude is INT64_MAX + 1, is thereby left to the
    // whole parse.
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
  // Only checks the form; the entry keeps the time as it was written, offset included.
  if (!TimeOfRfc3339(keys.time)) return std::nullopt;
  LogEntry entry;
  entry.time = std::string(keys.time);
  entry.user = std::string(keys.user);
  entry.by = std::string(keys.by);
  // A rebuild's areas are not among the keys read here, so such a line must go to the whole parse
  // even if it has the other members.
  if (entry.IsRebuild()) return std::nullopt;
  for (const auto& [member, into] : {std::pair{keys.save, &entry.save}, std::pair{keys.from, &entry.from},
                                     std::pair{keys.copy, &entry.copy}}) {
    if (Holds(member)) *into = std::string(member);
  }
  entry.file = std::string(keys.file);
  FieldChange& change = entry.change;
  if (Holds(keys.account) || Holds(keys.record)) {
    // Where both members are present the account wins, as it does in the whole parse; the two
    // readings must agree.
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

// The program's log: where it is kept ("" beside each game), and who hears
// of a failure.
struct ProcessLogSetting {
  std::string path;
  ChangeLog::Reporter report;
};

// Holds the one setting of the process, created at first use. An empty optional means no log is
// kept, which differs from a setting with an empty path.
std::optional<ProcessLogSetting>& ProcessLog() {
  static std::optional<ProcessLogSetting> log;
  return log;
}

ChangeLog ProcessLogFor(const ProcessLogSetting& setting, const std::string& gameFile) {
  // With no fixed path the log is chosen anew for each game file, from its directory.
  return ChangeLog(setting.path.empty() ? TrailLogPath(DirectoryPrefixOf(gameFile)) : setting.path, setting.report,
                   [] { return std::time(nullptr); });
}

}  // namespace

ChangeLog::ChangeLog(std::string path, Reporter report, Clock clock)
    : path_(std::move(path)), report_(std::move(report)), clock_(std::move(clock)) {}

void ChangeLog::Append(const SaveRecord& record, const CopyMade& copyMade) const {
  // A record without a source of changes leaves the log untouched.
  if (!record.changes) return;
  std::string reason;
  try {
    const std::string id = NewSaveId();
    const std::string time = Rfc3339Time(clock_());
    const std::string user = LogUserName();
    // Made once, so that every line of the save carries the same time, user and id even if the
    // clock moves on while the changes are given.
    const std::string start = LogLineStart({.by = record.by, .time = time, .user = user, .save = id, .from = record.from});
    LogAppender log(path_);
    std::set<std::string> filesSeen;
    std::string line;
    record.changes([&](const LoggedChange& logged) {
      // Asks for the copy only at a file's first change: for changes in files A, A, B the first
      // and third lines can name one, the second cannot.
      const std::string copy = copyMade && filesSeen.insert(logged.file).second ? copyMade(logged.file) : std::string();
      // Clearing keeps the string's room, so later lines seldom allocate.
      line.clear();
      AppendLogLine(line, start, logged, copy);
      line += '\n';
      log.Add(line);
    });
    reason = log.Finish();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory";
  }
  if (!reason.empty() && report_) report_("The save is whole, but " + path_ + " did not get its lines: " + reason);
}

void ChangeLog::AppendRebuild(const std::string& file, const std::string& copy,
                              const std::vector<std::string>& areas) const {
  std::string reason;
  try {
    const std::string time = Rfc3339Time(clock_());
    const std::string user = LogUserName();
    const std::string id = NewSaveId();
    std::string line = LogLineStart({.by = "rebuild", .time = time, .user = user, .save = id});
    // The copy goes before the file, as in a save's lines; without one the member is left out, not
    // written empty.
    if (!copy.empty()) line += "\"copy\":" + Dumped(copy) + ",";
    line += "\"file\":" + Dumped(file) + ",\"areas\":" + Dumped(Json(areas)) + "}\n";
    LogAppender log(path_);
    log.Add(line);
    reason = log.Finish();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory";
  }
  if (!reason.empty() && report_) report_("The rebuild is whole, but " + path_ + " did not get its line: " + reason);
}

std::function<void(const SaveRecord::Take&)> ChangesIn(std::span<const LoggedChange> changes) {
  // The lambda holds a copy of the span, not of the changes it points to.
  return [changes](const SaveRecord::Take& take) {
    for (const LoggedChange& change : changes) take(change);
  };
}

// Leaves the object open and ends in a comma, so a further member must follow and the caller must
// add the closing brace. Empty `save` and `from` are left out, which reads back as empty again.
std::string LogLineStart(const LogLineHead& head) {
  std::string start = "{\"time\":" + Dumped(head.time) + ",\"user\":" + Dumped(head.user) + ",\"by\":" + Dumped(head.by) + ",";
  if (!head.save.empty()) start += "\"save\":" + Dumped(head.save) + ",";
  if (!head.from.empty()) start += "\"from\":" + Dumped(head.from) + ",";
  return start;
}

void AppendLogLine(std::string& out, std::string_view start, const LoggedChange& logged, std::string_view copy) {
  out += start;
  if (!copy.empty()) {
    out += "\"copy\":";
    AppendJsonText(out, copy);
    out += ',';
  }
  out += "\"file\":";
  AppendJsonText(out, logged.file);
  // The change's own members follow the file's, inside the same object.
  out += ',';
  AppendChangeMembers(out, logged.change);
  out += '}';
}

std::string LogLineText(std::string_view start, const LoggedChange& logged, std::string_view copy) {
  std::string line;
  AppendLogLine(line, start, logged, copy);
  return line;
}

std::string LogLineText(const LogEntry& entry) {
  const std::string start =
      LogLineStart({.by = entry.by, .time = entry.time, .user = entry.user, .save = entry.save, .from = entry.from});
  // A rebuild has areas in place of a changed field, so its line cannot go through the writer for
  // changes.
  if (entry.IsRebuild()) {
    return start + (entry.copy.empty() ? "" : "\"copy\":" + Dumped(entry.copy) + ",") + "\"file\":" + Dumped(entry.file) +
           ",\"areas\":" + Dumped(Json(entry.areas)) + "}";
  }
  const LoggedChange logged{entry.file, entry.change};
  return LogLineText(std::string_view(start), logged, std::string_view(entry.copy));
}

Result<LogEntry> ParseLogLine(std::string_view text) {
  // The quick reading gives no failure of its own: whatever it cannot take in full is parsed again
  // below, which either accepts the line or says what is wrong.
  if (const std::optional<LogLineKeys> keys = KeysOfLogLine(text); keys && keys->plain && HasOnlyPlainBytes(text)) {
    if (std::optional<LogEntry> entry = EntryOfPlainLine(*keys)) return std::move(*entry);
  }
  // With exceptions turned off, a malformed text comes back as a discarded value, tested next.
  const Json line = Json::parse(text.begin(), text.end(), nullptr, false);
  if (line.is_discarded()) return Failure{"not valid JSON"};
  if (!line.is_object()) return Failure{"no JSON object"};
  LogEntry entry;
  for (const auto& [name, into] : {std::pair{"time", &entry.time}, std::pair{"user", &entry.user},
                                   std::pair{"by", &entry.by}, std::pair{"file", &entry.file},
                                   }) {
    Result<std::string> value = TextMember(line, name);
    if (!value) return value.failure();
    *into = std::move(*value);
  }
  if (!TimeOfRfc3339(entry.time)) return Failure{"\"time\" is no RFC 3339 time"};
  for (const auto& [name, into] : {std::pair{"save", &entry.save}, std::pair{"from", &entry.from},
                                   std::pair{"copy", &entry.copy}}) {
    // These may be absent and then stay empty, but one that is present must still be a text.
    if (!MemberOf(line, name)) continue;
    Result<std::string> value = TextMember(line, name);
    if (!value) return value.failure();
    *into = std::move(*value);
  }
  // Has to return before the field is asked for, since a rebuild's line carries none.
  if (entry.IsRebuild()) {
    const Json* areas = MemberOf(line, "areas");
    if (!areas || !areas->is_array()) return Failure{"a rebuild's \"areas\" is missing"};
    for (const Json& area : *areas) {
      if (!area.is_string()) return Failure{"an area is no text"};
      entry.areas.push_back(area.get<std::string>());
    }
    return entry;
  }
  Result<std::string> field = TextMember(line, "field");
  if (!field) return field.failure();
  entry.change.field = std::move(*field);
  const Json* account = MemberOf(line, "account");
  const Json* record = MemberOf(line, "record");
  const Json* number = account ? account : record;
  if (number) {
    // The parser stores a whole number without a sign as unsigned, so -1, 2.5 and a quoted 3 are
    // all refused here.
    if (!number->is_number_unsigned()) return Failure{"the record's number is no whole number"};
    entry.change.record = account ? "account" : "monster";
    entry.change.number = number->get<std::uint64_t>();
  } else {
    Result<std::string> part = TextMember(line, "part");
    // Replaces TextMember's own reason, since any of three members would have done.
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
    // is_number_integer covers signed and unsigned numbers alike; null, fractions, arrays and
    // objects are refused.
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
  // Unsigned on purpose: a character below '0' wraps round to a huge value, so the single test for
  // more than 9 catches both sides. For '/' the difference is -1, which becomes the largest
  // unsigned value.
  const auto digit = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(text[at]) - '0'); };
  const auto number = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + static_cast<int>(digit(i));
    return value;
  };
  // Must come before any call of number, which adds up whatever it finds without checking it.
  for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
    if (digit(at) > 9) return std::nullopt;
  }
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2), minute = number(14, 2),
            second = number(17, 2);
  // Second 60 is let through for leap seconds and counts as the first second of the next minute.
  // Day 31 passes here for every month; the calendar check further down refuses a 30 February.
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
    // The offset is how far local time runs ahead of UTC, so it is subtracted at the end:
    // 13:05:00+01:00 is 47100 seconds into the day, less 3600 gives 43500, or 12:05:00 UTC. A
    // minus sign makes it negative and so moves the time later.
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
  // A lookup that succeeds without finding an entry leaves `found` null, so both are tested. An
  // entry too large for the buffer counts as a failure and gives the number.
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

std::string NewSaveId() {
  // Seeded once per process; the process id and the time are mixed in so that the seed does not
  // rest on random_device alone.
  static std::mt19937_64 ids{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^
                             static_cast<std::uint64_t>(std::time(nullptr))};
  // Sixteen digits and the closing zero byte; the format pads small numbers with zeros, so the
  // length is fixed.
  std::array<char, 17> text{};
  std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(ids()));
  return text.data();
}

// The empty path is what makes ProcessLogFor look beside each game.
void KeepChangeLog(ChangeLog::Reporter report) { ProcessLog().emplace(ProcessLogSetting{"", std::move(report)}); }

namespace {

std::string& CallerName() {
  static std::string name;
  return name;
}

}  // namespace

void SetCallerName(std::string name) { CallerName() = std::move(name); }

std::string LogUserName() {
  if (CallerName().empty()) return EffectiveUserName();
  return CallerName() + " (" + EffectiveUserName() + ")";
}

void KeepChangeLog(const std::string& path, ChangeLog::Reporter report) {
  ProcessLog().emplace(ProcessLogSetting{path, std::move(report)});
}

void KeepNoChangeLog() { ProcessLog().reset(); }

void LogSave(const SaveRecord& record, const std::string& gameFile) {
  const std::optional<ProcessLogSetting>& setting = ProcessLog();
  if (!setting) return;
  // Changes name their file without a directory, while the copy is looked up by its path, so the
  // prefix is put back in front.
  const std::string directory = DirectoryPrefixOf(gameFile);
  ProcessLogFor(*setting, gameFile).Append(record, [&](const std::string& file) { return TakeCopyMade(directory + file); });
}

void LogRebuild(const std::string& file, const std::string& copy, const std::vector<std::string>& areas) {
  // The full path picks the log, but the line itself holds only the file's name, as a save's lines
  // do.
  if (const std::optional<ProcessLogSetting>& setting = ProcessLog()) ProcessLogFor(*setting, file).AppendRebuild(NameOfPath(file), copy, areas);
}

}  // namespace vyk

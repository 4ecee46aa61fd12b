#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/change_lines.h"
#include "platform/result.h"

namespace vyk {

// One changed field of a save, in the file it was written to.
struct LoggedChange {
  std::string file;  // "PLAYER.DAT"
  FieldChange change;
};

// What a save changed and who made it: the editor ("players", "monsters",
// "chat", ...), "import", "restore" or "revert". The changes are given one
// at a time, so that a save of every account never holds its log whole.
struct SaveRecord {
  using Take = std::function<void(const LoggedChange& change)>;
  std::string by;
  // Gives every changed field to `take`, in order.
  std::function<void(const Take& take)> changes;
  // The copy a restore took its values from, "" for any other save.
  std::string from = {};
};

// The changes of a list, as a SaveRecord gives them; the list must outlive it.
std::function<void(const SaveRecord::Take&)> ChangesIn(std::span<const LoggedChange> changes);

// A line of the log as read back.
struct LogEntry {
  std::string time;  // RFC 3339, with its offset
  std::string user;
  std::string by;
  std::string save;  // the id its save's lines share; "" in lines of older releases
  std::string from;  // a restore's copy
  std::string copy;  // the copy made just before the save, on its first line of that file
  std::string file;
  FieldChange change;
  // A rebuild's line names the areas it replaced, and no field.
  std::vector<std::string> areas;
  bool IsRebuild() const { return by == "rebuild"; }
};

// The log of every change: one JSON object per changed field, appended once
// the save is whole in its file, fsynced; the lines of one save share an id.
// A log that cannot be written (nor its lines made, for want of memory)
// never holds up a save: the failure is said in one line and the save
// stands. A log grown past kLogRotationBytes is moved to NAME.1 (NAME.1 to
// NAME.2 and so on, the oldest of kLogGenerations dropped) before its next
// line, also within one save, and a new one begun.
class ChangeLog {
 public:
  using Reporter = std::function<void(const std::string& line)>;
  using Clock = std::function<std::time_t()>;
  // The copy made of a game file (by its name) just before this save, "".
  using CopyMade = std::function<std::string(const std::string& file)>;

  static constexpr long long kLogRotationBytes = 10LL * 1024 * 1024;

  ChangeLog(std::string path, Reporter report, Clock clock);

  void Append(const SaveRecord& record, const CopyMade& copyMade = nullptr) const;
  // One line for a rebuild of `file` over an older one, copied as `copy`.
  void AppendRebuild(const std::string& file, const std::string& copy, const std::vector<std::string>& areas) const;

 private:
  std::string path_;
  Reporter report_;
  Clock clock_;
};

// {"time":...,"user":...,"by":...,"save":...,"file":...,"account":0,"name":...,"field":...,"old":...,"new":...}
// without its line end; a restore's lines have "from" behind "save", and
// the first line of a file that was copied before the save "copy". What
// every line of one save starts with is made once: `start` is LogLineStart's.
struct LogLineHead {
  std::string_view by;
  std::string_view time;
  std::string_view user;
  std::string_view save = {};
  std::string_view from = {};
};
std::string LogLineStart(const LogLineHead& head);
std::string LogLineText(std::string_view start, const LoggedChange& logged, std::string_view copy = {});
// The same line added to `out`, which keeps its room from line to line.
void AppendLogLine(std::string& out, std::string_view start, const LoggedChange& logged, std::string_view copy = {});
// The line as read back, as written.
std::string LogLineText(const LogEntry& entry);

// A line of the log, checked member by member; the failure says what is
// wrong with it. The file is no file VYK wrote this run.
Result<LogEntry> ParseLogLine(std::string_view line);

// "2026-12-25T13:05:00+01:00": the local time with its offset.
std::string Rfc3339Time(std::time_t when);

// The time of "2026-12-25T13:05:00+01:00" (or "Z" for UTC), or nothing for
// a text of any other form.
std::optional<std::time_t> TimeOfRfc3339(std::string_view text);

// The login name of the effective user, or its number where it has none.
std::string EffectiveUserName();
// The caller at a board whose door runs VYK, for the user of the log's
// lines from now on.
void SetCallerName(std::string name);
// The user of the log's lines: the caller's name beside the login name
// ("Jo Sysop (bbs)"), or the login name alone.
std::string LogUserName();

// A new id for a save, sixteen hexadecimal digits.
std::string NewSaveId();

// The log the program keeps: off until the program turns it on; tests that
// write game files leave it off. Kept beside the game (the trail of the
// file the save wrote, `gameFile` its path), or at `path` whatever the game.
void KeepChangeLog(ChangeLog::Reporter report);
void KeepChangeLog(const std::string& path, ChangeLog::Reporter report);
void KeepNoChangeLog();
void LogSave(const SaveRecord& record, const std::string& gameFile);
void LogRebuild(const std::string& file, const std::string& copy, const std::vector<std::string>& areas);

inline constexpr const char* kChangeLogFile = "VYK.LOG";

}  // namespace vyk

#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_table.h"
#include "history/change_log.h"
#include "history/log_lines.h"

namespace vyk {

// The lines of the log that log and revert pick: by time (at or after
// --since, at or before --until), account, monster record and field.
struct LogPicks {
  std::optional<std::time_t> since;
  std::optional<std::time_t> until;
  std::vector<std::uint64_t> accounts;
  std::vector<std::uint64_t> records;
  std::vector<std::string> fields;

  bool PicksAll() const { return !since && !until && accounts.empty() && records.empty() && fields.empty(); }
  // False for a line that Take would surely leave, told from its keys alone;
  // true for one that must be parsed to be judged.
  bool MayTake(const LogLineKeys& keys) const;
  // Texts of which a line Take takes holds at least one, unless it has an
  // escape: the digits of the numbers picked (a number is never escaped),
  // else the fields' names. None when no number or field is picked.
  std::vector<std::string> TextsOfPickedLines() const;
  // True for a line that Take would surely leave for its time alone, told
  // from its first member as VYK writes it: {"time":"...Z", with no other
  // "time" and no escape in the line. False for any other line.
  bool LeavesByTimeAlone(std::string_view line) const;
  bool Take(const LogEntry& entry) const;
};

// The picks of the call's --since, --until, --account, --record and
// --field; a usage failure for a time, number or field name that is none.
Result<LogPicks> LogPicksOf(CommandCall& call);

// RFC 3339, or a local date and time: "2026-12-25", "2026-12-25 13:05",
// "2026-12-25T13:05:00".
std::optional<std::time_t> TimeGiven(const std::string& given);

// A time of the log as local time with its offset: "2026-12-25T14:05:00+01:00"
// for "2026-12-25T13:05:00Z" an hour east of UTC.
std::string LocalTimeText(const std::string& logged);

}  // namespace vyk

#include "cli/commands/log_command.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <ostream>

#include "cli/record_options.h"
#include "console/terminal_text.h"
#include "history/change_log.h"
#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "players/player_fields.h"

namespace vyk {

namespace {

// No line VYK writes comes near this; a longer one is passed over unread.
constexpr std::size_t kLongestLine = 1 << 20;

// RFC 3339, or a local date and time: "2026-12-25", "2026-12-25 13:05",
// "2026-12-25T13:05:00".
std::optional<std::time_t> SinceTime(const std::string& given) {
  if (std::optional<std::time_t> exact = TimeOfRfc3339(given)) return exact;
  std::tm local{};
  for (const char* form : {"%Y-%m-%d", "%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M", "%Y-%m-%dT%H:%M:%S"}) {
    local = std::tm{};
    const char* end = strptime(given.c_str(), form, &local);
    if (end && *end == '\0') {
      local.tm_isdst = -1;
      return std::mktime(&local);
    }
  }
  return std::nullopt;
}

// Whether any game file has a field of that name, so that a mistyped
// --field is said rather than picking no line.
bool IsFieldName(const std::string& name) {
  if (name == "empty" || FindTableField(PlayerFieldTable(), name) || FindTableField(MonsterFieldTable(), name)) return true;
  return std::ranges::any_of(ProgramTextParts(), [&](const TextPart& part) { return FindTableField(part.fields, name) != nullptr; });
}

struct LogPicks {
  std::optional<std::time_t> since;
  std::vector<std::uint64_t> accounts;
  std::vector<std::uint64_t> records;
  std::vector<std::string> fields;

  bool Take(const LogEntry& entry) const {
    const FieldChange& change = entry.change;
    if (since && TimeOfRfc3339(entry.time).value_or(0) < *since) return false;
    if (!fields.empty() && std::find(fields.begin(), fields.end(), change.field) == fields.end()) return false;
    const bool numbered = !accounts.empty() || !records.empty();
    if (!numbered) return true;
    const std::vector<std::uint64_t>& numbers = change.record == "account" ? accounts : records;
    if (change.record != "account" && change.record != "monster") return false;
    return std::find(numbers.begin(), numbers.end(), change.number) != numbers.end();
  }
};

// Reads one line of at most kLongestLine bytes; false at the end. A longer
// line is read to its end and given as `tooLong`.
bool NextLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  char c = 0;
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') return true;
    if (line.size() < kLongestLine) {
      line += c;
    } else {
      tooLong = true;
    }
  }
  return any;
}

}  // namespace

Status RunLogCommand(CommandCall& call) {
  Result<RecordFilter> filter = RecordFilterOf(call, "");
  if (!filter) return filter.failure();
  LogPicks picks;
  if (const std::optional<std::string> since = call.arguments.Value(kSinceOption)) {
    picks.since = SinceTime(*since);
    if (!picks.since) return call.UsageFailure("--since needs a time such as 2026-12-25 or 2026-12-25T13:05:00+01:00, not \"" + *since + "\"");
  }
  // RecordFilterOf takes both kinds of number together; the log tells them apart.
  picks.fields = filter->fields;
  for (const std::string& field : picks.fields) {
    if (!IsFieldName(field)) return call.UsageFailure("no field of players, monsters or texts is called \"" + field + "\"");
  }
  for (const std::string& given : call.arguments.Values(kAccountOption)) picks.accounts.push_back(std::stoull(given));
  for (const std::string& given : call.arguments.Values(kRecordOption)) picks.records.push_back(std::stoull(given));
  const bool json = call.Has(kJsonOption);
  std::size_t badLines = 0;
  bool anyLog = false;
  for (const std::string& path : {std::string(kChangeLogFile) + ".1", std::string(kChangeLogFile)}) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    anyLog = true;
    std::string line;
    bool tooLong = false;
    for (std::size_t number = 1; NextLine(in, line, tooLong); ++number) {
      Result<LogEntry> entry = tooLong ? Result<LogEntry>(Failure{"longer than any line VYK writes"}) : ParseLogLine(line);
      if (!entry) {
        ++badLines;
        call.games.Note(path + " line " + std::to_string(number) + ": " + entry.message() + "; passed over");
        continue;
      }
      if (!picks.Take(*entry)) continue;
      if (json) {
        LoggedChange logged{entry->file, entry->change};
        call.streams.out << EscapedForTerminal(LogLineText(LogLineStart(entry->by, entry->time, entry->user), logged))
                         << "\n";
      } else {
        call.streams.out << EscapedForTerminal(entry->time + " " + entry->user + " (" + entry->by + ") " +
                                               DifferenceText(entry->change))
                         << "\n";
      }
    }
    if (in.bad()) call.games.Note("could not read " + path);
  }
  if (!anyLog) call.streams.out << "no changes on record: there is no " << kChangeLogFile << " here\n";
  return Succeeded();
}

}  // namespace vyk

#include "cli/commands/log_command.h"

#include <algorithm>
#include <ctime>
#include <ostream>

#include "cli/record_options.h"
#include "console/terminal_text.h"
#include "game_program/program_texts.h"
#include "history/change_log.h"
#include "history/log_lines.h"
#include "monsters/monster_fields.h"
#include "players/player_fields.h"

namespace vyk {

namespace {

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

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

struct LogPicks {
  std::optional<std::time_t> since;
  std::vector<std::uint64_t> accounts;
  std::vector<std::uint64_t> records;
  std::vector<std::string> fields;

  bool PicksAll() const { return !since && accounts.empty() && records.empty() && fields.empty(); }

  // False for a line that Take would surely leave, told from its keys alone;
  // true for one that must be parsed to be judged.
  bool MayTake(const LogLineKeys& keys) const {
    if (since) {
      const std::optional<std::time_t> time = TimeOfRfc3339(keys.time);
      if (time && *time < *since) return false;
    }
    if (!fields.empty() && !keys.field.empty() &&
        std::none_of(fields.begin(), fields.end(), [&](const std::string& field) { return field == keys.field; })) {
      return false;
    }
    if (accounts.empty() && records.empty()) return true;
    const std::string_view number = keys.account.empty() ? keys.record : keys.account;
    // A part of the texts has no number to pick it by.
    if (number.empty()) return keys.part.empty();
    const std::optional<std::uint64_t> value = WholeNumberOf(number);
    if (!value) return true;
    return Contains(keys.account.empty() ? records : accounts, *value);
  }

  bool Take(const LogEntry& entry) const {
    const FieldChange& change = entry.change;
    if (since && TimeOfRfc3339(entry.time).value_or(0) < *since) return false;
    if (!fields.empty() && !Contains(fields, change.field)) return false;
    const bool numbered = !accounts.empty() || !records.empty();
    if (!numbered) return true;
    const std::vector<std::uint64_t>& numbers = change.record == "account" ? accounts : records;
    if (change.record != "account" && change.record != "monster") return false;
    return std::find(numbers.begin(), numbers.end(), change.number) != numbers.end();
  }
};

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
  const bool picksAll = picks.PicksAll();
  const std::vector<std::string> files = {std::string(kChangeLogFile) + ".1", std::string(kChangeLogFile)};
  const LogReading reading = ReadLogLines(files, [&](const LogLine& line) {
    // Most lines are left by their keys, unparsed; a line that is left is
    // not checked either.
    std::optional<LogLineKeys> keys;
    if (!line.tooLong) keys = KeysOfLogLine(line.text);
    if (!picksAll && keys && !picks.MayTake(*keys)) return;
    Result<LogEntry> entry = line.tooLong ? Result<LogEntry>(Failure{"longer than any line VYK writes"}) : ParseLogLine(line.text);
    if (!entry) {
      ++badLines;
      call.games.Note(line.path + " line " + std::to_string(line.number) + ": " + entry.message() + "; passed over");
      return;
    }
    if (!picks.Take(*entry)) return;
    if (json && keys && keys->inWrittenOrder && HasOnlyPlainBytes(line.text)) {
      // As LogLineText would make it again, and nothing in it to escape.
      call.streams.out << line.text << '\n';
    } else if (json) {
      LoggedChange logged{entry->file, entry->change};
      call.streams.out << EscapedForTerminal(LogLineText(LogLineStart(entry->by, entry->time, entry->user), logged))
                       << '\n';
    } else {
      call.streams.out << EscapedForTerminal(entry->time + " " + entry->user + " (" + entry->by + ") " +
                                             DifferenceText(entry->change))
                       << '\n';
    }
  });
  for (const std::string& path : reading.unreadable) call.games.Note("could not read " + path);
  if (!reading.anyFile) call.streams.out << "no changes on record: there is no " << kChangeLogFile << " here\n";
  return Succeeded();
}

}  // namespace vyk

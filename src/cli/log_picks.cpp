/*
 * Decides which lines of the change log a command works on. Take gives the verdict on a parsed
 * entry; LeavesByTimeAlone, on the raw line, and MayTake, on its keys, spare the parsing by
 * turning away lines Take would refuse, and let through what they cannot decide. A rule loosened
 * in Take must therefore be loosened in those two as well, or lines would be lost. LogPicksOf
 * fills the picks from the command's options.
 */
#include "cli/log_picks.h"

#include <algorithm>

#include "cli/field_names.h"
#include "cli/record_options.h"

namespace vyk {

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool LogPicks::MayTake(const LogLineKeys& keys) const {
  if (since || until) {
    const std::optional<std::time_t> time = TimeOfRfc3339(keys.time);
    if (time && since && *time < *since) return false;
    if (time && until && *time > *until) return false;
  }
  // A line whose keys show no field name is not refused here, as only parsing can tell.
  if (!fields.empty() && !keys.field.empty() &&
      std::none_of(fields.begin(), fields.end(), [&](const std::string& field) { return field == keys.field; })) {
    return false;
  }
  if (accounts.empty() && records.empty()) return true;
  const std::string_view number = keys.account.empty() ? keys.record : keys.account;
  // A part of the texts has no number to pick it by.
  if (number.empty()) return keys.part.empty();
  const std::optional<std::uint64_t> value = WholeNumberOf(number);
  // A number that cannot be read leaves the question to Take.
  if (!value) return true;
  // The key chooses the list: with only account 2 picked, a line for record 2 is looked up in the
  // empty records list and left.
  return Contains(keys.account.empty() ? records : accounts, *value);
}

std::vector<std::string> LogPicks::TextsOfPickedLines() const {
  std::vector<std::string> texts;
  for (const std::uint64_t number : accounts) texts.push_back(std::to_string(number));
  for (const std::uint64_t number : records) texts.push_back(std::to_string(number));
  // Numbers and fields must both match, so texts of one kind are enough to search for. Account 2
  // with field Gems gives just "2"; the field names serve only when no number is picked.
  if (texts.empty()) texts = fields;
  return texts;
}

bool LogPicks::LeavesByTimeAlone(std::string_view line) const {
  if (!since && !until) return false;
  constexpr std::string_view kStart = R"({"time":")";
  constexpr std::size_t kTimeSize = 20;  // 2026-12-25T13:05:00Z
  const std::size_t after = kStart.size() + kTimeSize;
  // The opening is 9 characters and the time 20, so the closing quote must be at index 29. A time
  // written with an offset such as +01:00 is longer, fails this test and is left to the fuller
  // checks.
  if (line.size() <= after || !line.starts_with(kStart) || line[after] != '"') return false;
  const std::optional<std::time_t> time = TimeOfRfc3339(line.substr(kStart.size(), kTimeSize));
  if (!time || !((since && *time < *since) || (until && *time > *until))) return false;
  // A second "time" member, or one behind an escape, could be the one that counts.
  const std::string_view rest = line.substr(after);
  return rest.find(R"(time")") == std::string_view::npos && rest.find('\\') == std::string_view::npos;
}

bool LogPicks::Take(const LogEntry& entry) const {
  const FieldChange& change = entry.change;
  // An unreadable time counts as 0, the start of 1970: it falls before any later --since but
  // passes a later --until.
  const std::time_t when = TimeOfRfc3339(entry.time).value_or(0);
  if (since && when < *since) return false;
  if (until && when > *until) return false;
  if (!fields.empty() && std::find(fields.begin(), fields.end(), change.field) == fields.end()) return false;
  const bool numbered = !accounts.empty() || !records.empty();
  if (!numbered) return true;
  const std::vector<std::uint64_t>& numbers = change.record == "account" ? accounts : records;
  // Once a number is picked, changes to anything but accounts and monsters, such as text parts,
  // are left out.
  if (change.record != "account" && change.record != "monster") return false;
  return std::find(numbers.begin(), numbers.end(), change.number) != numbers.end();
}

std::optional<std::time_t> TimeGiven(const std::string& given) {
  if (std::optional<std::time_t> exact = TimeOfRfc3339(given)) return exact;
  std::tm local{};
  for (const char* form : {"%Y-%m-%d", "%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M", "%Y-%m-%dT%H:%M:%S"}) {
    // A form that failed may have filled some members already, so each try starts from a cleared
    // time.
    local = std::tm{};
    const char* end = strptime(given.c_str(), form, &local);
    // The form must use up the whole text: "2026-12-25 13:05" stops the first form at the space
    // and is taken by the second. A date alone means local midnight, so as --until it leaves out
    // the rest of that day.
    if (end && *end == '\0') {
      // With -1, mktime works out itself whether daylight saving time applies on that date.
      local.tm_isdst = -1;
      return std::mktime(&local);
    }
  }
  return std::nullopt;
}

std::string LocalTimeText(const std::string& logged) {
  const std::optional<std::time_t> when = TimeOfRfc3339(logged);
  return when ? Rfc3339Time(*when) : logged;
}

// RecordFilterOf comes first and its failure ends the call, before std::stoull below, which throws
// on text that does not start with a number.
Result<LogPicks> LogPicksOf(CommandCall& call) {
  Result<RecordFilter> filter = RecordFilterOf(call, "");
  if (!filter) return filter.failure();
  LogPicks picks;
  for (const auto& [option, into] : {std::pair{&kSinceOption, &picks.since}, std::pair{&kUntilOption, &picks.until}}) {
    const std::optional<std::string> given = call.arguments.Value(*option);
    if (!given) continue;
    *into = TimeGiven(*given);
    if (!*into) {
      return call.UsageFailure("--" + std::string(option->name) +
                               " needs a time such as 2026-12-25 or 2026-12-25T13:05:00+01:00, not \"" + *given + "\"");
    }
  }
  picks.fields = filter->fields;
  for (const std::string& field : picks.fields) {
    if (!IsFieldName("", field)) return call.UsageFailure(UnknownFieldMessage("", field));
  }
  // RecordFilterOf takes both kinds of number together; the log tells them apart.
  for (const std::string& given : call.arguments.Values(kAccountOption)) picks.accounts.push_back(std::stoull(given));
  for (const std::string& given : call.arguments.Values(kRecordOption)) picks.records.push_back(std::stoull(given));
  return picks;
}

}  // namespace vyk

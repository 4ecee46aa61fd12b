/*
 * Ties log lines to the records they speak of: finds the last entry logged for each wanted field,
 * looks up the record and its present value, and words both for the terminal.
 */
#include "cli/logged_fields.h"

#include "cli/game_log.h"
#include "console/terminal_text.h"
#include "history/change_lines.h"

namespace vyk {

std::map<LoggedField, LogEntry> LastLogged(CommandCall& call, const std::string& gameDirectory,
                                          const std::set<LoggedField>& wanted) {
  std::map<LoggedField, LogEntry> last;
  if (wanted.empty()) return last;
  ReadGameLog(call, gameDirectory, false, [&](LogEntry& entry) {
    if (entry.IsRebuild()) return;
    LoggedField field = LoggedField::Of(entry);
    // A later entry replaces an earlier one, so the entry read last wins. The key holds its own
    // copies of the strings and stays whole when the entry is moved.
    if (wanted.contains(field)) last.insert_or_assign(std::move(field), std::move(entry));
  });
  return last;
}

const GameRecord* RecordNamed(const GameRecords& game, std::string_view record, std::uint64_t number) {
  if (record == "account") return number < game.records.size() ? &game.records[number] : nullptr;
  for (const GameRecord& each : game.records) {
    // The number matters only for monsters; another kind of record is found by its name alone.
    if (each.record == record && (record != "monster" || each.number == number)) return &each;
  }
  return nullptr;
}

std::optional<Json> ValueNow(const GameRecord& record, std::string_view field) {
  // "empty" is no field of the table but a state of the account, so it is answered before the
  // lookup.
  if (field == "empty") return record.record == "account" ? std::optional<Json>(record.empty) : std::nullopt;
  const TableField* row = FindTableField(record.fields, field);
  if (!row) return std::nullopt;
  return JsonOfField(record.bytes, row->FieldIn(record.bytes));
}

std::string LoggedFieldText(const LogEntry& entry) {
  return ChangedRecordText(entry.change.record, entry.change.number, entry.change.name) + ": " +
         EscapedForTerminal(entry.change.field);
}

std::string ValueText(const Json& value) {
  // The replace handler puts a substitute character for invalid UTF-8, where dump would otherwise
  // throw.
  return EscapedForTerminal(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace vyk

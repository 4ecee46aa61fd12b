#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cli/command_table.h"
#include "cli/kinds/game_records.h"
#include "history/change_log.h"

namespace vyk {

// One field of one record of one game file, as the log names it.
struct LoggedField {
  std::string file;    // "PLAYER.DAT"
  std::string record;  // "account", "monster", or the part
  std::uint64_t number = 0;
  std::string field;

  static LoggedField Of(const LogEntry& entry) {
    return {entry.file, entry.change.record, entry.change.number, entry.change.field};
  }
  auto operator<=>(const LoggedField&) const = default;
};

// The newest line of the game's log for each of the fields `wanted`.
std::map<LoggedField, LogEntry> LastLogged(CommandCall& call, const std::string& gameDirectory,
                                          const std::set<LoggedField>& wanted);

// The record of `game` that a change names, or nothing where the file has
// none such (an account past its end).
const GameRecord* RecordNamed(const GameRecords& game, std::string_view record, std::uint64_t number);

// The field's value in the record now, as export writes it ("empty": whether
// the account is empty); nothing for a field the record has not.
std::optional<Json> ValueNow(const GameRecord& record, std::string_view field);

// "account 2 (Bram): Gems", the field of a log line as a message names it.
std::string LoggedFieldText(const LogEntry& entry);

// A value of the log as a message shows it: 3, "Bram", true.
std::string ValueText(const Json& value);

}  // namespace vyk

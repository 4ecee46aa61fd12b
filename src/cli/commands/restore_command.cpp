#include "cli/commands/restore_command.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <sys/stat.h>

#include <set>

#include "cli/field_names.h"
#include "cli/game_directory.h"
#include "cli/json/byte_stream.h"
#include "cli/log_picks.h"
#include "cli/logged_fields.h"
#include "cli/readied_game_files.h"
#include "cli/record_options.h"
#include "console/terminal_text.h"
#include "history/game_trail.h"

namespace vyk {

namespace {

// The import that puts `changes` back: one JSON object per record, with the
// copy's value of each field.
std::string ImportOf(const GameRecords& copy, const std::vector<FieldChange>& changes) {
  std::string lines;
  // Changes come in record order, each record's together.
  std::size_t at = 0;
  while (at < changes.size()) {
    const FieldChange& first = changes[at];
    Json members = Json::object();
    if (first.record == "account") members["account"] = first.number;
    if (first.record == "monster") members["record"] = first.number;
    for (; at < changes.size() && changes[at].record == first.record && changes[at].number == first.number; ++at) {
      const FieldChange& change = changes[at];
      if (change.field != "empty") {
        members[change.field] = change.after;
        continue;
      }
      // An account taken into use again gets every field of the copy; one
      // emptied is marked empty.
      if (change.after.get<bool>()) {
        members["empty"] = true;
        continue;
      }
      const GameRecord& whole = copy.records.at(static_cast<std::size_t>(change.number));
      for (const TableField& row : whole.fields) members[std::string(row.name)] = JsonOfField(whole.bytes, row.FieldIn(whole.bytes));
    }
    if (IsNumberedRecord(first.record)) {
      lines += members.dump() + "\n";
    } else {
      Json part = Json::object();
      part[first.record] = std::move(members);
      lines += part.dump() + "\n";
    }
  }
  return lines;
}

// The fields the restore changes whose value in the file is not the one the
// log last wrote there: the game (or a program other than VYK) changed them
// since. One line each on standard error.
void SayMovedOn(CommandCall& call, const std::string& gameDirectory, const std::string& file,
                const std::vector<FieldChange>& changes) {
  std::set<LoggedField> wanted;
  for (const FieldChange& change : changes) {
    if (change.field != "empty") wanted.insert({file, change.record, change.number, change.field});
  }
  const std::map<LoggedField, LogEntry> last = LastLogged(call, gameDirectory, wanted);
  for (const FieldChange& change : changes) {
    const auto found = last.find({file, change.record, change.number, change.field});
    if (found == last.end() || found->second.change.after == change.before) continue;
    const LogEntry& entry = found->second;
    call.streams.err << "changed outside VYK since: " << LoggedFieldText(entry) << " is " << ValueText(change.before)
                     << " in the file, not " << ValueText(entry.change.after) << " as VYK last wrote it ("
                     << EscapedForTerminal(entry.by) << ", " << LocalTimeText(entry.time) << ")\n";
  }
}

}  // namespace

Status RunRestoreCommand(CommandCall& call, ReadiedGameFiles& game) {
  const std::string& kind = call.Operand(0);
  Result<RecordFilter> filter = RecordFilterOf(call, kind);
  if (!filter) return filter.failure();
  for (const std::string& field : filter->fields) {
    if (!IsFieldName(kind, field)) return call.UsageFailure(UnknownFieldMessage(kind, field));
  }
  const std::string copyPath = CopyPath(call.Operand(1), game.Directory());
  Result<GameRecords> copy = ReadGameRecords(kind, copyPath);
  if (!copy) return copy.failure();
  for (const std::string& field : filter->fields) {
    bool known = field == "empty" && kind == "players";
    for (const GameRecord& record : copy->records) known = known || FindTableField(record.fields, field) != nullptr;
    if (!known) return call.UsageFailure(UnknownFieldMessage(kind, field));
  }
  // A number the copy does not hold would otherwise restore nothing and say
  // "no changes", as if that record were already as it was; or, for a
  // monster a short copy ends before, put blanks over the game's monster.
  for (const std::uint64_t number : filter->numbers) {
    const bool held = std::any_of(copy->records.begin(), copy->records.end(),
                                  [&](const GameRecord& record) { return record.number == number && record.held; });
    if (held) continue;
    const std::string record = kind == "players" ? "account" : "monster";
    return call.UsageFailure(call.Operand(1) + " holds no " + record + " " + std::to_string(number));
  }
  const bool shortCopy = std::any_of(copy->records.begin(), copy->records.end(),
                                     [](const GameRecord& record) { return !record.held; });
  if (filter->numbers.empty() && shortCopy) {
    for (const GameRecord& record : copy->records) {
      if (record.held) filter->numbers.push_back(record.number);
    }
    if (filter->numbers.empty()) return Failure{call.Operand(1) + " holds no whole monster"};
  }
  Result<GameRecords> now = ReadGameRecords(kind, game.Named(copy->file).Path());
  if (!now) return now.failure();
  const std::vector<FieldChange> changes = DifferencesOf(*now, *copy, *filter);
  if (changes.empty()) {
    // As import says it: on standard output for a dry run, else on standard error.
    if (call.Has(kDryRunOption)) {
      call.streams.out << "no changes\n";
    } else if (!call.Quiet()) {
      call.streams.err << "no changes\n";
    }
    return Succeeded();
  }
  SayMovedOn(call, game.Directory(), copy->file, changes);
  call.logFrom = NameOfPath(copyPath);
  std::istringstream input(ImportOf(*copy, changes));
  ByteStream stream = ByteStream::OfStream(input);
  return call.kind->importFrom(call, game, stream);
}

}  // namespace vyk

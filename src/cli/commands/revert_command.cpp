#include "cli/commands/revert_command.h"

#include <algorithm>
#include <map>
#include <set>
#include <ostream>
#include <sstream>

#include "cli/command_messages.h"
#include "cli/game_log.h"
#include "cli/json/byte_stream.h"
#include "cli/log_picks.h"
#include "cli/logged_fields.h"
#include "cli/readied_game_files.h"
#include "cli/record_options.h"

namespace vyk {

namespace {

// The lines to put back, oldest first as the log holds them: those the
// picks take, or with --last every line of the newest save.
std::vector<LogEntry> ChosenLines(CommandCall& call, const std::string& directory, const LogPicks& picks, bool last) {
  std::vector<LogEntry> chosen;
  std::string newest;
  ReadGameLog(call, directory, true, [&](LogEntry& entry) {
    if (entry.IsRebuild() || KindOfGameFile(entry.file).empty()) return;
    if (last) {
      // A line of an older release has no save's id: each is a save alone.
      if (entry.save.empty() || entry.save != newest) chosen.clear();
      newest = entry.save;
    }
    if (picks.Take(entry)) chosen.push_back(std::move(entry));
  });
  return chosen;
}

// The records of one kind to put back, as an import takes them: their
// fields and values, by record.
struct KindRevert {
  std::map<std::pair<std::string, std::uint64_t>, Json> records;
  bool Empty() const { return records.empty(); }

  void Put(const LogEntry& entry) {
    Json& members = records[{entry.change.record, entry.change.number}];
    if (members.is_null()) members = Json::object();
    members[entry.change.field] = entry.change.before;
  }
  // One JSON object per record, as export writes them.
  std::string ImportText() const {
    std::string lines;
    for (const auto& [key, members] : records) {
      Json line = Json::object();
      if (key.first == "account" || key.first == "monster") {
        line = members;
        line[key.first == "account" ? "account" : "record"] = key.second;
      } else {
        line[key.first] = members;
      }
      lines += line.dump() + "\n";
    }
    return lines;
  }
};

// A field left as it is, with why.
struct LeftField {
  LogEntry entry;
  std::string why;
};

std::string LeftText(const LeftField& left) {
  return "left " + LoggedFieldText(left.entry) + ": " + left.why;
}

}  // namespace

Status RunRevertCommand(CommandCall& call, ReadiedGameFiles& game) {
  Result<LogPicks> picks = LogPicksOf(call);
  if (!picks) return picks.failure();
  const bool last = call.Has(kLastOption);
  if (last && (picks->since || picks->until)) return call.UsageFailure("--last puts back the newest save; give it without --since and --until");
  if (picks->until && !picks->since) return call.UsageFailure("--until needs --since");
  if (!last && !picks->since && picks->accounts.empty() && picks->records.empty() && picks->fields.empty()) {
    return call.UsageFailure("revert needs --last, --since TIME, or the accounts, records or fields to put back");
  }
  std::vector<LogEntry> lines = ChosenLines(call, game.Directory(), *picks, last);
  if (call.games.AnyFailed()) return CommandCall::Noted();
  if (lines.empty()) {
    (call.Has(kDryRunOption) ? call.streams.out : call.streams.err) << "no changes on record to put back\n";
    return Succeeded();
  }
  const bool force = call.Has(kRevertForceOption);
  std::vector<LeftField> left;
  for (const char* kind : {"players", "monsters", "texts"}) {
    if (std::none_of(lines.begin(), lines.end(), [&](const LogEntry& line) { return KindOfGameFile(line.file) == kind; })) {
      continue;
    }
    // The kind's files, readied before they are read; their values now,
    // read once each.
    Result<ReadiedGameFiles> readied = ReadiedGameFiles::ReadyForKind(call, *FindDataKind(kind));
    if (!readied) return readied.failure();
    std::map<std::string, GameRecords> files;
    // What each field holds as the lines are put back, newest first.
    std::map<LoggedField, Json> holds;
    std::set<LoggedField> putBack;
    KindRevert revert;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (KindOfGameFile(line->file) != kind) continue;
      auto file = files.find(line->file);
      if (file == files.end()) {
        Result<GameRecords> read = ReadGameRecords(kind, readied->Named(line->file).Path());
        if (!read) return read.failure();
        file = files.emplace(line->file, std::move(*read)).first;
      }
      const LoggedField field = LoggedField::Of(*line);
      auto held = holds.find(field);
      if (held == holds.end()) {
        const GameRecord* record = RecordNamed(file->second, line->change.record, line->change.number);
        std::optional<Json> now = record ? ValueNow(*record, line->change.field) : std::nullopt;
        held = holds.emplace(field, now ? std::move(*now) : Json()).first;
      }
      if (held->second.is_null()) {
        left.push_back({*line, "the file has no such field now"});
        continue;
      }
      if (line->change.field == "empty" && !line->change.before.get<bool>()) {
        left.push_back({*line, "the account was emptied then; its fields are in the copy made before: vyk restore " +
                                   std::string(kind) + " COPY --account " + std::to_string(line->change.number)});
        continue;
      }
      // --force writes over what the file holds now, not over a gap between
      // two older lines of the field, which the revert would only paper over.
      const bool forced = force && !putBack.contains(field);
      if (held->second != line->change.after && !forced) {
        const std::string wrote = ValueText(line->change.after) + " as the save of " + LocalTimeText(line->time) + " left it";
        left.push_back({*line, putBack.contains(field)
                                   ? "it moved on from " + wrote + " before the newer changes; it stays " + ValueText(held->second)
                                   : "it is " + ValueText(held->second) + " now, not " + wrote +
                                         " (moved on since); --force puts " + ValueText(line->change.before) + " back"});
        continue;
      }
      held->second = line->change.before;
      putBack.insert(field);
      revert.Put(*line);
    }
    if (revert.Empty()) continue;
    std::istringstream input(revert.ImportText());
    ByteStream stream = ByteStream::OfStream(input);
    if (Status put = FindDataKind(kind)->importFrom(call, *readied, stream); !put) return put;
  }
  for (const LeftField& each : left) call.streams.err << LeftText(each) << "\n";
  if (!left.empty()) call.successStatus = kFailed;
  return Succeeded();
}

}  // namespace vyk

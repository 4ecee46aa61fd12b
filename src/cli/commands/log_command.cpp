/*
 * Prints the log lines that the options pick, either as JSON or as readable text. LogPicks
 * supplies the filters for ReadGameLogLines, which reads the log and calls back with the entries,
 * and the callback makes the final choice before it prints. Text goes through EscapedForTerminal,
 * except for lines already known to hold only plain bytes.
 */
#include "cli/commands/log_command.h"

#include <algorithm>
#include <ctime>
#include <ostream>

#include "cli/field_names.h"
#include "cli/game_log.h"
#include "cli/log_picks.h"
#include "cli/readied_game_files.h"
#include "cli/record_options.h"
#include "console/terminal_text.h"
#include "history/change_log.h"
#include "history/game_trail.h"

namespace vyk {

namespace {

// What a rebuild's line says: "VORN.TXT: areas Town, Forest replaced".
std::string RebuildText(const LogEntry& entry) {
  std::string areas;
  // The comma goes before each name but the first, so "Town" and "Forest" give "Town, Forest".
  for (const std::string& area : entry.areas) areas += (areas.empty() ? "" : ", ") + area;
  return entry.file + ": rebuilt" + (areas.empty() ? "" : ", areas " + areas + " replaced");
}

}  // namespace

Status RunLogCommand(CommandCall& call, ReadiedGameFiles& game) {
  Result<LogPicks> picks = LogPicksOf(call);
  if (!picks) return picks.failure();
  const std::string* directory = &game.Directory();
  const bool json = call.Has(kJsonOption);
  const auto print = [&](LogEntry& entry, std::string_view text, const std::optional<LogLineKeys>& keys) {
    // The filters passed to the reader may let through more than was asked for; this test decides.
    if (!picks->Take(entry)) return;
    if (json && keys && keys->inWrittenOrder && HasOnlyPlainBytes(text)) {
      // As LogLineText would make it again, and nothing in it to escape.
      call.streams.out << text << '\n';
      return;
    }
    if (json) {
      call.streams.out << EscapedForTerminal(LogLineText(entry)) << '\n';
      return;
    }
    call.streams.out << EscapedForTerminal(LocalTimeText(entry.time) + " " + entry.user + " (" + entry.by + ") " +
                                           (entry.IsRebuild() ? RebuildText(entry) : DifferenceText(entry.change)))
                     << '\n';
  };
  const std::vector<std::string> texts = picks->TextsOfPickedLines();
  // With nothing to pick by, an empty filter is passed, and the test by time is added only when
  // since or until was given.
  const bool anyLog = ReadGameLogLines(
      call, *directory, true, print,
      picks->PicksAll() ? LineFilter() : [&](const LogLineKeys& keys) { return picks->MayTake(keys); }, texts,
      picks->since || picks->until ? [&](std::string_view text) { return picks->LeavesByTimeAlone(text); } : TextFilter());
  // A log that doesn't exist is not a failure: the command says so and succeeds.
  if (!anyLog) call.streams.out << "no changes on record: there is no " << EscapedForTerminal(TrailLogPath(*directory)) << "\n";
  return Succeeded();
}

}  // namespace vyk

/*
 * Feeds the lines of a game's change log to a callback, going through the trail places in order
 * and the log generations of each. A line meets the cheap tests first, on its raw text and then on
 * its keys, and is parsed in full only when both let it by. Trouble is noted on the call and does
 * not stop the reading.
 */
#include "cli/game_log.h"

#include "cli/game_directory.h"
#include "history/game_trail.h"
#include "history/log_lines.h"
#include "save/game_file_names.h"

namespace vyk {

bool ReadGameLog(CommandCall& call, const std::string& gameDirectory, bool noteBadLines,
                 const std::function<void(LogEntry& entry)>& each, const LineFilter& mayTake) {
  return ReadGameLogLines(
      call, gameDirectory, noteBadLines,
      [&](LogEntry& entry, std::string_view, const std::optional<LogLineKeys>&) { each(entry); }, mayTake);
}

bool ReadGameLogLines(CommandCall& call, const std::string& gameDirectory, bool noteBadLines, const TakeLogLine& each,
                      const LineFilter& mayTake, std::span<const std::string> anyOf, const TextFilter& leavesByText) {
  std::vector<std::string> paths;
  for (const std::string& place : TrailPlaces(gameDirectory)) {
    for (std::string& path : LogGenerations(TrailLogPath(place))) paths.push_back(std::move(path));
  }
  const LogReading reading = ReadLogLines(paths, [&](const LogLine& line) {
    // Most lines are left by their keys, unparsed; a line that is left is
    // not checked either.
    if (leavesByText && !line.tooLong && leavesByText(line.text)) return;
    std::optional<LogLineKeys> keys;
    // When the keys cannot be read this stays empty, and the line then skips mayTake and goes to
    // the full parse, which decides whether it is bad.
    if (!line.tooLong) keys = KeysOfLogLine(line.text);
    if (mayTake && keys && !mayTake(*keys)) return;
    Result<LogEntry> entry = line.tooLong ? Result<LogEntry>(Failure{"longer than any line VYK writes"}) : ParseLogLine(line.text);
    if (!entry) {
      if (noteBadLines) call.games.Note(line.path + " line " + std::to_string(line.number) + ": " + entry.message() + "; passed over");
      return;
    }
    each(*entry, line.text, keys);
  }, anyOf);
  // Noted whatever noteBadLines says, since here a file's lines may be missing from the answer,
  // not just one line.
  for (const std::string& path : reading.unreadable) call.games.Note("could not read " + path);
  return reading.anyFile;
}

std::string KindOfGameFile(std::string_view file) {
  if (file == kPlayerFileName) return "players";
  if (file == kMonsterFileName) return "monsters";
  // Texts come from two files, so this kind does not lead back to a single file.
  if (file == kProgramFileName || file == kOverlayFileName) return "texts";
  return {};
}

}  // namespace vyk

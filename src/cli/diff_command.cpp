/*
 * Reads two copies of one kind of game file through the same reader and prints each differing
 * field as a line of text or JSON. The old side is a file named on the command line; the new one
 * is a further operand or, without it, the game's own file. The exit status tells a difference
 * from trouble.
 */
#include "cli/diff_command.h"

#include <ostream>

#include "cli/command_arguments.h"
#include "cli/command_messages.h"
#include "cli/game_directory.h"
#include "cli/game_records.h"

namespace vyk {

namespace {

// diff(1)'s statuses.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

constexpr OptionSpec kDiffOptions[] = {{"json", 0, false}, {"game", 'g', true}};

int Trouble(CommandStreams& streams, const std::string& message) {
  SayError(streams.err, message);
  return kTrouble;
}

}  // namespace

int RunDiffCommand(std::span<const std::string> arguments, CommandStreams& streams) {
  std::string error;
  const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, kDiffOptions, error);
  if (parsed && parsed->Has("help")) {
    streams.out << CommandHelp(*FindCommand("diff"));
    return StandardOutputWritten(streams.out, streams.err) ? 0 : kTrouble;
  }
  // Operand mistakes go into the same string as parse errors, and both leave through the one exit
  // below. A failed parse must have filled it, as parsed is read unchecked afterwards.
  if (parsed && (parsed->operands.size() < 2 || parsed->operands.size() > 3)) {
    error = "diff needs what to compare and one or two files";
  } else if (parsed && !FindDataKind(parsed->operands[0])) {
    error = "nothing called \"" + parsed->operands[0] + "\" to compare (" + KindNames(&DataKind::exports) + ")";
  }
  if (!error.empty()) {
    SayError(streams.err, error);
    streams.err << "Try 'vyk diff --help'.\n";
    return kTrouble;
  }
  const std::string& kind = parsed->operands[0];
  // The old copy is read first because it tells which of the game's files to compare it with when
  // no second file is given.
  Result<GameRecords> before = ReadGameRecords(kind, parsed->operands[1]);
  if (!before) return Trouble(streams, before.message());
  std::string newPath;
  if (parsed->operands.size() == 3) {
    newPath = parsed->operands[2];
  } else {
    const std::optional<std::string> directory = GameDirectory(parsed->Value("game"), error);
    if (!directory) return Trouble(streams, error);
    for (const std::string& line : PrepareGameDirectory(*directory)) SayError(streams.err, line);
    newPath = *directory + GameFileOf(*before);
  }
  Result<GameRecords> after = ReadGameRecords(kind, newPath);
  if (!after) return Trouble(streams, after.message());
  if (after->file != before->file) {
    return Trouble(streams, parsed->operands[1] + " is a copy of " + before->file + ", " + newPath + " of " + after->file);
  }
  const std::vector<FieldChange> changes = DifferencesOf(*before, *after, {});
  const bool json = parsed->Has("json");
  for (const FieldChange& change : changes) {
    streams.out << (json ? ChangeLineJson(change).dump() : DifferenceText(change)) << "\n";
  }
  // Output that could not be written outranks the result: it gives 2 even where fields differ.
  if (!StandardOutputWritten(streams.out, streams.err)) return kTrouble;
  return changes.empty() ? kSame : kDifferent;
}

}  // namespace vyk

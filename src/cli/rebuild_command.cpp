/*
 * Builds a new area file from a data file and optional replacement files. The command parses its
 * arguments, loads the area table, enters the replacements and passes the table to RebuildAreaFile
 * only after every check has succeeded, so a refusal comes before any rebuilding. Wrong usage
 * returns kUsageError and trouble with files or output returns kFailed, each trouble with files
 * being told on the error stream.
 */
#include "cli/rebuild_command.h"

#include <charconv>
#include <ostream>

#include "areas/area_file.h"
#include "areas/area_rebuild.h"
#include "areas/rebuild_checks.h"
#include "cli/command_arguments.h"
#include "cli/command_messages.h"
#include "platform/same_file.h"

namespace vyk {

namespace {

constexpr OptionSpec kRebuildOptions[] = {{"replace", 'r', true}, {"force", 'f', false}};

struct Replacement {
  int area;
  std::string file;
};

// "N=FILE", N an area number; nothing when it is not one.
std::optional<Replacement> ReplacementOf(const std::string& given) {
  // The first '=' divides the two, so a file name may contain more of them: "3=a=b" is area 3 and
  // file "a=b". Either side being empty is refused.
  const std::size_t equals = given.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == given.size()) return std::nullopt;
  int area = 0;
  // The number must reach right up to the '='. "3x=f" stops at the x and " 3=f" at the space, as
  // from_chars skips no blanks; digits too large for an int set `error`.
  const auto [end, error] = std::from_chars(given.data(), given.data() + equals, area);
  if (error != std::errc{} || end != given.data() + equals || !IsAreaNumber(area)) return std::nullopt;
  return Replacement{area, given.substr(equals + 1)};
}

int UsageError(CommandStreams& streams, const std::string& error) {
  SayError(streams.err, error);
  streams.err << "Try 'vyk rebuild --help'.\n";
  return kUsageError;
}

}  // namespace

int RunRebuildCommand(std::span<const std::string> arguments, CommandStreams& streams) {
  std::string error;
  const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, kRebuildOptions, error);
  if (!parsed) return UsageError(streams, error);
  if (parsed->Has("help")) {
    streams.out << CommandHelp(*FindCommand("rebuild"));
    return StandardOutputWritten(streams.out, streams.err) ? 0 : kFailed;
  }
  if (parsed->operands.size() != 2) return UsageError(streams, "rebuild needs a data file and an output file");
  const std::string& dataFile = parsed->operands[0];
  const std::string& output = parsed->operands[1];
  std::vector<Replacement> replacements;
  // Every replacement is parsed before the data file is loaded, so a usage error is reported
  // first.
  if (const auto found = parsed->options.find("replace"); found != parsed->options.end()) {
    for (const std::string& given : found->second) {
      const std::optional<Replacement> replacement = ReplacementOf(given);
      if (!replacement) return UsageError(streams, "--replace wants N=FILE with N from 1 to 100, not " + given);
      replacements.push_back(*replacement);
    }
  }

  AreaTable table;
  switch (LoadAreaNames(table, dataFile)) {
    case LoadOutcome::kNotFound:
      SayError(streams.err, dataFile + ": file not found (or empty)");
      return kFailed;
    case LoadOutcome::kTooManyAreas:
      SayError(streams.err, dataFile + ": too many areas: at most 100");
      return kFailed;
    case LoadOutcome::kLoaded: break;
  }
  for (const Replacement& replacement : replacements) {
    // ReplacementOf knows only the general range of area numbers; the real count is known after
    // loading. With 12 areas, "13=f" gets through there and stops here.
    if (replacement.area > table.count) {
      SayError(streams.err, dataFile + " has " + std::to_string(table.count) + " areas; there is no area " +
                                std::to_string(replacement.area) + " to replace");
      return kFailed;
    }
    SetReplacement(table, replacement.area, replacement.file);
  }
  // Comes before the test of --force, which therefore cannot lift it: the areas kept are read from
  // the data file while the output is made.
  if (DenoteSameFile(output, dataFile)) {
    SayError(streams.err, output + ": the output cannot be the data file itself");
    return kFailed;
  }
  // Has to follow SetReplacement, so that the table examined already names the replacement files.
  if (const std::optional<std::string> missing = MissingAreaSource(table)) {
    SayError(streams.err, *missing + ": file not found (or empty)");
    return kFailed;
  }
  if (HoldsSomething(output) && !parsed->Has("force")) {
    SayError(streams.err, output + " already exists and holds something; give --force to overwrite it");
    return kFailed;
  }
  const RebuildOutcome outcome = RebuildAreaFile(table, output);
  // A source can still disappear between the check above and the rebuild, so that outcome is
  // handled here once more.
  switch (outcome.kind) {
    case RebuildOutcome::Kind::kWritten: return 0;
    case RebuildOutcome::Kind::kSourceNotFound:
      SayError(streams.err, outcome.file + ": file not found (or empty)");
      return kFailed;
    case RebuildOutcome::Kind::kWriteFailed:
      SayError(streams.err, "could not write " + outcome.file + ": " + outcome.reason + "; it is as it was");
      return kFailed;
  }
  // Each kind listed returns by itself; this serves a value outside them.
  return kFailed;
}

}  // namespace vyk

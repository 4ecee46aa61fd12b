#include "cli/rebuild_command.h"

#include <algorithm>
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

// "N=FILE", N an area number; nothing when it is not one.
std::optional<AreaReplacement> ReplacementOf(const std::string& given) {
  const std::size_t equals = given.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == given.size()) return std::nullopt;
  int area = 0;
  const auto [end, error] = std::from_chars(given.data(), given.data() + equals, area);
  if (error != std::errc{} || end != given.data() + equals || !IsAreaNumber(area)) return std::nullopt;
  return AreaReplacement{area, given.substr(equals + 1)};
}

int UsageError(CommandStreams& streams, const std::string& error) {
  SayError(streams.err, error);
  streams.err << "Try 'vyk rebuild --help'.\n";
  return kUsageError;
}

// Says why the rebuild failed; the exit status.
int Failed(CommandStreams& streams, const RebuildOutcome& outcome) {
  switch (outcome.kind) {
    case RebuildOutcome::Kind::kWritten: return 0;
    case RebuildOutcome::Kind::kSourceNotFound: SayError(streams.err, outcome.file + ": file not found (or empty)"); break;
    case RebuildOutcome::Kind::kTooManyAreas: SayError(streams.err, outcome.file + ": too many areas: at most 100"); break;
    case RebuildOutcome::Kind::kNoSuchArea:
      SayError(streams.err, outcome.file + " has " + std::to_string(outcome.areas) + " areas; there is no area " +
                                std::to_string(outcome.area) + " to replace");
      break;
    case RebuildOutcome::Kind::kWriteFailed:
      SayError(streams.err, "could not write " + outcome.file + ": " + outcome.reason + "; it is as it was");
      break;
  }
  return kFailed;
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
  std::vector<AreaReplacement> replacements;
  if (const auto found = parsed->options.find("replace"); found != parsed->options.end()) {
    for (const std::string& given : found->second) {
      const std::optional<AreaReplacement> replacement = ReplacementOf(given);
      if (!replacement) return UsageError(streams, "--replace wants N=FILE with N from 1 to 100, not " + given);
      replacements.push_back(*replacement);
    }
  }

  if (!OpenAreaSource(dataFile)) return Failed(streams, {RebuildOutcome::Kind::kSourceNotFound, dataFile});
  // The data file is read once, by the rebuild; a refusal before it is said
  // only after one for the count of its areas, which comes first.
  const auto refuse = [&](const std::string& message) {
    if (const std::optional<RebuildOutcome> earlier = AreaCountRefusal(dataFile, replacements)) return Failed(streams, *earlier);
    SayError(streams.err, message);
    return kFailed;
  };
  if (DenoteSameFile(output, dataFile)) return refuse(output + ": the output cannot be the data file itself");
  for (auto replacement = replacements.begin(); replacement != replacements.end(); ++replacement) {
    // A later one for the same area wins; this one is not read.
    const bool replaced = std::any_of(replacement + 1, replacements.end(),
                                      [&](const AreaReplacement& later) { return later.area == replacement->area; });
    if (!replaced && !OpenAreaSource(replacement->file)) return refuse(replacement->file + ": file not found (or empty)");
  }
  if (HoldsSomething(output) && !parsed->Has("force")) {
    return refuse(output + " already exists and holds something; give --force to overwrite it");
  }
  return Failed(streams, RebuildDataFile(dataFile, replacements, output));
}

}  // namespace vyk

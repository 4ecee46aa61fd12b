#include "cli/commands/rebuild_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include "areas/area_file.h"
#include "areas/area_rebuild.h"
#include "areas/rebuild_checks.h"
#include "history/change_log.h"
#include "history/first_write_backup.h"
#include "platform/files/same_file.h"

namespace vyk {

namespace {

// "N=FILE", N an area number; nothing when it is not one.
std::optional<AreaReplacement> ReplacementOf(const std::string& given) {
  const std::size_t equals = given.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == given.size()) return std::nullopt;
  int area = 0;
  const auto [end, error] = std::from_chars(given.data(), given.data() + equals, area);
  if (error != std::errc{} || end != given.data() + equals || !IsAreaNumber(area)) return std::nullopt;
  return AreaReplacement{area, given.substr(equals + 1)};
}

Status Rebuilt(const RebuildOutcome& outcome) {
  switch (outcome.kind) {
    case RebuildOutcome::Kind::kWritten: return Succeeded();
    case RebuildOutcome::Kind::kSourceNotFound: return Failure{outcome.file + ": file not found (or empty)"};
    case RebuildOutcome::Kind::kTooManyAreas: return Failure{outcome.file + ": too many areas: at most 100"};
    case RebuildOutcome::Kind::kNoSuchArea:
      return Failure{outcome.file + " has " + std::to_string(outcome.areas) + " areas; there is no area " +
                     std::to_string(outcome.area) + " to replace"};
    case RebuildOutcome::Kind::kWriteFailed:
      return Failure{"could not write " + outcome.file + ": " + outcome.reason + "; it is as it was"};
  }
  return Failure{"could not write " + outcome.file};
}

// The rebuild for standard output goes into a file in a fresh directory of
// its own, which is then copied out and removed: a refusal that the one
// pass finds late (a 101st area) must leave nothing half-written on the
// reader's side either, and the one writer of area files serves both.
Status RebuildToStandardOutput(const std::string& dataFile, std::span<const AreaReplacement> replacements,
                               std::ostream& out, RebuildOutcome& outcome) {
  const char* temporary = std::getenv("TMPDIR");
  std::string directory = std::string(temporary && *temporary ? temporary : "/tmp") + "/vyk-rebuild-XXXXXX";
  if (!::mkdtemp(directory.data())) return Failure{"could not make a directory for the rebuilt text in " + directory};
  const std::string path = directory + "/AREAS.TXT";
  struct Removed {
    const std::string& directory;
    const std::string& path;
    ~Removed() {
      ::unlink(path.c_str());
      ::rmdir(directory.c_str());
    }
  } removed{directory, path};
  outcome = RebuildDataFile(dataFile, replacements, path);
  if (const Status status = Rebuilt(outcome); !status) return status;
  std::ifstream rebuilt(path, std::ios::binary);
  char buffer[1 << 16];
  while (rebuilt.read(buffer, sizeof buffer) || rebuilt.gcount() > 0) out.write(buffer, rebuilt.gcount());
  if (rebuilt.bad()) return Failure{"could not read back the rebuilt text from " + path};
  return Succeeded();
}

// The areas given, once each, in the order of their numbers: "3", "7".
std::vector<std::string> ReplacedAreas(std::span<const AreaReplacement> replacements) {
  std::vector<int> numbers;
  for (const AreaReplacement& replacement : replacements) numbers.push_back(replacement.area);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<std::string> areas;
  for (const int number : numbers) areas.push_back(std::to_string(number));
  return areas;
}

}  // namespace

Status RunRebuildCommand(CommandCall& call) {
  const std::string& dataFile = call.Operand(0);
  const std::string& output = call.Operand(1);
  std::vector<AreaReplacement> replacements;
  for (const std::string& given : call.arguments.Values(kReplaceOption)) {
    const std::optional<AreaReplacement> replacement = ReplacementOf(given);
    if (!replacement) return call.UsageFailure("--replace wants N=FILE with N from 1 to 100, not " + given);
    replacements.push_back(*replacement);
  }

  if (!OpenAreaSource(dataFile)) return Failure{dataFile + ": file not found (or empty)"};
  // The data file is read once, by the rebuild; a refusal before it is said
  // only after one for the count of its areas, which comes first.
  const auto refuse = [&](const std::string& message) -> Status {
    if (const std::optional<RebuildOutcome> earlier = AreaCountRefusal(dataFile, replacements)) return Rebuilt(*earlier);
    return Failure{message};
  };
  const bool toStandardOutput = output == "-";
  if (!toStandardOutput && DenoteSameFile(output, dataFile)) {
    return refuse(output + ": the output cannot be the data file itself");
  }
  for (auto replacement = replacements.begin(); replacement != replacements.end(); ++replacement) {
    // A later one for the same area wins; this one is not read.
    const bool replaced = std::any_of(replacement + 1, replacements.end(),
                                      [&](const AreaReplacement& later) { return later.area == replacement->area; });
    if (!replaced && !OpenAreaSource(replacement->file)) return refuse(replacement->file + ": file not found (or empty)");
  }
  if (!toStandardOutput && HoldsSomething(output) && !call.Has(kForceOption)) {
    return refuse(output + " already exists and holds something; give --force to overwrite it");
  }
  RebuildOutcome outcome;
  Status status = Succeeded();
  if (toStandardOutput) {
    status = RebuildToStandardOutput(dataFile, replacements, call.streams.out, outcome);
  } else {
    // A file written over is kept in the trail beside it first, and the
    // rebuild that replaced it logged.
    const bool replacing = HoldsSomething(output);
    const std::string copy = replacing ? BackUpBeforeReplacing(output) : std::string();
    outcome = RebuildDataFile(dataFile, replacements, output);
    status = Rebuilt(outcome);
    if (status && replacing) LogRebuild(output, copy, ReplacedAreas(replacements));
  }
  const std::uint64_t leftOut = outcome.linesAboveFirstArea;
  if (status && leftOut > 0 && !call.Quiet()) {
    call.streams.err << "Left out " << leftOut << (leftOut == 1 ? " line" : " lines") << " above the first area.\n";
  }
  return status;
}

}  // namespace vyk

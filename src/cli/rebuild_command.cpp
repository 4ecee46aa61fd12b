#include "cli/rebuild_command.h"

#include <charconv>
#include <ostream>

#include "areas/area_file.h"
#include "areas/area_rebuild.h"
#include "areas/rebuild_checks.h"
#include "platform/same_file.h"

namespace vyk {

namespace {

struct Replacement {
  int area;
  std::string file;
};

// "N=FILE", N an area number; nothing when it is not one.
std::optional<Replacement> ReplacementOf(const std::string& given) {
  const std::size_t equals = given.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == given.size()) return std::nullopt;
  int area = 0;
  const auto [end, error] = std::from_chars(given.data(), given.data() + equals, area);
  if (error != std::errc{} || end != given.data() + equals || !IsAreaNumber(area)) return std::nullopt;
  return Replacement{area, given.substr(equals + 1)};
}

}  // namespace

Status RunRebuildCommand(CommandCall& call) {
  const std::string& dataFile = call.Operand(0);
  const std::string& output = call.Operand(1);
  std::vector<Replacement> replacements;
  for (const std::string& given : call.arguments.Values(kReplaceOption)) {
    const std::optional<Replacement> replacement = ReplacementOf(given);
    if (!replacement) return call.UsageFailure("--replace wants N=FILE with N from 1 to 100, not " + given);
    replacements.push_back(*replacement);
  }

  AreaTable table;
  switch (LoadAreaNames(table, dataFile)) {
    case LoadOutcome::kNotFound: return Failure{dataFile + ": file not found (or empty)"};
    case LoadOutcome::kTooManyAreas: return Failure{dataFile + ": too many areas: at most 100"};
    case LoadOutcome::kLoaded: break;
  }
  for (const Replacement& replacement : replacements) {
    if (replacement.area > table.count) {
      return Failure{dataFile + " has " + std::to_string(table.count) + " areas; there is no area " +
                     std::to_string(replacement.area) + " to replace"};
    }
    SetReplacement(table, replacement.area, replacement.file);
  }
  if (DenoteSameFile(output, dataFile)) return Failure{output + ": the output cannot be the data file itself"};
  if (const std::optional<std::string> missing = MissingAreaSource(table)) {
    return Failure{*missing + ": file not found (or empty)"};
  }
  if (HoldsSomething(output) && !call.Has(kForceOption)) {
    return Failure{output + " already exists and holds something; give --force to overwrite it"};
  }
  const RebuildOutcome outcome = RebuildAreaFile(table, output);
  switch (outcome.kind) {
    case RebuildOutcome::Kind::kWritten: return Succeeded();
    case RebuildOutcome::Kind::kSourceNotFound: return Failure{outcome.file + ": file not found (or empty)"};
    case RebuildOutcome::Kind::kWriteFailed:
      return Failure{"could not write " + outcome.file + ": " + outcome.reason + "; it is as it was"};
  }
  return Failure{"could not write " + output};
}

}  // namespace vyk

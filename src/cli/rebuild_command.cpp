/*
 * Rebuilds an area file from a data file, with single areas taken from other files where --replace
 * says so. The command checks everything it can before it writes: first the --replace values, then
 * the area table loaded from the data file, then the output and the source files. RebuildAreaFile
 * does the writing, straight to the output or by way of a temporary file when the output is "-".
 * Rebuilt turns its outcome into the status the command returns.
 */
#include "cli/rebuild_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include "areas/area_file.h"
#include "areas/area_lines.h"
#include "areas/area_rebuild.h"
#include "areas/rebuild_checks.h"
#include "platform/same_file.h"
#include "platform/text_line_reader.h"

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
  // Parsing must stop exactly at the "=": "3x=F" stops at the x and is refused, and so is a number
  // outside the range of areas.
  if (error != std::errc{} || end != given.data() + equals || !IsAreaNumber(area)) return std::nullopt;
  return Replacement{area, given.substr(equals + 1)};
}

// The lines of the data file above its first area, which no rebuild keeps.
std::uint64_t LinesAboveFirstArea(const std::string& dataFile) {
  std::optional<FileSlot> file = OpenAreaSource(dataFile);
  // A file that cannot be opened counts as no lines, since this number only feeds a notice.
  if (!file) return 0;
  TextLineReader reader(std::move(*file));
  std::uint64_t lines = 0;
  while (const std::optional<std::string_view> line = reader.Next()) {
    // The first header ends the count; in a file without a header it would be the count of all
    // lines.
    if (KindOfAreaLine(*line) == AreaLineKind::kHeader) break;
    ++lines;
  }
  return lines;
}

Status Rebuilt(const RebuildOutcome& outcome) {
  switch (outcome.kind) {
    case RebuildOutcome::Kind::kWritten: return Succeeded();
    case RebuildOutcome::Kind::kSourceNotFound: return Failure{outcome.file + ": file not found (or empty)"};
    case RebuildOutcome::Kind::kWriteFailed:
      return Failure{"could not write " + outcome.file + ": " + outcome.reason + "; it is as it was"};
  }
  return Failure{"could not write " + outcome.file};
}

// The rebuild for standard output goes into a file in a fresh directory of
// its own, which is then copied out and removed: the one writer of area
// files, with its checks, serves both.
Status RebuildToStandardOutput(const AreaTable& table, std::ostream& out) {
  const char* temporary = std::getenv("TMPDIR");
  // An empty TMPDIR is treated like one that is not set. mkdtemp replaces the six X in place, so
  // the string holds the real name afterwards.
  std::string directory = std::string(temporary && *temporary ? temporary : "/tmp") + "/vyk-rebuild-XXXXXX";
  if (!::mkdtemp(directory.data())) return Failure{"could not make a directory for the rebuilt text in " + directory};
  const std::string path = directory + "/AREAS.TXT";
  // The destructor cleans up on each return below, failures included. The file goes first because
  // rmdir removes only an empty directory, and both strings must outlive this object, which only
  // refers to them.
  struct Removed {
    const std::string& directory;
    const std::string& path;
    ~Removed() {
      ::unlink(path.c_str());
      ::rmdir(directory.c_str());
    }
  } removed{directory, path};
  if (const Status status = Rebuilt(RebuildAreaFile(table, path)); !status) return status;
  std::ifstream rebuilt(path, std::ios::binary);
  // The last block is usually short, which makes read fail although bytes arrived, so gcount
  // decides too: 70000 bytes go out as 65536 and then 4464.
  char buffer[1 << 16];
  while (rebuilt.read(buffer, sizeof buffer) || rebuilt.gcount() > 0) out.write(buffer, rebuilt.gcount());
  if (rebuilt.bad()) return Failure{"could not read back the rebuilt text from " + path};
  return Succeeded();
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
    // ReplacementOf checked only the general range. In a data file of 40 areas, area 41 passes
    // there and is refused here.
    if (replacement.area > table.count) {
      return Failure{dataFile + " has " + std::to_string(table.count) + " areas; there is no area " +
                     std::to_string(replacement.area) + " to replace"};
    }
    SetReplacement(table, replacement.area, replacement.file);
  }
  // With "-" there is no output file, so the checks for the same file and for overwriting do not
  // apply.
  const bool toStandardOutput = output == "-";
  if (!toStandardOutput && DenoteSameFile(output, dataFile)) {
    return Failure{output + ": the output cannot be the data file itself"};
  }
  if (const std::optional<std::string> missing = MissingAreaSource(table)) {
    return Failure{*missing + ": file not found (or empty)"};
  }
  if (!toStandardOutput && HoldsSomething(output) && !call.Has(kForceOption)) {
    return Failure{output + " already exists and holds something; give --force to overwrite it"};
  }
  const std::uint64_t leftOut = LinesAboveFirstArea(dataFile);
  const Status status =
      toStandardOutput ? RebuildToStandardOutput(table, call.streams.out) : Rebuilt(RebuildAreaFile(table, output));
  // The notice goes to the error stream, so that standard output carries nothing but the rebuilt
  // text, and it is given only when the rebuild succeeded.
  if (status && leftOut > 0 && !call.Quiet()) {
    call.streams.err << "Left out " << leftOut << (leftOut == 1 ? " line" : " lines") << " above the first area.\n";
  }
  return status;
}

}  // namespace vyk

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "areas/area_table.h"

namespace vyk {

struct RebuildOutcome {
  enum class Kind {
    kWritten,
    kSourceNotFound,  // the data file or a replacement file is missing, empty or unreadable
    kWriteFailed,     // the output could not be written; it is as it was
    kTooManyAreas,    // the data file has more than 100 header lines
    kNoSuchArea,      // a replacement names an area the data file does not have
  };
  Kind kind = Kind::kWritten;
  // The file concerned: the source not found, or the output as found on disk.
  std::string file{};
  // Why the write failed.
  std::string reason{};
  // kNoSuchArea: the area asked for, and how many the data file has.
  int area = 0;
  int areas = 0;
  // RebuildDataFile: the lines above the data file's first area, which no
  // rebuild keeps.
  std::uint64_t linesAboveFirstArea = 0;
};

// Writes a new area data file: for each area in order its header line, then
// the lines of its replacement file or else its own text from the data file,
// and the end line last. Every file is read line by line and the output goes
// into a temporary file that replaces `outputName` only when it is whole, so
// an output that is also a source is read as it was. Nothing is written
// unless every source is there, and nothing into a file that may not be
// replaced (WhyNotReplaceable), such as a game file VYK holds open.
RebuildOutcome RebuildAreaFile(const AreaTable& table, const std::string& outputName);

// An area whose text comes from a file of its own.
struct AreaReplacement {
  int area;
  std::string file;
};

// The same rebuild for the areas of a data file as it is, read once: the
// areas are its header lines, taken as the text goes into the temporary
// file. A 101st header line, or a replacement for an area beyond the last
// (the first such in `replacements`; a later one for the same area wins),
// discards the temporary file, and the output is as it was.
RebuildOutcome RebuildDataFile(const std::string& dataFile, std::span<const AreaReplacement> replacements,
                               const std::string& outputName);

// What RebuildDataFile would refuse for the count of the data file's areas
// (kTooManyAreas, kNoSuchArea, or kSourceNotFound when it cannot be read),
// found by reading its header lines only; nothing when it would not.
std::optional<RebuildOutcome> AreaCountRefusal(const std::string& dataFile, std::span<const AreaReplacement> replacements);

}  // namespace vyk

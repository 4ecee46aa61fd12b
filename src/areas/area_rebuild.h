#pragma once

#include <string>

#include "areas/area_table.h"

namespace vyk {

struct RebuildOutcome {
  enum class Kind {
    kWritten,
    kSourceNotFound,  // the data file or a replacement file is missing, empty or unreadable
    kWriteFailed,     // the output could not be written; it is as it was
  };
  Kind kind = Kind::kWritten;
  // The file concerned: the source not found, or the output as found on disk.
  std::string file{};
  // Why the write failed.
  std::string reason{};
};

// Writes a new area data file: for each area in order its header line, then
// the lines of its replacement file or else its own text from the data file,
// and the end line last. Every file is read line by line and the output goes
// into a temporary file that replaces `outputName` only when it is whole, so
// an output that is also a source is read as it was. Nothing is written
// unless every source is there, and nothing into a file that may not be
// replaced (WhyNotReplaceable), such as a game file VYK holds open.
RebuildOutcome RebuildAreaFile(const AreaTable& table, const std::string& outputName);

}  // namespace vyk

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "areas/area_table.h"
#include "platform/files/file_slot.h"
#include "platform/files/text_line_reader.h"

namespace vyk {

// A file the builder reads lines from, opened when it is a regular file that
// is not empty; nothing when it is missing, empty or cannot be read.
std::optional<FileSlot> OpenAreaSource(const std::string& fileName);

enum class LoadOutcome {
  kLoaded,
  kNotFound,      // missing, empty or unreadable
  kTooManyAreas,  // more than 100 header lines; a rebuild would drop areas
};

// Replaces the names and the count by the header lines of the file and makes
// it the data file; the replacement files stay. Unless loaded, the table is
// as it was.
LoadOutcome LoadAreaNames(AreaTable& table, const std::string& fileName);

// The lines of one area's text, read as they are asked for: all lines of its
// replacement file, or else its text in the data file (the lines after the
// first header line of its name up to the next marker line).
class AreaText {
 public:
  // Nothing when the file the text comes from is not found, or when the area
  // has no replacement file and no data file has been loaded.
  static std::optional<AreaText> Open(const AreaTable& table, int area);

  bool FromReplacement() const { return fromReplacement_; }
  // The next line, valid until the next call; nothing after the last.
  std::optional<std::string_view> NextLine();

 private:
  AreaText(TextLineReader reader, bool fromReplacement, std::string name);

  TextLineReader reader_;
  bool fromReplacement_;
  std::string name_;
  bool inText_;
  bool done_ = false;
};

}  // namespace vyk

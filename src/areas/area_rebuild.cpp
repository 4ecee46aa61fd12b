#include "areas/area_rebuild.h"

#include <array>
#include <optional>
#include <string_view>

#include "areas/area_file.h"
#include "areas/area_lines.h"
#include "platform/replacing_file.h"
#include "platform/text_line_reader.h"

namespace vyk {

namespace {

using Kind = RebuildOutcome::Kind;

// The replacement file of every area to be written, opened before anything
// is written; each gets its reading buffer only while it is copied.
using ReplacementFiles = std::array<std::optional<FileSlot>, kMostAreas + 1>;

void WriteLine(ReplacingFile& output, std::string_view line) {
  output.Write(line);
  output.Write(kAreaLineEnd);
}

class Rebuild {
 public:
  Rebuild(const AreaTable& table, FileSlot data, ReplacementFiles& replacements, ReplacingFile& output)
      : table_(table), data_(std::move(data)), replacements_(replacements), output_(output) {
    current_ = data_.Next();
  }

  // False when a source could not be read to its end; Unreadable() names it.
  bool Run() {
    for (int area = 1; area <= table_.count && !output_.Failed(); ++area) {
      if (!WriteArea(area)) return false;
    }
    WriteLine(output_, kAreaMarker);
    if (data_.Failed()) unreadable_ = table_.dataFileName;
    return unreadable_.empty();
  }

  const std::string& Unreadable() const { return unreadable_; }

 private:
  bool WriteArea(int area) {
    const std::string& name = table_.Name(area);
    output_.Write(kAreaMarker);
    WriteLine(output_, name);
    // End lines are passed over too: one between two areas must not cost the
    // next area its text.
    while (current_ && KindOfAreaLine(*current_) != AreaLineKind::kHeader) current_ = data_.Next();
    std::optional<FileSlot>& replacement = replacements_[static_cast<std::size_t>(area)];
    if (current_ && IsHeaderOf(*current_, name)) {
      // The area's own text, written only when nothing replaces it.
      if (replacement) {
        for (current_ = data_.Next(); current_ && !IsMarkerLine(*current_); current_ = data_.Next()) {
        }
      } else {
        current_ = data_.CopyLinesUntil(IsMarkerLine, write_);
      }
    }
    if (!replacement) return true;
    TextLineReader reader(std::move(*replacement));
    reader.CopyLinesUntil(NoLine, write_);
    if (reader.Failed()) unreadable_ = table_.Replacement(area);
    return !reader.Failed();
  }

  static bool NoLine(std::string_view) { return false; }

  const AreaTable& table_;
  TextLineReader data_;
  ReplacementFiles& replacements_;
  ReplacingFile& output_;
  std::optional<std::string_view> current_;
  std::string unreadable_;
  const TextLineReader::Sink write_ = [this](std::string_view bytes) { output_.Write(bytes); };
};

RebuildOutcome NotFound(const std::string& file) { return {Kind::kSourceNotFound, file, {}}; }

}  // namespace

RebuildOutcome RebuildAreaFile(const AreaTable& table, const std::string& outputName) {
  // Before the sources are opened: an output that is also one is allowed.
  if (const std::string why = WhyNotReplaceable(outputName); !why.empty()) {
    return {Kind::kWriteFailed, ResolveTypedName(outputName), why};
  }
  std::optional<FileSlot> data = OpenAreaSource(table.dataFileName);
  if (!data) return NotFound(table.dataFileName);
  ReplacementFiles replacements;
  for (int area = 1; area <= table.count; ++area) {
    const std::string& fileName = table.Replacement(area);
    if (fileName.empty()) continue;
    std::optional<FileSlot>& file = replacements[static_cast<std::size_t>(area)];
    file = OpenAreaSource(fileName);
    if (!file) return NotFound(fileName);
  }
  ReplacingFile output(outputName);
  if (output.Failed()) return {Kind::kWriteFailed, output.Path(), output.Failure()};
  Rebuild rebuild(table, std::move(*data), replacements, output);
  if (!rebuild.Run()) return NotFound(rebuild.Unreadable());
  if (!output.Commit()) return {Kind::kWriteFailed, output.Path(), output.Failure()};
  return {};
}

}  // namespace vyk

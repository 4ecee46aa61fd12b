#include "areas/area_rebuild.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "areas/area_file.h"
#include "areas/area_lines.h"
#include "platform/files/replacing_file.h"
#include "platform/files/text_line_reader.h"

namespace vyk {

namespace {

using Kind = RebuildOutcome::Kind;

// The replacement file of every area to be written, opened before anything
// is written; each gets its reading buffer only while it is copied.
using ReplacementFiles = std::array<std::optional<FileSlot>, kMostAreas + 1>;
using ReplacementNames = std::array<std::string, kMostAreas + 1>;

void WriteLine(ReplacingFile& output, std::string_view line) {
  output.Write(line);
  output.Write(kAreaLineEnd);
}

bool IsHeaderLine(std::string_view line) { return KindOfAreaLine(line) == AreaLineKind::kHeader; }

RebuildOutcome NotFound(const std::string& file) { return {Kind::kSourceNotFound, file, {}}; }

// The data file's lines, copied or passed over up to the next marker line;
// only a line that holds the marker is looked at on its own.
class AreaLines {
 public:
  explicit AreaLines(FileSlot data) : data_(std::move(data)) { current_ = data_.Next(); }

  const std::optional<std::string_view>& Current() const { return current_; }
  bool Failed() const { return data_.Failed(); }

  // To the next header line; end lines and the text around them go, and
  // `passed` counts them.
  void PassToHeader(std::uint64_t* passed = nullptr) {
    const TextLineReader::Sink counted = [passed](std::string_view bytes) {
      *passed += static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    };
    while (current_ && !IsHeaderLine(*current_)) {
      // The current line was read on its own; the lines copied end in LF.
      if (passed) ++*passed;
      current_ = data_.CopyLinesUntil(IsHeaderLine, passed ? counted : discard_, kAreaMarker);
    }
  }
  // The text below the current line, to `out` or (without) nowhere.
  void TakeText(const TextLineReader::Sink* out) {
    current_ = data_.CopyLinesUntil(IsMarkerLine, out ? *out : discard_, kAreaMarker);
  }

 private:
  TextLineReader data_;
  std::optional<std::string_view> current_;
  const TextLineReader::Sink discard_ = [](std::string_view) {};
};

// Copies a replacement file whole; false when it could not be read to its end.
bool CopyReplacement(FileSlot& file, const TextLineReader::Sink& out) {
  TextLineReader reader(std::move(file));
  reader.CopyToEnd(out);
  return !reader.Failed();
}

class Rebuild {
 public:
  Rebuild(const AreaTable& table, FileSlot data, ReplacementFiles& replacements, ReplacingFile& output)
      : table_(table), data_(std::move(data)), replacements_(replacements), output_(output) {}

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
    data_.PassToHeader();
    std::optional<FileSlot>& replacement = replacements_[static_cast<std::size_t>(area)];
    // The area's own text, written only when nothing replaces it.
    if (data_.Current() && IsHeaderOf(*data_.Current(), name)) data_.TakeText(replacement ? nullptr : &write_);
    if (!replacement) return true;
    if (!CopyReplacement(*replacement, write_)) unreadable_ = table_.Replacement(area);
    return unreadable_.empty();
  }

  const AreaTable& table_;
  AreaLines data_;
  ReplacementFiles& replacements_;
  ReplacingFile& output_;
  std::string unreadable_;
  const TextLineReader::Sink write_ = [this](std::string_view bytes) { output_.Write(bytes); };
};

// The rebuild of a data file as it is: each header line starts the next area.
class OnePassRebuild {
 public:
  OnePassRebuild(FileSlot data, const ReplacementNames& names, ReplacementFiles& replacements, ReplacingFile& output)
      : data_(std::move(data)), names_(names), replacements_(replacements), output_(output) {}

  RebuildOutcome Run(const std::string& dataFile, std::span<const AreaReplacement> asked) {
    std::uint64_t linesAbove = 0;
    for (data_.PassToHeader(&linesAbove); data_.Current() && !output_.Failed(); data_.PassToHeader()) {
      if (++areas_ > kMostAreas) return {Kind::kTooManyAreas, dataFile, {}};
      output_.Write(kAreaMarker);
      WriteLine(output_, AreaNameOfHeader(*data_.Current()));
      std::optional<FileSlot>& replacement = replacements_[static_cast<std::size_t>(areas_)];
      data_.TakeText(replacement ? nullptr : &write_);
      if (replacement && !CopyReplacement(*replacement, write_)) return NotFound(names_[static_cast<std::size_t>(areas_)]);
    }
    if (data_.Failed()) return NotFound(dataFile);
    for (const AreaReplacement& replacement : asked) {
      if (replacement.area > areas_) return {Kind::kNoSuchArea, dataFile, {}, replacement.area, areas_};
    }
    WriteLine(output_, kAreaMarker);
    RebuildOutcome written;
    written.linesAboveFirstArea = linesAbove;
    return written;
  }

 private:
  AreaLines data_;
  const ReplacementNames& names_;
  ReplacementFiles& replacements_;
  ReplacingFile& output_;
  int areas_ = 0;
  const TextLineReader::Sink write_ = [this](std::string_view bytes) { output_.Write(bytes); };
};

// Opens the replacement file of each area named; the name of the first that
// is not there, empty when all are.
std::string OpenReplacements(const ReplacementNames& names, ReplacementFiles& files) {
  for (std::size_t area = 1; area < names.size(); ++area) {
    if (names[area].empty()) continue;
    files[area] = OpenAreaSource(names[area]);
    if (!files[area]) return names[area];
  }
  return {};
}

}  // namespace

RebuildOutcome RebuildAreaFile(const AreaTable& table, const std::string& outputName) {
  // Before the sources are opened: an output that is also one is allowed.
  if (const std::string why = WhyNotReplaceable(outputName); !why.empty()) {
    return {Kind::kWriteFailed, ResolveTypedName(outputName), why};
  }
  std::optional<FileSlot> data = OpenAreaSource(table.dataFileName);
  if (!data) return NotFound(table.dataFileName);
  ReplacementNames names;
  for (int area = 1; area <= table.count; ++area) names[static_cast<std::size_t>(area)] = table.Replacement(area);
  ReplacementFiles replacements;
  if (const std::string missing = OpenReplacements(names, replacements); !missing.empty()) return NotFound(missing);
  ReplacingFile output(outputName);
  if (output.Failed()) return {Kind::kWriteFailed, output.Path(), output.Failure()};
  Rebuild rebuild(table, std::move(*data), replacements, output);
  if (!rebuild.Run()) return NotFound(rebuild.Unreadable());
  if (!output.Commit()) return {Kind::kWriteFailed, output.Path(), output.Failure()};
  return {};
}

std::optional<RebuildOutcome> AreaCountRefusal(const std::string& dataFile, std::span<const AreaReplacement> replacements) {
  AreaTable table;
  switch (LoadAreaNames(table, dataFile)) {
    case LoadOutcome::kNotFound: return NotFound(dataFile);
    case LoadOutcome::kTooManyAreas: return RebuildOutcome{Kind::kTooManyAreas, dataFile, {}};
    case LoadOutcome::kLoaded: break;
  }
  for (const AreaReplacement& replacement : replacements) {
    if (replacement.area > table.count) return RebuildOutcome{Kind::kNoSuchArea, dataFile, {}, replacement.area, table.count};
  }
  return std::nullopt;
}

RebuildOutcome RebuildDataFile(const std::string& dataFile, std::span<const AreaReplacement> replacements,
                               const std::string& outputName) {
  std::optional<FileSlot> data = OpenAreaSource(dataFile);
  if (!data) return NotFound(dataFile);
  // A refusal found before the pass comes after one for the count of areas,
  // which the pass would have found first.
  const auto refused = [&](RebuildOutcome outcome) {
    return AreaCountRefusal(dataFile, replacements).value_or(std::move(outcome));
  };
  if (const std::string why = WhyNotReplaceable(outputName); !why.empty()) {
    return refused({Kind::kWriteFailed, ResolveTypedName(outputName), why});
  }
  ReplacementNames names;
  for (const AreaReplacement& replacement : replacements) {
    if (IsAreaNumber(replacement.area)) names[static_cast<std::size_t>(replacement.area)] = replacement.file;
  }
  ReplacementFiles files;
  if (const std::string missing = OpenReplacements(names, files); !missing.empty()) return refused(NotFound(missing));
  ReplacingFile output(outputName);
  if (output.Failed()) return refused({Kind::kWriteFailed, output.Path(), output.Failure()});
  OnePassRebuild rebuild(std::move(*data), names, files, output);
  RebuildOutcome outcome = rebuild.Run(dataFile, replacements);
  if (outcome.kind != Kind::kWritten) return outcome;
  if (!output.Commit()) return {Kind::kWriteFailed, output.Path(), output.Failure()};
  return outcome;
}

}  // namespace vyk

/*
 * Reads area names and area texts line by line from the data file and the replacement files.
 * LoadAreaNames gathers the names aside and changes the table only after the whole file was read.
 * AreaText picks the file an area's text comes from and keeps its place between calls in reader_,
 * inText_ and done_.
 */
#include "areas/area_file.h"

#include <vector>

#include "areas/area_lines.h"

namespace vyk {

std::optional<FileSlot> OpenAreaSource(const std::string& fileName) {
  if (fileName.empty()) return std::nullopt;
  FileSlot slot = FileSlot::OpenForReading(fileName);
  if (!slot.IsOpen() || slot.Length() == 0) return std::nullopt;
  return slot;
}

LoadOutcome LoadAreaNames(AreaTable& table, const std::string& fileName) {
  std::optional<FileSlot> file = OpenAreaSource(fileName);
  if (!file) return LoadOutcome::kNotFound;
  std::optional<TextLineReader> reader(std::move(*file));
  std::vector<std::string> names;
  while (const std::optional<std::string_view> line = reader->Next()) {
    if (KindOfAreaLine(*line) != AreaLineKind::kHeader) continue;
    // Tested before the name is added: the 100th header still fits, and the 101st ends the load.
    if (names.size() == kMostAreas) return LoadOutcome::kTooManyAreas;
    names.emplace_back(AreaNameOfHeader(*line));
  }
  if (reader->Failed()) return LoadOutcome::kNotFound;
  // No failure can be reported from here on, so the table may change. Without the clearing,
  // loading 10 areas over 30 would leave names 11 to 30 in the list.
  for (std::string& name : table.names) name.clear();
  for (std::size_t i = 0; i < names.size(); ++i) table.names[i + 1] = std::move(names[i]);
  table.count = static_cast<int>(names.size());
  table.dataFileName = fileName;
  return LoadOutcome::kLoaded;
}

// A replacement file is text from its first line, so inText_ starts true for it; in the data file
// the area's header must be found first.
AreaText::AreaText(TextLineReader reader, bool fromReplacement, std::string name)
    : reader_(std::move(reader)), fromReplacement_(fromReplacement), name_(std::move(name)), inText_(fromReplacement) {}

std::optional<AreaText> AreaText::Open(const AreaTable& table, int area) {
  if (!IsAreaNumber(area)) return std::nullopt;
  const bool fromReplacement = !table.Replacement(area).empty();
  std::optional<FileSlot> file = OpenAreaSource(fromReplacement ? table.Replacement(area) : table.dataFileName);
  if (!file) return std::nullopt;
  return AreaText(TextLineReader(std::move(*file)), fromReplacement, table.Name(area));
}

std::optional<std::string_view> AreaText::NextLine() {
  if (done_) return std::nullopt;
  // An area without a name has no header line, so no text in the data file.
  if (!inText_ && name_.empty()) done_ = true;
  while (!done_ && !inText_) {
    const std::optional<std::string_view> line = reader_.Next();
    if (!line) {
      done_ = true;
    } else if (IsHeaderOf(*line, name_)) {
      inText_ = true;
    }
  }
  if (done_) return std::nullopt;
  const std::optional<std::string_view> line = reader_.Next();
  // A marker line ends the text in the data file only; in a replacement file it is handed out like
  // other lines.
  if (!line || (!fromReplacement_ && IsMarkerLine(*line))) {
    done_ = true;
    return std::nullopt;
  }
  return line;
}

}  // namespace vyk

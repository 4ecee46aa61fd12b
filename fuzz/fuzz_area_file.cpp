// Any bytes as an area data file and a replacement file: load names, the
// text of areas, and a rebuild, each compared with a plain reference of the
// rules. The input: a byte of choices, a byte choosing the area that gets
// the replacement file, a byte where the data file ends (in 256ths of the
// rest), then the data file's bytes and the replacement file's.
// Choices: bit 0 gives an area the replacement file, bit 1 adds an area
// "Added" before the rebuild, bit 2 makes the replacement's area the added
// one.
// Load names gives the names of the header lines, or refuses more than 100
// (the table unchanged); an empty file is not found. Each area's text is its
// replacement's lines, or the text lines after the first header line of its
// name up to the next marker line. The rebuild writes, for each area, "@#"
// and its name, then its replacement's lines or its own text, and the end
// line last, every line ended by CR LF; an empty replacement file is not
// found and leaves the old output as it was. No other file appears.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areas/area_file.h"
#include "areas/area_rebuild.h"
#include "areas/area_table.h"
#include "fuzz/fuzz_support.h"

using vyk::fuzz::Fail;

namespace {

constexpr const char* kDataName = "AREAS.TXT";
constexpr const char* kReplacementName = "REPL.TXT";
constexpr const char* kOutputName = "OUT.TXT";
constexpr std::string_view kOldOutput = "old output";
constexpr std::size_t kChoices = 3;
// The texts of this many areas are compared; each reads the data file anew.
constexpr int kAreasLookedAt = 8;

// --- the reference: the rules, written as plainly as they read ---

// Lines end in LF, a CR before it is no part of the line; a last line without
// an end counts too.
std::vector<std::string> LinesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  // One Ctrl-Z that ends the file (old DOS editors leave one) is no part of it.
  if (bytes.ends_with('\x1A')) bytes.remove_suffix(1);
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

std::string Trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool IsMarker(const std::string& line) { return Trimmed(line).starts_with("@#"); }
bool IsHeader(const std::string& line) { return IsMarker(line) && Trimmed(line).size() > 2; }
std::string NameOf(const std::string& line) { return Trimmed(line).substr(2); }
bool IsHeaderOf(const std::string& line, const std::string& name) {
  return !name.empty() && IsHeader(line) && NameOf(line) == name;
}

std::vector<std::string> ReferenceText(const vyk::AreaTable& table, int area, const std::vector<std::string>& data,
                                       const std::vector<std::string>& replacement) {
  if (!table.Replacement(area).empty()) return replacement;
  std::vector<std::string> text;
  std::size_t at = 0;
  while (at < data.size() && !IsHeaderOf(data[at], table.Name(area))) ++at;
  if (at == data.size()) return text;
  for (++at; at < data.size() && !IsMarker(data[at]); ++at) text.push_back(data[at]);
  return text;
}

// End lines between areas are passed over like text lines, so that one does
// not cost the next area its text.
std::string ReferenceRebuild(const vyk::AreaTable& table, const std::vector<std::string>& data,
                             const std::vector<std::string>& replacement) {
  std::string output;
  const auto write = [&output](const std::string& line) { output += line + "\r\n"; };
  std::size_t current = 0;
  for (int area = 1; area <= table.count; ++area) {
    const std::string& name = table.Name(area);
    write("@#" + name);
    while (current < data.size() && !IsHeader(data[current])) ++current;
    std::vector<std::string> own;
    if (current < data.size() && IsHeaderOf(data[current], name)) {
      for (++current; current < data.size() && !IsMarker(data[current]); ++current) own.push_back(data[current]);
    }
    for (const std::string& line : table.Replacement(area).empty() ? own : replacement) write(line);
  }
  write("@#");
  return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kChoices) return -1;
  const vyk::fuzz::InOwnDirectory inOwnDirectory;
  vyk::fuzz::EmptyCurrentDirectory();
  const std::uint8_t choices = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + kChoices, size - kChoices);
  const std::size_t split = rest.size() * data[2] / 256;
  const std::string_view dataBytes = rest.substr(0, split);
  const std::string_view replacementBytes = rest.substr(split);
  vyk::fuzz::WriteWholeFile(kDataName, dataBytes);
  vyk::fuzz::WriteWholeFile(kReplacementName, replacementBytes);
  vyk::fuzz::WriteWholeFile(kOutputName, kOldOutput);
  const std::vector<std::string> files = vyk::fuzz::CurrentDirectoryEntries();
  const std::vector<std::string> dataLines = LinesOf(dataBytes);
  const std::vector<std::string> replacementLines = LinesOf(replacementBytes);

  std::vector<std::string> names;
  for (const std::string& line : dataLines) {
    if (IsHeader(line)) names.push_back(NameOf(line));
  }
  vyk::AreaTable table;
  table.names[1] = "Kept";
  table.count = 1;
  const vyk::LoadOutcome loaded = vyk::LoadAreaNames(table, kDataName);
  if (dataBytes.empty()) {
    if (loaded != vyk::LoadOutcome::kNotFound) Fail("an empty data file was loaded");
    return 0;
  }
  if (names.size() > static_cast<std::size_t>(vyk::kMostAreas)) {
    if (loaded != vyk::LoadOutcome::kTooManyAreas) Fail("more than 100 areas were not refused");
    if (table.count != 1 || table.Name(1) != "Kept" || !table.dataFileName.empty()) Fail("a refused load changed the table");
    return 0;
  }
  if (loaded != vyk::LoadOutcome::kLoaded) Fail("a data file was not loaded");
  if (table.count != static_cast<int>(names.size()) || table.dataFileName != kDataName) Fail("the count or the name is wrong");
  for (int area = 1; area <= vyk::kMostAreas; ++area) {
    const std::string expected = area <= table.count ? names[static_cast<std::size_t>(area - 1)] : "";
    if (table.Name(area) != expected) Fail("an area name is not its header line's");
  }

  if ((choices & 2) && !vyk::AddArea(table, "Added")) {
    if (table.count != vyk::kMostAreas) Fail("an area could not be added below 100");
  }
  if (choices & 1) {
    const int area = (choices & 4) ? table.count : 1 + data[1] % vyk::kMostAreas;
    if (area >= 1) vyk::SetReplacement(table, area, kReplacementName);
  }
  bool replaced = false;
  for (int area = 1; area <= table.count; ++area) replaced = replaced || !table.Replacement(area).empty();

  for (int area = 1; area <= std::min(table.count, kAreasLookedAt); ++area) {
    std::optional<vyk::AreaText> text = vyk::AreaText::Open(table, area);
    const bool fromReplacement = !table.Replacement(area).empty();
    if (!text) {
      if (!(fromReplacement && replacementBytes.empty())) Fail("an area's text did not open");
      continue;
    }
    std::vector<std::string> lines;
    while (const std::optional<std::string_view> line = text->NextLine()) lines.emplace_back(*line);
    if (lines != ReferenceText(table, area, dataLines, replacementLines)) Fail("an area's text is not what the rules say");
  }

  const vyk::RebuildOutcome outcome = vyk::RebuildAreaFile(table, kOutputName);
  const std::string output = vyk::fuzz::ReadWholeFile(kOutputName).value_or("");
  if (replaced && replacementBytes.empty()) {
    if (outcome.kind != vyk::RebuildOutcome::Kind::kSourceNotFound || outcome.file != kReplacementName) {
      Fail("an empty replacement file was not refused");
    }
    if (output != kOldOutput) Fail("a refused rebuild changed the output");
  } else {
    if (outcome.kind != vyk::RebuildOutcome::Kind::kWritten) Fail("the rebuild failed");
    if (output != ReferenceRebuild(table, dataLines, replacementLines)) Fail("the rebuild is not what the rules say");
  }
  if (vyk::fuzz::CurrentDirectoryEntries() != files) Fail("a file appeared or went");
  return 0;
}

#include "console/line_entry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/art/screen_files.h"
#include "console/blanks.h"
#include "console/colours.h"
#include "platform/files/file_slot.h"

namespace vyk {

namespace {

constexpr int kAboutColumn = 3;
constexpr std::string_view kInclusion = "%%";

// The rows that may tell about the field, nearest to the entry first.
constexpr std::array<int, 24> kAboutRows = {21, 22, 23, 24, 25, 19, 18, 17, 16, 15, 14, 13,
                                            12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};

bool RowIsBlank(const Screen& screen, int row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    const Cell& cell = screen.CellAt(row, column);
    if ((cell.glyph != ' ' && cell.glyph != 0) || BackgroundOf(cell.attribute) != kBlack) return false;
  }
  return true;
}

std::optional<int> FreeRow(const Screen& screen) {
  for (int row : kAboutRows) {
    if (RowIsBlank(screen, row)) return row;
  }
  return std::nullopt;
}

void AppendCharacters(std::string& text, std::size_t count) {
  text += std::to_string(count);
  text += count == 1 ? " character" : " characters";
}

// Up brings something to edit: an empty text would only clear the line.
bool OffersUp(const EntryField& field) { return field.recalled && !field.recalled->empty(); }

// What the row says while `typed` stands in the line, into `about` (kept
// from key to key, so that each key costs no new memory).
void AboutTextInto(const EntryField& field, const std::string& typed, std::string& about) {
  about.assign(field.name).append(": ");
  if (field.width == 0) {
    about += field.takes;
  } else if (typed.starts_with(kInclusion)) {
    about += "the file's text, cut to ";
    AppendCharacters(about, field.width);
    return;
  } else {
    if (!field.holds.empty()) about.append(field.holds).append(", ");
    about += "up to ";
    AppendCharacters(about, field.width);
    if (typed.size() > field.width) {
      about.append("; ").append(std::to_string(typed.size())).append(" typed: cut to ").append(std::to_string(field.width));
      return;
    }
  }
  if (OffersUp(field)) about.append("; Up: ").append(field.recalledIs);
}

// What of the typed line AboutTextInto depends on: whether it includes a file,
// and how long it is once it is longer than the field.
std::pair<bool, std::size_t> WhatAboutTextDependsOn(const EntryField& field, const std::string& typed) {
  const bool inclusion = typed.starts_with(kInclusion);
  const bool tooLong = field.width != 0 && !inclusion && typed.size() > field.width;
  return {inclusion, tooLong ? typed.size() : 0};
}

// The row that tells about the field; it was blank and is blank again when
// the entry ends. Drawn cell by cell, so the typing's colour stays.
class AboutRow {
 public:
  AboutRow(Screen& screen, const EntryField& field)
      : screen_(screen), field_(field), row_(field.name.empty() ? std::nullopt : FreeRow(screen)) {
    if (!row_) return;
    for (int column = 1; column <= kScreenColumns; ++column) before_[Index(column)] = screen.CellAt(*row_, column);
  }
  ~AboutRow() {
    if (!row_) return;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = before_[Index(column)];
      screen_.PutCell(*row_, column, cell.glyph, cell.attribute);
    }
  }
  AboutRow(const AboutRow&) = delete;
  AboutRow& operator=(const AboutRow&) = delete;

  void Show(const std::string& typed) {
    if (!row_) return;
    // Nothing else draws on the row meanwhile: a text that stays is not drawn again.
    const auto dependsOn = WhatAboutTextDependsOn(field_, typed);
    if (shownFor_ == dependsOn) return;
    shownFor_ = dependsOn;
    const Attribute grey = MakeAttribute(kDarkGrey, kBlack, false);
    screen_.FillRow(*row_, 1, kScreenColumns, grey);
    AboutTextInto(field_, typed, text_);
    screen_.PutGlyphs(*row_, kAboutColumn, text_, grey);
  }

 private:
  static std::size_t Index(int column) { return static_cast<std::size_t>(column - 1); }

  Screen& screen_;
  const EntryField& field_;
  std::optional<int> row_;
  std::array<Cell, kScreenColumns> before_{};
  std::optional<std::pair<bool, std::size_t>> shownFor_;
  std::string text_;
};

}  // namespace

namespace {

struct InclusionLimit {
  bool limited = false;
  std::vector<std::string> folders;  // each its real path, with a "/" at its end
};

InclusionLimit& Inclusions() {
  static InclusionLimit limit;
  return limit;
}

std::optional<std::string> RealPath(const std::string& path) {
  char* real = ::realpath(path.empty() ? "." : path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

bool MayInclude(const std::string& fileName) {
  const InclusionLimit& limit = Inclusions();
  if (!limit.limited) return true;
  const std::optional<std::string> real = RealPath(fileName);
  if (!real) return false;
  return std::any_of(limit.folders.begin(), limit.folders.end(),
                     [&real](const std::string& folder) { return real->starts_with(folder); });
}

}  // namespace

void LimitInclusionsTo(const std::string& folder) {
  Inclusions() = InclusionLimit{.limited = true, .folders = {}};
  AllowInclusionsFrom(folder);
}

void AllowInclusionsFrom(const std::string& folder) {
  InclusionLimit& limit = Inclusions();
  if (!limit.limited) return;
  if (std::optional<std::string> real = RealPath(folder)) {
    if (!real->ends_with('/')) *real += '/';
    limit.folders.push_back(*real);
  }
}

std::string IncludedText(const std::string& fileName) {
  if (!IsFilePresent(fileName) || !MayInclude(fileName)) return {};
  const FileSlot slot = FileSlot::OpenForReading(fileName);
  if (!slot.IsOpen()) return {};
  // A file that cannot be read gives nothing, never bytes that are not its own.
  const std::optional<std::uint64_t> length = slot.LengthChecked();
  if (!length) return {};
  const std::optional<Bytes> bytes =
      slot.ReadChecked(0, static_cast<std::size_t>(std::min<std::uint64_t>(*length, kIncludedBytes)));
  if (!bytes) return {};
  return WithoutTrailingBlanks(std::string(bytes->begin(), bytes->end()));
}

void LineEntry(Console& console, std::string& entry, const EntryField& field) {
  Screen& screen = console.screen;
  const std::string old = entry;
  {
    AboutRow about(screen, field);
    about.Show({});
    screen.MoveTo(kPromptRow, 3);
    screen.SetColour(kLightGreen);
    screen.Print(": ");
    screen.SetColour(kWhite);
    entry = ReadLineWithEcho(screen, console.keyboard,
                             LineTyping{.recalled = OffersUp(field) ? field.recalled : std::nullopt,
                                        .changed = [&about](const std::string& typed) { about.Show(typed); }});
  }
  if (entry.starts_with(kInclusion)) entry = IncludedText(entry.substr(kInclusion.size()));
  if (entry.empty()) entry = old;
  screen.MoveTo(kPromptRow, 1);
  screen.PrintLine(std::string(kScreenColumns, ' '));
}

}  // namespace vyk

#include "console/line_entry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "console/blanks.h"
#include "console/colours.h"
#include "console/screen_files.h"
#include "platform/file_slot.h"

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

std::string Characters(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " character" : " characters");
}

// What the row says while `typed` stands in the line.
std::string AboutText(const EntryField& field, const std::string& typed) {
  std::string about = field.name + ": ";
  if (field.width == 0) {
    about += field.takes;
  } else if (typed.starts_with(kInclusion)) {
    return about + "the file's text, cut to " + Characters(field.width);
  } else {
    about += "up to " + Characters(field.width);
    if (typed.size() > field.width) {
      return about + "; " + std::to_string(typed.size()) + " typed: cut to " + std::to_string(field.width);
    }
  }
  if (field.recalled) about += "; Up: " + std::string(field.recalledIs);
  return about;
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
    const Attribute grey = MakeAttribute(kDarkGrey, kBlack, false);
    screen_.FillRow(*row_, 1, kScreenColumns, grey);
    const std::string text = AboutText(field_, typed);
    for (std::size_t i = 0; i < text.size() && kAboutColumn + static_cast<int>(i) <= kScreenColumns; ++i) {
      screen_.PutCell(*row_, kAboutColumn + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), grey);
    }
  }

 private:
  static std::size_t Index(int column) { return static_cast<std::size_t>(column - 1); }

  Screen& screen_;
  const EntryField& field_;
  std::optional<int> row_;
  std::array<Cell, kScreenColumns> before_{};
};

}  // namespace

std::string IncludedText(const std::string& fileName) {
  if (!IsFilePresent(fileName)) return {};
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
                             LineTyping{.recalled = field.recalled,
                                        .changed = [&about](const std::string& typed) { about.Show(typed); }});
  }
  if (entry.starts_with(kInclusion)) entry = IncludedText(entry.substr(kInclusion.size()));
  if (entry.empty()) entry = old;
  screen.MoveTo(kPromptRow, 1);
  screen.PrintLine(std::string(kScreenColumns, ' '));
}

}  // namespace vyk

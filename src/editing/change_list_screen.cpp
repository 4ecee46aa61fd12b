/*
 * Shows the unsaved changes page by page in place of the current screen. ShowUnsavedChanges gets
 * the changes as lines, ScreenRows converts and cuts them to the width, and DrawPage draws one
 * page of the resulting rows. The whole screen is copied before the first page and assigned back
 * after the last, so the loop between must be left by break, not by return.
 */
#include "editing/change_list_screen.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "editing/cp437_utf8.h"

namespace vyk {

namespace {

constexpr int kTitleRow = 1;
constexpr int kFirstLineRow = 3;
constexpr int kLastLineRow = 22;
constexpr int kKeyRow = 24;
// Both end rows count: 22 - 3 + 1 = 20.
constexpr std::size_t kRowsOnPage = kLastLineRow - kFirstLineRow + 1;
constexpr int kColumn = 3;
// A line longer than the row goes on, indented, on the rows below.
constexpr std::size_t kWidth = kScreenColumns - kColumn + 1;
constexpr std::size_t kGoingOnIndent = 4;

// The screen bytes of a change line: its glyphs back in CP437. A character
// CP437 lacks cannot come from a game file; it shows as "?".
std::string ScreenBytesOf(const std::string& utf8) {
  std::string error;
  if (std::optional<std::string> bytes = Cp437OfUtf8(utf8, error)) return *bytes;
  std::string ascii;
  for (const char c : utf8) ascii += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return ascii;
}

// Each line cut into the screen rows it takes.
std::vector<std::string> ScreenRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    // Converted before cutting: a glyph is one byte here but may be several in UTF-8, where a cut
    // could split it.
    const std::string bytes = ScreenBytesOf(line);
    rows.push_back(bytes.substr(0, kWidth));
    // Later rows hold four bytes fewer, to make room for the indent. If kWidth is 78, a line of
    // 160 bytes gives rows of 78, 74 and 8; an empty line still gets its one row from above.
    for (std::size_t at = kWidth; at < bytes.size(); at += kWidth - kGoingOnIndent) {
      rows.push_back(std::string(kGoingOnIndent, ' ') + bytes.substr(at, kWidth - kGoingOnIndent));
    }
  }
  return rows;
}

void DrawPage(Screen& screen, const std::vector<std::string>& rows, std::size_t first, std::size_t page,
              std::size_t pages) {
  screen.Clear();
  screen.MoveTo(kTitleRow, kColumn);
  screen.SetColour(kLightGreen);
  screen.Print("What a save writes: the file's value -> the new value");
  screen.SetColour(kLightGrey);
  if (rows.empty()) {
    screen.MoveTo(kFirstLineRow, kColumn);
    screen.Print("No unsaved changes.");
  }
  for (std::size_t i = 0; i < kRowsOnPage && first + i < rows.size(); ++i) {
    screen.MoveTo(kFirstLineRow + static_cast<int>(i), kColumn);
    screen.Print(rows[first + i]);
  }
  screen.MoveTo(kKeyRow, kColumn);
  screen.SetColour(kDarkGrey);
  const std::string where = pages > 1 ? "Page " + std::to_string(page) + " of " + std::to_string(pages) + ". " : "";
  screen.Print(where + (page < pages ? "A key shows the next page, Esc goes back." : "A key goes back."));
}

}  // namespace

void ShowUnsavedChanges(Console& console, const UnsavedChanges& changes) {
  Screen& screen = console.screen;
  const Screen before = screen;
  const std::vector<std::string> rows = ScreenRows(UnsavedChangeLines(changes));
  // Rounded up, so 41 rows make 3 pages; with no rows there is still one page, which carries the
  // message.
  const std::size_t pages = rows.empty() ? 1 : (rows.size() + kRowsOnPage - 1) / kRowsOnPage;
  for (std::size_t page = 1; page <= pages; ++page) {
    DrawPage(screen, rows, (page - 1) * kRowsOnPage, page, pages);
    screen.HideCursor();
    if (console.keyboard.WaitKey() == kKeyEscape) break;
  }
  screen = before;
}

}  // namespace vyk

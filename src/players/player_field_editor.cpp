#include "players/player_field_editor.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "console/colour_text.h"
#include "console/colours.h"
#include "console/line_entry.h"
#include "editing/change_list_screen.h"
#include "editing/field_row.h"
#include "editing/aside_line.h"
#include "players/player_fields.h"

namespace vyk {

namespace {

constexpr std::array<std::string_view, 6> kHelpLines = {
    "  `2(`01`2-`0$`2) - `0Edit Option",     "  `0ENTER `2- `0Next Options", "  `0]     `2- `0Next Player",
    "  `0[     `2- `0Previous Player", "  `0?     `2- `0Help",          "  `0Q     `2- `0Quit",
};

// Keys of our own beside the six help lines, in their style.
constexpr int kOwnHelpColumn = 41;
constexpr std::array<std::string_view, 2> kOwnHelpLines = {
    "  `0V     `2- `0View Unsaved Changes",
    "  `0U     `2- `0Undo This Player's Changes",
};

// Row 17 is left free by every page.
constexpr int kInGameRow = 17;
constexpr std::string_view kInGameWarning =
    "  In the game now (OnNow): the game may write its own copy over these changes.";

// The file's OnNow, not the one being edited: it is the game that may be
// holding the account.
bool InTheGame(const PlayerTable& table, std::size_t account) {
  return table.AsInFile(account).Get(player_fields::OnNow) != 0;
}

void DrawPage(Screen& screen, const PlayerRecord& record, std::size_t account, int page, bool inTheGame) {
  screen.Clear();
  screen.MoveTo(18, 1);
  RenderColourText(screen, "  `2Co`0mma`2nd (`5?`0/Help`2): ");
  screen.MoveTo(1, 35);
  RenderColourText(screen, "`2Account: `0: " + std::to_string(account));
  screen.LineEnd();
  // A value from the file may end in ";"; every field keeps its own row.
  DrawFieldRows(screen, PlayerFieldRows(page), record.RawBytes(), ValueEnd::kEndsRow);
  // The page goes on from where its rows left the cursor and the colour.
  if (inTheGame) PrintAside(screen, kInGameRow, kLightRed, kInGameWarning);
}

void ShowHelp(Console& console) {
  console.screen.MoveTo(20, 1);
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    std::string line(kHelpLines[i]);
    // The last line sits on row 25; its line end would scroll the page away.
    if (i + 1 == kHelpLines.size()) line += ';';
    RenderColourCodes(console.screen, line);
  }
  for (std::size_t i = 0; i < kOwnHelpLines.size(); ++i) {
    console.screen.MoveTo(kPromptRow + static_cast<int>(i), kOwnHelpColumn);
    RenderColourText(console.screen, std::string(kOwnHelpLines[i]) + ';');
  }
  console.keyboard.WaitKey();
}

}  // namespace

std::span<const FieldRow> PlayerFieldRows(int page) {
  // Built on the first call and never changed, so spans and row pointers into it stay valid.
  static const std::array<std::vector<FieldRow>, kPlayerFieldPages> pages = [] {
    std::array<std::vector<FieldRow>, kPlayerFieldPages> rows;
    for (int k = 1; k <= kPlayerFieldPages; ++k) rows[static_cast<std::size_t>(k - 1)] = ScreenRowsOfPage(PlayerFieldTable(), k);
    return rows;
  }();
  // Any other number is the last page.
  return pages[static_cast<std::size_t>((page >= 1 && page < kPlayerFieldPages ? page : kPlayerFieldPages) - 1)];
}

void PlayerFieldEditor(Console& console, PlayerTable& table, std::size_t account, std::string& sharedNumberText) {
  Screen& screen = console.screen;
  if (table.Empty()) {
    screen.Clear();
    return;
  }
  std::size_t k = std::min(account, table.Highest());
  int page = 1;
  bool putBack = false;
  for (;;) {
    const bool inTheGame = InTheGame(table, k);
    DrawPage(screen, table.Record(k), k, page, inTheGame);
    // Row 17 where the in-game notice leaves it free, else the entry's row.
    if (putBack) PrintAside(screen, inTheGame ? kPromptRow : kInGameRow, kLightGreen, kPutBackNotice);
    putBack = false;
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (const FieldRow* row = FindFieldRow(PlayerFieldRows(page), key)) {
      // Changed in a copy, so that a field left as it was keeps no copy.
      PlayerRecord record = table.Record(k);
      ChangeField(console, *row, record.RawBytes(), std::span(&sharedNumberText, 1));
      table.Change(k, record);
    } else if (key == kKeyEnter) {
      page = page % kPlayerFieldPages + 1;
    } else if (key == '[') {
      if (k > 0) --k;
    } else if (key == ']') {
      if (k < table.Highest()) ++k;
    } else if (key == 'V') {
      ShowUnsavedChanges(console, UnsavedChangesOf(table));
    } else if (key == 'U') {
      table.PutBack(k);
      putBack = true;
    } else if (key == '?') {
      ShowHelp(console);
    } else if (key == 'Q') {
      screen.Clear();
      return;
    }
  }
}

}  // namespace vyk

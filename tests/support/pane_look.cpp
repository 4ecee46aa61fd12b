/*
 * Takes what a tmux pane shows as cells and a cursor, and compares it with an earlier look or with
 * a Screen. The comparisons walk the cells row by row and describe the first difference in words,
 * counting from 1; an empty string means there is none. WaitForTheSameScreen takes new looks until
 * that string is empty or the time is up.
 */
#include "support/pane_look.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "support/screen_cell_look.h"

namespace vyk::test {

namespace {

// Stricter than ScreenDifference: every character and look must be equal, blanks included, and the
// cursor's place counts even while it is hidden.
bool operator==(const PaneLook& a, const PaneLook& b) {
  return a.cursorShown == b.cursorShown && a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn &&
         a.cells.size() == b.cells.size() &&
         std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(), [](const auto& rowA, const auto& rowB) {
           // Rows may differ in length, so both ends are given; rows of unequal length are
           // unequal.
           return std::equal(rowA.begin(), rowA.end(), rowB.begin(), rowB.end(),
                             [](const CapturedCell& x, const CapturedCell& y) {
                               return x.character == y.character && x.look == y.look;
                             });
         });
}

// A cell the pane does not hold reads as a blank in the terminal's colours.
CapturedCell CellAt(const PaneLook& look, std::size_t row, std::size_t column) {
  if (row >= look.cells.size() || column >= look.cells[row].size()) return {};
  return look.cells[row][column];
}

CellLook LookOf(const CapturedCell& cell) {
  return {cell.character, cell.look.foreground, cell.look.background, cell.look.bold, cell.look.blink};
}

}  // namespace

PaneLook LookOfPane(const TmuxSession& tmux) {
  PaneLook look;
  look.cells = ParseStyledCapture(tmux.CaptureAsShown());
  // The capture and each property are separate requests, so a pane that is changing can give cells
  // and cursor of different moments; SettledLookOfPane guards against that. tmux counts the cursor
  // from 0.
  look.cursorShown = tmux.Property("cursor_flag") == "1";
  look.cursorRow = std::stoi(tmux.Property("cursor_y")) + 1;
  look.cursorColumn = std::stoi(tmux.Property("cursor_x")) + 1;
  return look;
}

PaneLook SettledLookOfPane(const TmuxSession& tmux) {
  PaneLook last = LookOfPane(tmux);
  // Gives up after 100 pauses of 50 ms, about five seconds plus the captures; a pane that never
  // settles yields its last look, with no error.
  for (int tries = 0; tries < 100; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PaneLook now = LookOfPane(tmux);
    if (now == last) break;
    last = std::move(now);
  }
  return last;
}

std::string ScreenDifference(const PaneLook& before, const PaneLook& now, int columns, int rows) {
  const std::size_t allRows = std::max({before.cells.size(), now.cells.size(), static_cast<std::size_t>(rows)});
  for (std::size_t row = 0; row < allRows; ++row) {
    std::size_t allColumns = static_cast<std::size_t>(columns);
    // Only the new look can widen the row, since beyond the screen nothing but its own cells is
    // examined. With 80 columns and a captured row of 100 cells, columns 81 to 100 must be blank.
    if (row < now.cells.size()) allColumns = std::max(allColumns, now.cells[row].size());
    for (std::size_t column = 0; column < allColumns; ++column) {
      const CapturedCell seen = CellAt(now, row, column);
      const bool onScreen = row < static_cast<std::size_t>(rows) && column < static_cast<std::size_t>(columns);
      const CapturedCell wanted = onScreen ? CellAt(before, row, column) : CapturedCell{};
      // On the screen the whole look counts; beyond it only the character does, so a coloured
      // blank there passes.
      if (onScreen ? LooksAlike(LookOf(seen), LookOf(wanted)) : IsBlank(seen.character)) continue;
      return "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + " shows " +
             Describe(LookOf(seen)) + " for " + (onScreen ? Describe(LookOf(wanted)) : std::string("a blank"));
    }
  }
  if (now.cursorShown != before.cursorShown) {
    return std::string("the cursor is ") + (now.cursorShown ? "shown" : "hidden");
  }
  // A hidden cursor may stand anywhere.
  if (now.cursorShown && (now.cursorRow != before.cursorRow || now.cursorColumn != before.cursorColumn)) {
    return "the cursor is at " + std::to_string(now.cursorRow) + "," + std::to_string(now.cursorColumn) + " for " +
           std::to_string(before.cursorRow) + "," + std::to_string(before.cursorColumn);
  }
  return "";
}

std::string DifferenceFromScreen(const PaneLook& pane, const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const CellLook seen = LookOf(CellAt(pane, static_cast<std::size_t>(row - 1), static_cast<std::size_t>(column - 1)));
      const CellLook wanted = ExpectedLook(screen.CellAt(row, column), Colours::kSixteen, screen.IceColours());
      if (LooksAlike(seen, wanted)) continue;
      return "row " + std::to_string(row) + " column " + std::to_string(column) + " shows " + Describe(seen) +
             ", the Screen holds " + Describe(wanted);
    }
  }
  return "";
}

::testing::AssertionResult WaitForTheSameScreen(TmuxSession& tmux, const PaneLook& before,
                                                std::chrono::milliseconds limit) {
  std::string difference;
  const bool same = tmux.WaitFor(
      [&](const std::vector<std::string>&) {
        // Kept outside the lambda so that the failure below can tell what the last look still had
        // wrong.
        difference = ScreenDifference(before, LookOfPane(tmux));
        return difference.empty();
      },
      limit);
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference << "\n" << tmux.LastCapture();
}

}  // namespace vyk::test

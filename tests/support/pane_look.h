#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/screen.h"
#include "support/tmux_session.h"

namespace vyk::test {

// What a tmux pane shows: every cell with its look, and the cursor.
struct PaneLook {
  std::vector<std::vector<CapturedCell>> cells;  // index 0 = row 1
  bool cursorShown = false;
  int cursorRow = 0;  // from 1
  int cursorColumn = 0;
};

// The pane as it is now.
PaneLook LookOfPane(const TmuxSession& tmux);

// The pane once two looks in a row agree: a frame may still be arriving
// when its text is seen.
PaneLook SettledLookOfPane(const TmuxSession& tmux);

// Where `now` shows otherwise than `before` within the top left `columns` x
// `rows` cells (VYK's screen; a blank counts by its background and blink,
// all the eye sees of it), anything but blanks beyond them, or another
// cursor; "" when it shows the same.
std::string ScreenDifference(const PaneLook& before, const PaneLook& now, int columns = 80, int rows = 25);

// Where the pane's top left 80x25 cells show otherwise than `screen` should
// on a terminal of sixteen colours: each cell's character and colours, a
// blank by its background and blink; a cell in the terminal's own colours
// (-1) is not the Screen's black or grey. "" when it shows the same.
std::string DifferenceFromScreen(const PaneLook& pane, const Screen& screen);

// Waits until the pane shows what `before` showed (ScreenDifference).
::testing::AssertionResult WaitForTheSameScreen(TmuxSession& tmux, const PaneLook& before,
                                                std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace vyk::test

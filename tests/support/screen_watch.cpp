/*
 * Compares an emulated terminal with the Screen a program should be showing and reports mismatches
 * through GoogleTest. ExpectShown feeds the program's output to the emulator and calls Difference
 * after each read, until the two agree or time runs out. StopAndGoOn waits for a stop, checks the
 * terminal with ExpectGivenBack and then lets the program continue. Watch keeps no record between
 * calls; what advances is the emulator, as it is fed.
 */
#include "support/screen_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace vyk::test {

namespace {

using Look = CellLook;

// The terminal's own colours are light grey on black.
Look SeenLook(const EmulatedCell& cell) {
  return {cell.character, cell.foreground == -1 ? 7 : cell.foreground, cell.background == -1 ? 0 : cell.background,
          cell.bold, cell.blink};
}

}  // namespace

// The end of what a program wrote, readable in a failure message.
std::string Escaped(const std::string& bytes) {
  constexpr std::size_t kShown = 600;
  std::string out;
  for (char c : bytes.substr(bytes.size() > kShown ? bytes.size() - kShown : 0)) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control codes; as
    // unsigned they are copied as they are, which keeps UTF-8 text readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      out += "\\e";
    } else if (byte < 0x20 || byte == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Watch::Where(const std::string& step) const {
  return std::string("TERM=") + Type().name + ", " + (CursesPaints() ? "curses painting" : "frame writer") +
         ", step \"" + step + "\"";
}

std::string Watch::Difference(const EmulatedTerminal& terminal, const Screen& screen) const {
  const bool tooSmall = terminal.Columns() < kScreenColumns || terminal.Rows() < kScreenRows;
  const std::string notice = "VYK needs a terminal of at least 80x25; this one is " +
                             std::to_string(terminal.Columns()) + "x" + std::to_string(terminal.Rows()) + ".";
  const std::string howOn = "Make the window at least 80x25, or press Esc to leave.";
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int column = 1; column <= terminal.Columns(); ++column) {
      // Also the look wanted beyond column 80 or row 25 of a larger terminal, and after the end of
      // a notice line.
      Look wanted{U' ', 7, 0, false, false};
      if (tooSmall) {
        const std::string& line = row == 1 ? notice : row == 2 ? howOn : std::string();
        if (column <= static_cast<int>(line.size())) wanted.character = line[column - 1];
      } else if (row <= kScreenRows && column <= kScreenColumns) {
        wanted = ExpectedLook(screen.CellAt(row, column), Type().colours, screen.IceColours());
      }
      const Look seen = SeenLook(terminal.CellAt(row, column));
      if (!LooksAlike(seen, wanted)) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": the terminal shows " +
               Describe(seen) + ", the Screen holds " + Describe(wanted);
      }
    }
  }
  // While the notice shows, the cursor is left unchecked.
  if (tooSmall) return {};
  const bool visible = screen.CursorVisible();
  if (visible || !Type().hidesCursor) {
    // A terminal that cannot hide its cursor is expected to park it at row 25, column 1 while the
    // Screen has it hidden.
    const int row = visible ? screen.CursorRow() : kScreenRows;
    const int column = visible ? screen.CursorColumn() : 1;
    // A terminal that cannot hide the cursor cannot show it either: what
    // another program hid is not VYK's to show.
    if (Type().hidesCursor && !terminal.CursorVisible()) return "the cursor is hidden";
    if (terminal.CursorRow() != row || terminal.CursorColumn() != column) {
      return "the cursor is at row " + std::to_string(terminal.CursorRow()) + " column " +
             std::to_string(terminal.CursorColumn()) + ", not at row " + std::to_string(row) + " column " +
             std::to_string(column);
    }
  } else if (terminal.CursorVisible()) {
    return "the cursor shows at row " + std::to_string(terminal.CursorRow()) + " column " +
           std::to_string(terminal.CursorColumn());
  }
  return {};
}

void Watch::ExpectShown(ShellInPty& program, EmulatedTerminal& terminal, const Screen& screen,
                      const std::string& step) const {
  constexpr auto kLimit = std::chrono::seconds(10);
  constexpr int kQuietMilliseconds = 60;
  const auto end = std::chrono::steady_clock::now() + kLimit;
  std::string difference;
  std::string received;
  while (std::chrono::steady_clock::now() < end) {
    const std::string output = program.Read(kQuietMilliseconds);
    terminal.Feed(output);
    received += output;
    difference = Difference(terminal, screen);
    // Agreement alone is not enough: bytes still on their way could change the picture, so a read
    // must also have come back empty after 60 ms.
    if (output.empty() && difference.empty()) return;
  }
  // Also reached with an empty difference, when the program matched but never fell quiet within
  // the ten seconds.
  ADD_FAILURE() << Where(step) << ": " << difference << "\nthe last bytes it wrote: " << Escaped(received);
}

void Watch::ExpectGivenBack(const EmulatedTerminal& terminal, const std::string& step) const {
  const EmulatedCell pen = terminal.Pen();
  EXPECT_EQ(pen.foreground, -1) << Where(step);
  EXPECT_EQ(pen.background, -1) << Where(step);
  EXPECT_FALSE(pen.bold) << Where(step);
  EXPECT_FALSE(pen.blink) << Where(step);
  if (Type().hidesCursor) {
    EXPECT_TRUE(terminal.CursorVisible()) << Where(step);
  }
  EXPECT_FALSE(terminal.AlternateScreen()) << Where(step);
  EXPECT_EQ(terminal.CursorColumn(), 1) << Where(step);
  // Without an alternate screen the cursor must end on the last row, with that row blank and
  // uncoloured. ASSERT leaves at the first bad cell, so one coloured row gives one failure.
  if (!Type().alternateScreen) {
    EXPECT_EQ(terminal.CursorRow(), terminal.Rows()) << Where(step);
    for (int column = 1; column <= terminal.Columns(); ++column) {
      const EmulatedCell cell = terminal.CellAt(terminal.Rows(), column);
      ASSERT_TRUE(IsBlank(cell.character)) << Where(step) << ": the last row holds text at column " << column;
      ASSERT_EQ(cell.background, -1) << Where(step) << ": the last row is coloured at column " << column;
    }
  }
}

void Watch::StopAndGoOn(ShellInPty& program, EmulatedTerminal& terminal, const std::string& step) const {
  std::string output;
  // ASSERT returns from this function only, so after a failure here the program is not continued
  // and the caller runs on.
  ASSERT_TRUE(program.WaitForStop(output, std::chrono::seconds(10))) << Where(step) << ": the program did not stop";
  // The bytes that restore the terminal arrive before the stop, so they must be fed before the
  // check.
  terminal.Feed(output);
  ExpectGivenBack(terminal, step + ", while stopped");
  EXPECT_TRUE(program.ModesAsStartedAtStop()) << Where(step) << ": the terminal's modes are not the user's";
  program.Continue();
}

}  // namespace vyk::test

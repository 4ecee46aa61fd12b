// The frame writer with the fixed description of BBS terminals, its bytes
// shown by an emulator that wraps as they do (the last column moves the
// cursor on at once, so that the bottom right cell would scroll).
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "console/terminal/frame_writer.h"
#include "door/bbs_ansi.h"
#include "support/door_caller.h"
#include "support/emulated_terminal.h"
#include "support/screen_watch.h"

namespace vyk {
namespace {

const test::TerminalType kBbsTerminal{"a BBS terminal (CP437 ANSI)", test::Colours::kEight, true, false, true};

// Every cell written, the bottom right one too, in every colour.
Screen FullScreen(int shift) {
  Screen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const int n = row * kScreenColumns + column + shift;
      // Every printable byte of CP437; DEL goes out as close ASCII.
      const int printable = 0x20 + n % 0xDF;
      const auto glyph = static_cast<std::uint8_t>(printable >= 0x7F ? printable + 1 : printable);
      screen.PutCell(row, column, glyph, MakeAttribute(n % 16, (n / 16) % 8, false));
    }
  }
  return screen;
}

TEST(BbsFrames, EveryCellArrivesAndTheBottomRightCellScrollsNothing) {
  FrameWriter writer(BbsAnsiStrings(), ColourDepth::kEight);
  test::EmulatedTerminal terminal(kScreenColumns, kScreenRows, true);
  const test::Watch watch(kBbsTerminal, false);
  // The door hides the cursor itself, around the frames.
  terminal.Feed(kBbsHideCursor);
  terminal.Feed(writer.ClearScreen());
  for (int shift : {0, 1, 7}) {
    SCOPED_TRACE("frame " + std::to_string(shift));
    Screen screen = FullScreen(shift);
    screen.HideCursor();
    const std::string frame = writer.Frame(screen);
    terminal.Feed(test::Utf8OfCp437(frame));
    EXPECT_EQ(watch.Difference(terminal, screen), "");
  }
  // Only the bottom right cell changes: it alone goes out.
  Screen last = FullScreen(7);
  last.PutCell(kScreenRows, kScreenColumns, '*', MakeAttribute(kLightRed, kBlue, false));
  last.HideCursor();
  const std::string frame = writer.Frame(last);
  terminal.Feed(test::Utf8OfCp437(frame));
  EXPECT_EQ(watch.Difference(terminal, last), "");
  EXPECT_LT(frame.size(), 40u) << test::Escaped(frame);
}

TEST(BbsFrames, ControlGlyphsGoOutAsTheirCloseAscii) {
  FrameWriter writer(BbsAnsiStrings(), ColourDepth::kEight);
  (void)writer.ClearScreen();
  Screen screen;
  for (int byte = 0; byte < 0x20; ++byte) {
    screen.PutCell(1, byte + 1, static_cast<std::uint8_t>(byte), MakeAttribute(kLightGrey, kBlack, false));
  }
  screen.PutCell(1, 33, 0x7F, MakeAttribute(kLightGrey, kBlack, false));
  const std::string frame = writer.Frame(screen);
  for (const char c : frame) {
    const auto byte = static_cast<unsigned char>(c);
    // ESC starts the writer's own sequences; no other control byte goes out.
    EXPECT_TRUE(byte >= 0x20 || byte == 0x1B || byte == '\r') << "byte " << static_cast<int>(byte);
  }
}

}  // namespace
}  // namespace vyk

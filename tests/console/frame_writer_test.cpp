// What the frame writer sends: the glyphs of what changed and what it takes
// to get there, never a byte of the Screen as a control character.
#include "console/terminal/frame_writer.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "console/colours.h"
#include "console/screen.h"
#include "console/terminal/terminfo_text.h"
#include "support/emulated_terminal.h"

namespace vyk {
namespace {

// A curses screen of 80x25 for a terminal type (an xterm unless told),
// whose description the writer reads.
class XtermDescription {
 public:
  explicit XtermDescription(const char* locale, const char* type = "xterm-256color")
      : locale_(std::setlocale(LC_CTYPE, nullptr)) {
    std::setlocale(LC_CTYPE, locale);
    output_ = std::fopen("/dev/null", "w");
    input_ = std::fopen("/dev/null", "r");
    curses_ = newterm(type, output_, input_);
    if (curses_ != nullptr) set_term(curses_);
  }
  ~XtermDescription() {
    if (curses_ != nullptr) {
      endwin();
      delscreen(curses_);
    }
    std::fclose(output_);
    std::fclose(input_);
    std::setlocale(LC_CTYPE, locale_.c_str());
  }
  XtermDescription(const XtermDescription&) = delete;
  XtermDescription& operator=(const XtermDescription&) = delete;
  bool Ready() const { return curses_ != nullptr; }

 private:
  std::string locale_;
  FILE* output_ = nullptr;
  FILE* input_ = nullptr;
  SCREEN* curses_ = nullptr;
};

#define REQUIRE_XTERM(description) \
  if (!(description).Ready()) GTEST_SKIP() << "no terminal description for xterm-256color"

// A line entry on row 20 behind a prompt, the cursor behind what is typed.
Screen Entry(std::string_view typed) {
  Screen screen;
  screen.SetColour(2);
  screen.PrintLine("  (1)Player Name     : Zedka");
  screen.MoveTo(20, 1);
  screen.SetColour(10);
  screen.Print("  : ");
  screen.SetColour(15);
  screen.Print(typed);
  screen.ShowCursor();
  return screen;
}

TEST(FrameWriter, SendsOnlyWhatChangesAndNothingForTheSameFrame) {
  XtermDescription xterm("C.UTF-8");
  REQUIRE_XTERM(xterm);
  FrameWriter writer(true, ColourDepth::kSixteen);
  writer.ScreenCleared();
  EXPECT_NE(writer.Frame(Entry("Ze")).find("Zedka"), std::string::npos);
  EXPECT_EQ(writer.Frame(Entry("Ze")), "");
  // A typed character is its glyph: the colour is set already and writing
  // it leaves the cursor where the Screen has it.
  EXPECT_EQ(writer.Frame(Entry("Zed")), "d");
  // Backspace: back, a blank in the colour of the row's end, back again.
  const std::string erased = writer.Frame(Entry("Ze"));
  EXPECT_NE(erased.find(' '), std::string::npos);
  EXPECT_LE(erased.size(), 12u) << erased;
}

TEST(FrameWriter, IceColoursRewriteTheCellsThatBlink) {
  XtermDescription xterm("C.UTF-8");
  REQUIRE_XTERM(xterm);
  FrameWriter writer(true, ColourDepth::kSixteen);
  writer.ScreenCleared();
  Screen screen;
  screen.SetColour(12 + 16);
  screen.Print("Blink");
  screen.HideCursor();
  writer.Frame(screen);
  screen.SetIceColours(true);
  // Light red on dark grey (a bright background) instead of blinking.
  EXPECT_NE(writer.Frame(screen).find("\x1b[100m"), std::string::npos);
}

// Another screen coming up: the writer clears the terminal and writes what is
// not blank, where that is shorter than changing the old cells one by one;
// the emulator shows the new screen whole either way.
TEST(FrameWriter, AnotherScreenComesAsAClearWhereThatIsShorter) {
  XtermDescription xterm("C.UTF-8");
  REQUIRE_XTERM(xterm);
  FrameWriter writer(true, ColourDepth::kSixteen);
  test::EmulatedTerminal terminal(80, 25);
  terminal.Feed(writer.ClearScreen());
  Screen full;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      full.PutCell(row, column, static_cast<std::uint8_t>('a' + (row + column) % 26), MakeAttribute(row % 16, 1, false));
    }
  }
  full.HideCursor();
  Screen sparse;
  sparse.MoveTo(12, 30);
  sparse.SetColour(14);
  sparse.Print("Press any key to begin");
  sparse.HideCursor();
  Screen oneMore = sparse;
  oneMore.MoveTo(13, 30);
  oneMore.Print("!");
  const std::string clear = TerminfoText("clear");
  ASSERT_FALSE(clear.empty());
  struct Step {
    const Screen& screen;
    bool cleared;
  };
  for (const Step& step : {Step{full, false}, Step{sparse, true}, Step{oneMore, false}}) {
    const std::string out = writer.Frame(step.screen);
    EXPECT_EQ(out.find(clear) != std::string::npos, step.cleared) << out.size() << " bytes";
    terminal.Feed(out);
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const char32_t shown = terminal.CellAt(row, column).character;
        const char32_t wanted = step.screen.CellAt(row, column).glyph;
        ASSERT_EQ(shown == 0 ? U' ' : shown, wanted) << "row " << row << ", column " << column;
      }
    }
  }
}

// Every byte a cell can hold, in every colour: what goes out holds no control
// character but the writer's own sequences (ESC [ ... or ESC ( B).
TEST(FrameWriter, NoByteOfTheScreenReachesTheTerminalAsAControlCharacter) {
  for (const bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "UTF-8" : "ASCII");
    XtermDescription xterm(unicode ? "C.UTF-8" : "C");
    REQUIRE_XTERM(xterm);
    FrameWriter writer(unicode, ColourDepth::kSixteen);
    writer.ScreenCleared();
    Screen screen;
    for (int n = 0; n < 256; ++n) {
      screen.PutCell(1 + n / kScreenColumns, 1 + n % kScreenColumns, static_cast<std::uint8_t>(n),
                     MakeAttribute(n % 16, n % 8, n % 3 == 0));
    }
    screen.HideCursor();
    const std::string out = writer.Frame(screen);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(out[i]);
      if (byte == 0x1B) {
        ASSERT_LT(i + 1, out.size());
        if (out[i + 1] == '(') {
          i += 2;
          continue;
        }
        ASSERT_EQ(out[i + 1], '[') << "at " << i;
        i += 2;
        while (i < out.size() && (out[i] < 0x40 || out[i] > 0x7E)) ++i;
        continue;
      }
      EXPECT_TRUE((byte >= 0x20 && byte != 0x7F) || byte == '\r' || byte == '\n' || byte == '\b') << "at " << i;
      if (!unicode) {
        EXPECT_LT(byte, 0x80) << "at " << i;
      }
      // No C1 control in UTF-8 (U+0080 to U+009F).
      if (byte == 0xC2 && i + 1 < out.size()) {
        EXPECT_GE(static_cast<unsigned char>(out[i + 1]), 0xA0) << "at " << i;
      }
    }
  }
}

// The bottom right cell and a hidden cursor on terminals that differ there:
// what the writer sends is rendered by an emulator that wraps as the type
// says. A cell that cannot be drawn costs no move in the frames after.
TEST(FrameWriter, TheBottomRightCellIsDrawnAndAHiddenCursorParkedWhereCursesParksIt) {
  struct Case {
    const char* type;
    bool wrapsAtOnce;   // am without xenl: the bottom right cell scrolls
    bool hidesCursor;
    bool colours;
  };
  const Case cases[] = {
      {"xterm-256color", false, true, true},
      {"linux", false, true, true},
      {"ansi", true, false, true},
      {"vt100", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    XtermDescription description("C.UTF-8", c.type);
    if (!description.Ready()) continue;
    FrameWriter writer(true, c.colours ? ColourDepth::kEight : ColourDepth::kMonochrome);
    Screen screen;
    screen.PutCell(1, 1, 'T', MakeAttribute(7, 0, false));
    screen.PutCell(25, 79, 'Y', MakeAttribute(14, 1, false));
    screen.PutCell(25, 80, 'Z', MakeAttribute(10, 0, false));
    screen.HideCursor();
    test::EmulatedTerminal terminal(80, 25, c.wrapsAtOnce);
    terminal.Feed(writer.ClearScreen());
    terminal.Feed(writer.Frame(screen));
    EXPECT_EQ(terminal.CellAt(1, 1).character, U'T') << "the screen scrolled";
    EXPECT_EQ(terminal.CellAt(25, 79).character, U'Y');
    EXPECT_EQ(terminal.CellAt(25, 80).character, U'Z');
    if (c.colours) {
      EXPECT_EQ(terminal.CellAt(25, 79).background, 4);
      EXPECT_EQ(terminal.CellAt(25, 80).foreground, 2);
    }
    if (!c.hidesCursor) {
      EXPECT_EQ(terminal.CursorRow(), 25);
      EXPECT_EQ(terminal.CursorColumn(), 1);
    }
    EXPECT_EQ(writer.Frame(screen), "");
  }
}

// A clear of the writer's own (a resize, Ctrl-L, a stop) leaves the blanks
// black, as the first screen had them, not in the terminal's own colours:
// cleared so where erasing takes the pen's background, else written.
TEST(FrameWriter, BlanksAfterAClearAreBlack) {
  struct Case {
    const char* type;
    bool erasesInColour;
  };
  const Case cases[] = {{"xterm-256color", true}, {"screen", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    XtermDescription description("C.UTF-8", c.type);
    if (!description.Ready()) continue;
    FrameWriter writer(true, ColourDepth::kEight);
    Screen screen;
    screen.MoveTo(10, 30);
    screen.SetColour(kYellow);
    screen.Print("text among blanks");
    screen.HideCursor();
    test::EmulatedTerminal terminal(80, 25);
    terminal.Feed(writer.ClearScreen());
    terminal.Feed(writer.Frame(screen));
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        ASSERT_EQ(terminal.CellAt(row, column).background, 0) << row << "," << column;
      }
    }
    EXPECT_EQ(terminal.CellAt(10, 30).character, U't');
    EXPECT_EQ(writer.Frame(screen), "");
  }
}

}  // namespace
}  // namespace vyk

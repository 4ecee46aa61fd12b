// What the frame painter makes curses send: a frame that differs from the last
// only in what the eye cannot see sends nothing at all.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "console/screen.h"
#include "console/terminal/frame_painter.h"

namespace vyk {
namespace {

// A curses screen of 80x25 for an xterm, writing into a temporary file.
class PaintedTerminal {
 public:
  // The old locale is saved before it is changed, and UTF-8 is set before newterm so that curses
  // starts out with it. The painter comes last, once curses has its size and colours.
  PaintedTerminal() : locale_(std::setlocale(LC_CTYPE, nullptr)) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    output_ = std::tmpfile();
    input_ = std::fopen("/dev/null", "r");
    curses_ = newterm("xterm-256color", output_, input_);
    // Without a terminal description newterm returns null. The painter then stays empty, which is
    // what Ready reports.
    if (curses_ == nullptr) return;
    set_term(curses_);
    resizeterm(kScreenRows, kScreenColumns);
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    painter_.emplace(true);
  }
  ~PaintedTerminal() {
    // Takes things down in reverse: the painter while curses still exists, then curses while its
    // files are still open, and the files last.
    painter_.reset();
    if (curses_ != nullptr) {
      endwin();
      delscreen(curses_);
    }
    std::fclose(output_);
    std::fclose(input_);
    std::setlocale(LC_CTYPE, locale_.c_str());
  }
  // A copy would end the same curses screen and close the same files a second time.
  PaintedTerminal(const PaintedTerminal&) = delete;
  PaintedTerminal& operator=(const PaintedTerminal&) = delete;

  bool Ready() const { return painter_.has_value(); }

  // The bytes that showing `screen` sends.
  long Show(const Screen& screen) {
    // Needs Ready to be true. Paint fills the window, wnoutrefresh passes it to curses' virtual
    // screen, and doupdate sends only the difference from what was sent before. The flush is
    // needed because fstat cannot see bytes still in the stdio buffer.
    painter_->Paint(stdscr, screen);
    wnoutrefresh(stdscr);
    doupdate();
    std::fflush(output_);
    struct stat status {};
    fstat(fileno(output_), &status);
    const long sent = static_cast<long>(status.st_size) - written_;
    written_ = static_cast<long>(status.st_size);
    return sent;
  }

 private:
  std::string locale_;
  FILE* output_ = nullptr;
  FILE* input_ = nullptr;
  SCREEN* curses_ = nullptr;
  std::optional<FramePainter> painter_;
  // The file size after the last Show. It starts at 0, so the first Show also counts what curses
  // sent while starting up.
  long written_ = 0;
};

// A field editor's page in miniature: green labels, a bright white value, a
// row of blanks on blue.
Screen Page() {
  Screen screen;
  screen.SetColour(2);
  // The label is 23 characters long, so the value fills columns 24 to 28, which the changes to
  // single letters below rely on.
  screen.Print("  (1)Player Name     : ");
  screen.SetColour(15);
  screen.PrintLine("Zedka");
  screen.FillRow(5, 1, kScreenColumns, MakeAttribute(7, 1, false));
  screen.HideCursor();
  return screen;
}

struct FrameChange {
  const char* name;
  std::function<void(Screen&)> change;
  // True if the change must send bytes, false if it must send none.
  bool seen;
};

void PrintTo(const FrameChange& change, std::ostream* out) { *out << change.name; }

class FramePainterTest : public ::testing::TestWithParam<FrameChange> {};

TEST_P(FramePainterTest, SendsOnlyWhatTheEyeSeesChange) {
  PaintedTerminal terminal;
  if (!terminal.Ready()) GTEST_SKIP() << "no terminal description for xterm-256color";
  Screen screen = Page();
  // Gives curses a first frame to compare with; the next Show then counts only the change.
  ASSERT_GT(terminal.Show(screen), 0);
  const Screen before = screen;
  GetParam().change(screen);
  // Guards the cases that expect 0 bytes: a change that left the Screen equal would pass without
  // testing the painter.
  ASSERT_FALSE(screen == before) << "the change must change the Screen";
  if (GetParam().seen) {
    EXPECT_GT(terminal.Show(screen), 0);
  } else {
    EXPECT_EQ(terminal.Show(screen), 0);
  }
}

// A blank shows only its background and blink, so a new foreground, 14 for 7 on blue, sends
// nothing. Bytes 0x00 and 0xFF look like blanks too. A blank that turns red or blinks, or a letter
// in another colour, does send.
INSTANTIATE_TEST_SUITE_P(
    Changes, FramePainterTest,
    ::testing::Values(
        // The page drawn again after a clear in the bright white the line entry left.
        FrameChange{"ClearedInAnotherColour",
                    [](Screen& s) {
                      s.SetColour(15);
                      s.Clear();
                      const Screen page = Page();
                      for (int row = 1; row <= kScreenRows; ++row) {
                        for (int column = 1; column <= kScreenColumns; ++column) {
                          const Cell& cell = page.CellAt(row, column);
                          // Plain blanks on black are not copied, so they keep the bright white
                          // from the clear. Copying them would undo the difference this case is
                          // about.
                          if (cell.glyph != ' ' || BackgroundOf(cell.attribute) != 0) {
                            s.PutCell(row, column, cell.glyph, cell.attribute);
                          }
                        }
                      }
                      s.HideCursor();
                    },
                    false},
        FrameChange{"BlankForegroundOnBlue", [](Screen& s) { s.FillRow(5, 1, 80, MakeAttribute(14, 1, false)); },
                    false},
        FrameChange{"NulForABlank", [](Screen& s) { s.PutCell(10, 7, 0x00, MakeAttribute(7, 0, false)); }, false},
        FrameChange{"Byte255ForABlank", [](Screen& s) { s.PutCell(10, 7, 0xFF, MakeAttribute(12, 0, false)); },
                    false},
        FrameChange{"BackgroundOfABlank", [](Screen& s) { s.PutCell(10, 7, ' ', MakeAttribute(7, 4, false)); }, true},
        FrameChange{"BlinkOfABlank", [](Screen& s) { s.PutCell(10, 7, ' ', MakeAttribute(7, 0, true)); }, true},
        FrameChange{"ForegroundOfALetter", [](Screen& s) { s.PutCell(1, 24, 'Z', MakeAttribute(14, 0, false)); },
                    true},
        FrameChange{"ALetterBecomesABlank", [](Screen& s) { s.PutCell(1, 28, ' ', MakeAttribute(15, 0, false)); },
                    true}),
    [](const ::testing::TestParamInfo<FrameChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyk

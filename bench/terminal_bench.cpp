// Presenting a frame: a full Screen that changes every frame, painted into
// curses and sent out (to /dev/null, as an xterm-256color would get it), and
// the same frames as the frame writer encodes them.
#include <curses.h>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>

#include "console/screen.h"
#include "console/terminal/frame_painter.h"
#include "console/terminal/frame_writer.h"

namespace {

void FillScreen(vyk::Screen& screen, int frame) {
  for (int row = 1; row <= vyk::kScreenRows; ++row) {
    for (int column = 1; column <= vyk::kScreenColumns; ++column) {
      // The frame number shifts every n by one, so glyph and foreground change in each cell on
      // each frame. Row 1, column 1 of frame 0 gives n = 138: glyph 138, foreground 10, background
      // 0, no blink; frame 1 gives glyph 139 and foreground 11.
      const int n = row * 131 + column * 7 + frame;
      screen.PutCell(row, column, static_cast<std::uint8_t>(n & 0xFF),
                     vyk::MakeAttribute(n % 16, (n / 16) % 8, n % 29 == 0));
    }
  }
}

void PresentFrame(benchmark::State& state, bool unicodeGlyphs) {
  // Must come before newterm, since ncurses takes the character encoding from the locale in force
  // when it starts.
  std::setlocale(LC_CTYPE, unicodeGlyphs ? "C.UTF-8" : "C");
  FILE* output = std::fopen("/dev/null", "w");
  FILE* input = std::fopen("/dev/null", "r");
  SCREEN* curses = newterm("xterm-256color", output, input);
  if (curses == nullptr) {
    state.SkipWithError("no terminal description for xterm-256color");
    return;
  }
  set_term(curses);
  // /dev/null has no window size to ask for, so the size is set by hand.
  resizeterm(vyk::kScreenRows, vyk::kScreenColumns);
  start_color();
  {
    // The inner scope destroys the painter while the curses screen still exists.
    vyk::FramePainter painter(unicodeGlyphs);
    vyk::Screen screen;
    int frame = 0;
    for (auto _ : state) {
      FillScreen(screen, frame++);
      painter.Paint(stdscr, screen);
      wnoutrefresh(stdscr);
      doupdate();
    }
  }
  endwin();
  delscreen(curses);
  // Closed after delscreen, because the curses screen holds both streams until then.
  std::fclose(output);
  std::fclose(input);
}

void WriteFrames(benchmark::State& state) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  FILE* output = std::fopen("/dev/null", "w");
  FILE* input = std::fopen("/dev/null", "r");
  SCREEN* curses = newterm("xterm-256color", output, input);
  if (curses == nullptr) {
    state.SkipWithError("no terminal description for xterm-256color");
    return;
  }
  set_term(curses);
  {
    vyk::FrameWriter writer(true, vyk::ColourDepth::kSixteen);
    writer.ScreenCleared();
    vyk::Screen screen;
    int frame = 0;
    double bytes = 0;
    for (auto _ : state) {
      FillScreen(screen, frame++);
      // The encoded frame is counted, not sent, so this loop times the filling and the encoding
      // without any output.
      bytes += static_cast<double>(writer.Frame(screen).size());
    }
    state.counters["bytes_per_frame"] = bytes / static_cast<double>(state.iterations());
  }
  endwin();
  delscreen(curses);
  std::fclose(output);
  std::fclose(input);
}

void BM_PresentFrameUnicode(benchmark::State& state) { PresentFrame(state, true); }
void BM_PresentFrameAscii(benchmark::State& state) { PresentFrame(state, false); }

BENCHMARK(BM_PresentFrameUnicode);
BENCHMARK(BM_PresentFrameAscii);
BENCHMARK(WriteFrames)->Name("BM_WriteFrameUnicode");

}  // namespace

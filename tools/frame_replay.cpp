// The reference for what reaches the terminal: a bare curses program that
// paints a given sequence of visible frames, the next one at each key, and
// ends at the key after the last. Whatever it sends is what plain curses needs
// to show those frames; the benchmark holds VYK's own output against it.
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "tools/frame_replay/replay_frames.h"

namespace {

using vyk::replay::ReplayCell;
using vyk::replay::ReplayFrame;

// Colour pairs made on first use; pair 0 is light grey on black.
short PairOf(short foreground, short background) {
  static std::map<std::pair<short, short>, short> pairs;
  if (foreground < 0 || (foreground == COLOR_WHITE && background == COLOR_BLACK)) return 0;
  const auto [entry, made] = pairs.try_emplace({foreground, background}, static_cast<short>(pairs.size() + 1));
  if (made) init_pair(entry->second, foreground, background);
  return entry->second;
}

void Paint(const ReplayFrame& frame) {
  for (int row = 1; row <= vyk::kScreenRows; ++row) {
    cchar_t line[vyk::kScreenColumns];
    for (int column = 1; column <= vyk::kScreenColumns; ++column) {
      const ReplayCell& cell = frame.At(row, column);
      const attr_t attributes = (cell.bold ? A_BOLD : A_NORMAL) | (cell.blink ? A_BLINK : A_NORMAL);
      const wchar_t glyph[2] = {static_cast<wchar_t>(cell.glyph), L'\0'};
      setcchar(&line[column - 1], glyph, attributes, PairOf(cell.foreground, cell.background), nullptr);
    }
    mvadd_wchnstr(row - 1, 0, line, vyk::kScreenColumns);
  }
  static int cursor = -1;
  if (cursor != (frame.cursorVisible ? 1 : 0)) {
    cursor = frame.cursorVisible ? 1 : 0;
    curs_set(cursor);
  }
  if (frame.cursorVisible) move(frame.cursorRow - 1, frame.cursorColumn - 1);
  refresh();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: frame_replay FRAMES\nPaints the frames of FRAMES, the next one at each key.\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto frames = vyk::replay::DecodeFrames(bytes);
  if (!in.is_open() || !frames || frames->empty()) {
    std::fprintf(stderr, "frame_replay: %s holds no frames\n", argv[1]);
    return 1;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  for (const ReplayFrame& frame : *frames) {
    Paint(frame);
    getch();
  }
  endwin();
  return 0;
}

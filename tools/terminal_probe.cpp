// Shows a screen of CP437 glyphs and colours on the real terminal and the code
// of every key it receives, until q. The end-to-end tests drive it in tmux;
// t calls std::terminate, to show the terminal is given back on a fatal error;
// r hands the terminal over, reads a line in the user's own terminal mode, and
// takes the terminal back, as for an external program; i switches the
// screen's iCE colours on and off, as a picture that asks for them does.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "console/end_of_run.h"
#include "console/screen.h"
#include "console/terminal/terminal.h"

namespace {

void PutBytes(vyk::Screen& screen, int row, int first, int last) {
  for (int byte = first; byte <= last; ++byte) {
    screen.PutCell(row, byte - first + 1, static_cast<std::uint8_t>(byte), vyk::MakeAttribute(7, 0, false));
  }
}

void DrawProbe(vyk::Screen& screen) {
  screen.SetColour(14);
  screen.PrintLine("VYK terminal probe: q quits");
  screen.SetColour(7);
  screen.PrintLine("pid " + std::to_string(getpid()));
  PutBytes(screen, 3, 0x00, 0x1F);
  screen.PutCell(3, 33, 0x7F, vyk::MakeAttribute(7, 0, false));
  PutBytes(screen, 4, 0x80, 0xCF);
  PutBytes(screen, 5, 0xD0, 0xFF);
  for (int colour = 0; colour < 16; ++colour) {
    screen.PutCell(7, colour + 1, static_cast<std::uint8_t>("0123456789ABCDEF"[colour]),
                   vyk::MakeAttribute(colour, 0, false));
  }
  for (int background = 0; background < 8; ++background) {
    screen.PutCell(8, background + 1, static_cast<std::uint8_t>('a' + background),
                   vyk::MakeAttribute(15, background, false));
  }
  // Every foreground of 0-7 on every background: 64 combinations.
  for (int cell = 0; cell < 64; ++cell) {
    screen.PutCell(13, cell + 1, 'x', vyk::MakeAttribute(cell / 8, cell % 8, false));
  }
  screen.MoveTo(9, 1);
  screen.SetColour(16 + 12);
  screen.Print("Blink");
  screen.PutCell(25, 80, '*', vyk::MakeAttribute(7, 0, false));
}

void ShowKeys(vyk::Screen& screen, const std::string& keys) {
  screen.MoveTo(11, 1);
  screen.SetColour(7);
  screen.Print("Keys:" + keys);
  screen.FillRow(11, screen.CursorColumn(), vyk::kScreenColumns, vyk::MakeAttribute(7, 0, false));
}

void Probe() {
  vyk::Screen screen;
  DrawProbe(screen);
  vyk::Terminal terminal(screen);
  std::string keys;
  for (;;) {
    ShowKeys(screen, keys);
    const vyk::Key key = terminal.WaitKey();
    if (key == 'q') break;
    if (key == 't') std::terminate();
    if (key == 'r') {
      terminal.Release();
      std::printf("Released; type a line: ");
      std::fflush(stdout);
      char line[200];
      if (std::fgets(line, sizeof line, stdin) != nullptr) std::printf("Read: %s", line);
      std::fflush(stdout);
      terminal.Reclaim();
      continue;
    }
    if (key == 'i') screen.SetIceColours(!screen.IceColours());
    keys += " " + std::to_string(key);
    // Only the latest keys fit on the row.
    while (keys.size() > 70) keys.erase(0, keys.find(' ', 1));
  }
}

}  // namespace

int main() {
  // A hang-up or SIGTERM unwinds to here and ends the probe as the signal.
  try {
    Probe();
  } catch (const vyk::EndOfRun& end) {
    vyk::EndAsTheSignal(end.signal);
  }
  return 0;
}

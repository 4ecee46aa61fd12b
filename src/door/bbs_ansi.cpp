#include "door/bbs_ansi.h"

namespace vyk {

TerminalStrings BbsAnsiStrings() {
  TerminalStrings s;
  s.moveTo = "\x1b[%i%p1%d;%p2%dH";
  s.right = "\x1b[%p1%dC";
  s.rightOne = "\x1b[C";
  s.left = "\x1b[%p1%dD";
  s.leftOne = "\x1b[D";
  s.down = "\x1b[%p1%dB";
  s.home = "\x1b[H";
  s.up = "\x1b[%p1%dA";
  s.toLineStart = "\r";
  s.eraseToEnd = "\x1b[K";
  s.reset = "\x1b[0m";
  s.foreground = "\x1b[3%p1%dm";
  s.background = "\x1b[4%p1%dm";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.insertOne = "\x1b[@";
  s.plainPen = "\x1b[0m";
  // Some of them clear without moving the cursor home.
  s.clear = "\x1b[2J\x1b[H";
  // CP437 has no second character set, and SI would show as a glyph.
  s.hidesCursor = true;
  s.erasesInColour = true;
  s.lastCellScrolls = true;
  s.resetTakesColours = true;
  s.cp437Bytes = true;
  return s;
}

}  // namespace vyk

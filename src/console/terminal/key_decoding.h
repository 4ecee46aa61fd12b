#pragma once

#include "console/keys.h"

namespace vyk {

// What one input read from curses means to the program.
struct DecodedInput {
  enum class Kind {
    kKey,       // `key` goes to the program
    kIgnored,   // nothing the program can use
    kEscape,    // an ESC: a lone Esc, or the start of a key sequence
    kResize,    // the terminal changed its size
    kRedraw,    // Ctrl-L: the whole screen again
    kSuspend,   // Ctrl-Z: a stop, where the shell has job control
  };
  Kind kind = Kind::kIgnored;
  Key key = 0;
  bool operator==(const DecodedInput&) const = default;
};

// A character read from the terminal. Enter (CR or LF) is 13, Backspace and
// DEL are 8, Ctrl-L and Ctrl-Z are for the front end, NUL is an extended key (as on DOS, the start of a two-code key).
// A typed character beyond ASCII becomes its CP437 byte; one without a byte,
// or whose byte is a control code (a typed "←" must not act as Esc), is
// ignored.
DecodedInput DecodeCharacter(char32_t character);

// A key code of curses (KEY_*): Enter, Backspace, resize, suspend, the cursor keys,
// Home, End and Delete as the program's keys of those names, and every other
// key one extended key.
DecodedInput DecodeKeyCode(int keyCode);

}  // namespace vyk

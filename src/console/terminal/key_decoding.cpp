/*
 * Two switches sort input into keys for the program and events for the caller, one for characters
 * and one for curses key codes. Enter, Backspace and suspend come out the same whichever way
 * curses reports them.
 */
#include "console/terminal/key_decoding.h"

#include <curses.h>

#include "console/cp437.h"

namespace vyk {

namespace {

constexpr DecodedInput KeyInput(Key key) { return {DecodedInput::Kind::kKey, key}; }

}  // namespace

DecodedInput DecodeCharacter(char32_t character) {
  switch (character) {
    case U'\r':
    case U'\n':
      return KeyInput(kKeyEnter);
    case 0x08:
    case 0x7F:
      return KeyInput(kKeyBackspace);
    case 0x1B:
      return {DecodedInput::Kind::kEscape, kKeyEscape};
    case 0x0C:
      // The key 0 is a filler: Terminal::ReadKey looks at the key only for kKey.
      return {DecodedInput::Kind::kRedraw, 0};
    case 0x1A:
      return {DecodedInput::Kind::kSuspend, 0};
    case 0x00:
      return KeyInput(kKeyExtended);
    default:
      break;
  }
  // Control characters without a case above keep their own value: Ctrl-A goes on as key 1.
  if (character < 0x80) return KeyInput(static_cast<Key>(character));
  const auto byte = Cp437OfUnicode(character);
  // U+00E9 has byte 0x82 and goes on; U+2190 has byte 0x1B, below 0x80, and comes back as the
  // default kIgnored.
  if (!byte || *byte < 0x80) return {};
  return KeyInput(*byte);
}

DecodedInput DecodeKeyCode(int keyCode) {
  switch (keyCode) {
    case KEY_RESIZE:
      return {DecodedInput::Kind::kResize, 0};
    // Ctrl-Z, where the terminal's description names it the suspend key.
    case KEY_SUSPEND:
      return {DecodedInput::Kind::kSuspend, 0};
    case KEY_ENTER:
      return KeyInput(kKeyEnter);
    case KEY_BACKSPACE:
      return KeyInput(kKeyBackspace);
    case KEY_UP:
      return KeyInput(kKeyUp);
    case KEY_DOWN:
      return KeyInput(kKeyDown);
    case KEY_LEFT:
      return KeyInput(kKeyLeft);
    case KEY_RIGHT:
      return KeyInput(kKeyRight);
    // The keypad's corners and the VT220 keys that stand where Home and End are.
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return KeyInput(kKeyHome);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return KeyInput(kKeyEnd);
    case KEY_DC:
      return KeyInput(kKeyDelete);
    default:
      return KeyInput(kKeyExtended);
  }
}

}  // namespace vyk

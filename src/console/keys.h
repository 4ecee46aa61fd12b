#pragma once

namespace vyk {

// A key as the screens see it: a character 0-255, or kKeyExtended for any key
// that sends a sequence (cursor and function keys), which equals no character.
using Key = int;

// Ctrl-C, as a terminal in raw mode sends it.
inline constexpr Key kKeyCtrlC = 3;
inline constexpr Key kKeyBackspace = 8;
inline constexpr Key kKeyEnter = 13;
inline constexpr Key kKeyEscape = 27;
inline constexpr Key kKeyExtended = 0x100;

// Letters a-z in upper case; every other key as it is.
constexpr Key UpperKey(Key key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

}  // namespace vyk

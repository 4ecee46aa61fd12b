#pragma once

namespace vyk {

// A key as the screens see it: a character 0-255, one of the editing keys of
// the line entry below, or kKeyExtended for any other key that sends a
// sequence (function keys and the like). None of them equals a character, so
// a screen that compares characters ignores them all.
using Key = int;

// Ctrl-C, as a terminal in raw mode sends it.
inline constexpr Key kKeyCtrlC = 3;
inline constexpr Key kKeyBackspace = 8;
inline constexpr Key kKeyEnter = 13;
inline constexpr Key kKeyEscape = 27;
inline constexpr Key kKeyExtended = 0x100;
// The keys that move and delete within a typed line.
inline constexpr Key kKeyUp = 0x101;
inline constexpr Key kKeyDown = 0x102;
inline constexpr Key kKeyLeft = 0x103;
inline constexpr Key kKeyRight = 0x104;
inline constexpr Key kKeyHome = 0x105;
inline constexpr Key kKeyEnd = 0x106;
inline constexpr Key kKeyDelete = 0x107;

// Letters a-z in upper case; every other key as it is.
constexpr Key UpperKey(Key key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

}  // namespace vyk

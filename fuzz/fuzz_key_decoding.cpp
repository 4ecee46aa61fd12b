// Key decoding on any input from the terminal. The input is records of five
// bytes: a tag, then a 32-bit value, low byte first. Tag bit 0 clear: the
// value is a character read from the terminal; set: a key code of curses.
// A character becomes Enter, Backspace, an Esc, an extended key (NUL only),
// itself (the rest of ASCII), or the CP437 byte of its glyph (at or above
// 0x80, and the glyph of that byte is the character); anything else is
// ignored. A key code becomes Enter, Backspace, a resize (KEY_RESIZE only),
// one of the line's editing keys (cursor keys, Home, End, Delete) or one
// extended key. The characters also run through the follower of key
// sequences: a control sequence ends at its final byte, a string at BEL or
// ESC \.
#include <curses.h>

#include <cstddef>
#include <cstdint>

#include "console/cp437.h"
#include "console/terminal/escape_sequence_tail.h"
#include "console/terminal/key_decoding.h"
#include "fuzz/fuzz_support.h"

using vyk::DecodedInput;
using vyk::fuzz::Fail;

namespace {

void CheckCharacter(char32_t character) {
  const DecodedInput input = vyk::DecodeCharacter(character);
  switch (input.kind) {
    case DecodedInput::Kind::kEscape:
      if (character != 0x1B) Fail("an Esc from another character");
      return;
    case DecodedInput::Kind::kResize:
      Fail("a resize from a character");
    case DecodedInput::Kind::kRedraw:
      if (character != 0x0C) Fail("a redraw from another character than Ctrl-L");
      return;
    case DecodedInput::Kind::kSuspend:
      if (character != 0x1A) Fail("a stop from another character than Ctrl-Z");
      return;
    case DecodedInput::Kind::kIgnored:
      if (character < 0x80) Fail("an ASCII character was ignored");
      return;
    case DecodedInput::Kind::kKey:
      break;
  }
  const vyk::Key key = input.key;
  if (character == U'\r' || character == U'\n') {
    if (key != vyk::kKeyEnter) Fail("CR or LF is not Enter");
  } else if (character == 0x08 || character == 0x7F) {
    if (key != vyk::kKeyBackspace) Fail("BS or DEL is not Backspace");
  } else if (character == 0) {
    if (key != vyk::kKeyExtended) Fail("NUL is not an extended key");
  } else if (character < 0x80) {
    if (key != static_cast<vyk::Key>(character)) Fail("an ASCII character is not itself");
  } else if (key < 0x80 || key > 0xFF || vyk::UnicodeOfCp437(static_cast<std::uint8_t>(key)) != character) {
    Fail("a character beyond ASCII is not the CP437 byte of its glyph");
  }
}

bool IsEditingKeyCode(int keyCode) {
  for (int code : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_A1, KEY_FIND, KEY_END, KEY_C1, KEY_SELECT,
                   KEY_DC}) {
    if (keyCode == code) return true;
  }
  return false;
}

void CheckKeyCode(int keyCode) {
  const DecodedInput input = vyk::DecodeKeyCode(keyCode);
  const bool asExpected =
      keyCode == KEY_RESIZE   ? input.kind == DecodedInput::Kind::kResize
      : keyCode == KEY_SUSPEND ? input.kind == DecodedInput::Kind::kSuspend
      : IsEditingKeyCode(keyCode) ? input.kind == DecodedInput::Kind::kKey && input.key > vyk::kKeyExtended &&
                                        input.key <= vyk::kKeyDelete
      : keyCode == KEY_ENTER  ? input == DecodedInput{DecodedInput::Kind::kKey, vyk::kKeyEnter}
      : keyCode == KEY_BACKSPACE ? input == DecodedInput{DecodedInput::Kind::kKey, vyk::kKeyBackspace}
                              : input == DecodedInput{DecodedInput::Kind::kKey, vyk::kKeyExtended};
  if (!asExpected) {
    Fail("a key code decoded otherwise than as Enter, Backspace, resize, suspend, an editing key or the extended key");
  }
}

// Follows the characters after an ESC as the terminal does.
class SequenceCheck {
 public:
  void Feed(char32_t character) {
    const bool ends = tail_.Feed(character);
    const bool mustEnd = Expected(character);
    if (ends != mustEnd) Fail("a key sequence ended at another character than its last");
    if (!ends) return;
    const vyk::Key key = tail_.KeyOfSequence();
    if (key != vyk::kKeyExtended && (key < vyk::kKeyUp || key > vyk::kKeyDelete)) {
      Fail("a key sequence stands for a key that is no editing key");
    }
    *this = SequenceCheck{};
  }

 private:
  bool Expected(char32_t character) {
    ++length_;
    if (length_ == 1) {
      kind_ = character;
      return !(character == U'[' || character == U'O' || character == U']' || character == U'P' ||
               character == U'_' || character == U'^' || character == U'X');
    }
    if (kind_ == U'[') return character < 0x20 || character > 0x3F;
    if (kind_ == U'O') return true;
    // A string: BEL, or ESC \ (an ESC that follows ESC starts the pair anew).
    if (character == 0x07 && !escapePending_) return true;
    if (escapePending_ && character == U'\\') return true;
    escapePending_ = character == 0x1B;
    return false;
  }

  vyk::EscapeSequenceTail tail_;
  char32_t kind_ = 0;
  int length_ = 0;
  bool escapePending_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SequenceCheck sequence;
  for (std::size_t at = 0; at + 5 <= size; at += 5) {
    const std::uint32_t value = static_cast<std::uint32_t>(data[at + 1]) | static_cast<std::uint32_t>(data[at + 2]) << 8 |
                                static_cast<std::uint32_t>(data[at + 3]) << 16 |
                                static_cast<std::uint32_t>(data[at + 4]) << 24;
    if (data[at] & 1) {
      CheckKeyCode(static_cast<int>(value));
    } else {
      CheckCharacter(static_cast<char32_t>(value));
      sequence.Feed(static_cast<char32_t>(value));
    }
  }
  return 0;
}

/*
 * Feeds the bytes a program writes to its terminal into libvterm and reports what a user would
 * then see. Feed passes the bytes straight on or, for a terminal that wraps at once, follows them
 * byte by byte through escape sequences and UTF-8 characters and adds the line break itself. Cells
 * are read from libvterm's screen layer, pen and cursor from its state layer, while cursor
 * visibility and the alternate screen arrive through a callback. libvterm counts rows and columns
 * from 0, the public methods from 1.
 */
#include "support/emulated_terminal.h"

#include <vterm.h>

namespace vyk::test {

namespace {

int ColourIndex(const VTermColor& colour, bool foreground) {
  // The default comes first: it is a flag on a colour that still carries an index or red, green
  // and blue, so the tests below would give it a palette number or -2.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  // A colour given as red, green and blue is none of the sixteen.
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -2;
  return colour.indexed.idx;
}

int PropertyCallback(VTermProp property, VTermValue* value, void* self);

// The entries go by position: the fourth is settermprop, called when a terminal property changes.
const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, PropertyCallback, nullptr, nullptr, nullptr, nullptr,
};

int PropertyCallback(VTermProp property, VTermValue* value, void* self) {
  return EmulatedTerminal::OnPropertyForward(static_cast<int>(property), value, self);
}

}  // namespace

EmulatedTerminal::EmulatedTerminal(int columns, int rows, bool wrapsAtOnce)
    : wrapsAtOnce_(wrapsAtOnce), columns_(columns), rows_(rows) {
  terminal_ = vterm_new(rows, columns);
  vterm_set_utf8(terminal_, 1);
  screen_ = vterm_obtain_screen(terminal_);
  state_ = vterm_obtain_state(terminal_);
  // Without this libvterm ignores a program's switch to the alternate screen. The callbacks get
  // `this`, so the object must stay at its address while the terminal lives.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_reset(screen_, 1);
}

// The screen and the state belong to the terminal and go with it.
EmulatedTerminal::~EmulatedTerminal() { vterm_free(terminal_); }

void EmulatedTerminal::Feed(std::string_view bytes) {
  if (wrapsAtOnce_) {
    FeedWrappingAtOnce(bytes);
  } else if (!bytes.empty()) {
    vterm_input_write(terminal_, bytes.data(), bytes.size());
  }
}

void EmulatedTerminal::FeedWrappingAtOnce(std::string_view bytes) {
  // The reading state lives in members, so a sequence or character may be split between two calls
  // of Feed.
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (reading_) {
      case Reading::kEscape:
        reading_ = byte == '[' ? Reading::kControlSequence
                   : byte == '(' || byte == ')' ? Reading::kCharacterSet
                                                : Reading::kText;
        break;
      case Reading::kControlSequence:
        if (byte >= 0x40 && byte <= 0x7E) reading_ = Reading::kText;
        break;
      case Reading::kCharacterSet:
        reading_ = Reading::kText;
        break;
      case Reading::kText:
        if (byte == 0x1B) {
          reading_ = Reading::kEscape;
          characterBytesLeft_ = 0;
        } else if (byte >= 0x20 && characterBytesLeft_ == 0) {
          // The first byte of a character.
          writtenInLastColumn_ = CursorColumn() == columns_;
          // The first byte tells how many follow: 0x41 none, 0xC3 one, 0xE2 two, 0xF0 three.
          characterBytesLeft_ = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        } else if (byte >= 0x80 && characterBytesLeft_ > 0) {
          --characterBytesLeft_;
        }
        break;
    }
    vterm_input_write(terminal_, &c, 1);
    const bool characterEnded = reading_ == Reading::kText && byte >= 0x20 && characterBytesLeft_ == 0;
    // The column was noted before the write because afterwards it tells nothing: of 80 columns, a
    // character written in column 79 and one written in column 80 both leave libvterm's cursor at
    // 80.
    if (characterEnded && writtenInLastColumn_) {
      writtenInLastColumn_ = false;
      vterm_input_write(terminal_, "\r\n", 2);
    }
  }
}

void EmulatedTerminal::Resize(int columns, int rows) {
  // The wrap at once compares the cursor with columns_, so it must follow the new size.
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(terminal_, rows, columns);
}

EmulatedCell EmulatedTerminal::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return {cell.chars[0], ColourIndex(cell.fg, true), ColourIndex(cell.bg, false), cell.attrs.bold != 0,
          cell.attrs.blink != 0};
}

EmulatedCell EmulatedTerminal::Pen() const {
  VTermValue bold{};
  VTermValue blink{};
  VTermValue foreground{};
  VTermValue background{};
  vterm_state_get_penattr(state_, VTERM_ATTR_BOLD, &bold);
  vterm_state_get_penattr(state_, VTERM_ATTR_BLINK, &blink);
  vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &background);
  return {0, ColourIndex(foreground.color, true), ColourIndex(background.color, false), bold.boolean != 0,
          blink.boolean != 0};
}

int EmulatedTerminal::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(state_, &position);
  return position.row + 1;
}

int EmulatedTerminal::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(state_, &position);
  return position.col + 1;
}

int EmulatedTerminal::OnPropertyForward(int property, void* value, void* self) {
  auto* terminal = static_cast<EmulatedTerminal*>(self);
  const auto* given = static_cast<const VTermValue*>(value);
  if (property == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible_ = given->boolean != 0;
  if (property == VTERM_PROP_ALTSCREEN) terminal->alternateScreen_ = given->boolean != 0;
  return 1;
}

}  // namespace vyk::test

#pragma once

#include <string_view>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace vyk::test {

// How a cell of the emulator looks: the character (0 where nothing was
// written), ANSI colour indexes (-1: the terminal's own colour), bold, blink.
struct EmulatedCell {
  char32_t character = 0;
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
};

// A terminal emulator that is no part of VYK (libvterm, the emulator behind
// Neovim's terminal), fed the bytes a program writes to its terminal: what a
// user would see, cell by cell.
class EmulatedTerminal {
 public:
  // `wrapsAtOnce`: as a terminal with automatic margins and no deferred wrap
  // (terminfo am without xenl, such as "ansi"), a character written into the
  // last column takes the cursor to the start of the next row at once, and
  // on the last row scrolls the screen; libvterm alone waits for the next
  // character, as xterm does.
  EmulatedTerminal(int columns, int rows, bool wrapsAtOnce = false);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Rows and columns from 1.
  EmulatedCell CellAt(int row, int column) const;
  // What text written now would look like (the character is 0).
  EmulatedCell Pen() const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursorVisible_; }
  bool AlternateScreen() const { return alternateScreen_; }

  // For the emulator's callback: a property of the terminal changed.
  static int OnPropertyForward(int property, void* value, void* self);

 private:
  // Where the bytes fed are, for the wrap at once.
  enum class Reading { kText, kEscape, kControlSequence, kCharacterSet };
  void FeedWrappingAtOnce(std::string_view bytes);

  bool wrapsAtOnce_;
  Reading reading_ = Reading::kText;
  int characterBytesLeft_ = 0;
  bool writtenInLastColumn_ = false;
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermState* state_ = nullptr;
  int columns_;
  int rows_;
  bool cursorVisible_ = true;
  bool alternateScreen_ = false;
};

}  // namespace vyk::test

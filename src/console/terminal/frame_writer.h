#pragma once

#include <array>
#include <memory>
#include <string>

#include "console/screen.h"
#include "console/terminal/colour_mapping.h"
#include "console/terminal/filled_capabilities.h"
#include "console/terminal/sent_cells.h"

namespace vyk {

struct TerminalStrings;

// Writes the frames of a Screen as the terminal's own strings (terminfo),
// sending only the cells the eye sees change (SentCells): the cursor goes by
// the shortest of the moves the terminal has, or over unchanged cells by
// writing them again where that is shorter; colours and attributes are sent
// only where they change and stay set between frames (no reset at the end of
// a frame); the rest of a row is erased where that is shorter than blanks.
// Each byte of the Screen goes out as its glyph: Unicode in UTF-8, or close
// ASCII, or its CP437 byte; no control character can reach the terminal.
// Call on a curses screen set up by newterm (it reads the terminal's
// description from there), unless the description is given.
class FrameWriter {
 public:
  FrameWriter(bool unicodeGlyphs, ColourDepth depth);
  // With a description of the terminal fixed by the caller, where there is
  // no terminfo (a caller's terminal at the other end of a board).
  FrameWriter(const TerminalStrings& strings, ColourDepth depth);
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;
  // True when the terminal has what the writer needs: an absolute cursor
  // move, the reset, and the ANSI colour strings where it has colours.
  static bool TerminalCanTakeIt();
  // What turns the terminal from the last frame into `screen`, the cursor
  // left where the Screen has it when it is visible.
  std::string Frame(const Screen& screen);
  // The terminal was cleared (to its own colours) by someone else; the place
  // of the cursor is not known.
  void ScreenCleared();
  // What clears the terminal for real, to light grey on black where erasing
  // fills with the pen's background (else the terminal's own colours, which
  // the next frame writes over); the next frame is sent whole.
  std::string ClearScreen();
  // What puts the character sets back to plain, for a full redraw.
  std::string PlainCharacterSets() const;

 private:
  // How a cell is shown: colour indexes (-1: the terminal's own colours, on
  // a monochrome terminal or after a reset), bold, blink.
  struct Pen {
    short foreground = -1;
    short background = -1;
    bool bold = false;
    bool blink = false;
    bool operator==(const Pen&) const = default;
  };
  Pen PenOf(Attribute attribute, bool iceColours) const;
  // The pen a cell can be written with at the least change from the pen in use.
  Pen PenFor(const VisibleCell& cell, bool iceColours) const;
  std::string MoveTo(int row, int column);
  std::string ChangePen(const Pen& wanted);
  void AppendGlyph(std::string& out, char32_t glyph) const;
  // Writes the changed cells of one row.
  void WriteRow(std::string& out, int row, bool iceColours);
  // The bottom right cell on a terminal that scrolls when it is written and
  // cannot switch its margins off.
  void WriteLastCellByInsert(std::string& out, bool iceColours);
  // The changed cells of every row, then the cursor.
  std::string Changes(const Screen& screen);

  // What the writer knows of the terminal, kept while another way to the
  // same frame is tried.
  struct Known {
    std::array<VisibleCell, kScreenRows * kScreenColumns> shown;
    Pen pen;
    bool penKnown;
    int row;
    int column;
  };
  Known Remembered() const { return {shown_, pen_, penKnown_, row_, column_}; }
  void Recall(const Known& known);

  std::unique_ptr<const TerminalStrings> strings_;
  FilledCapabilities filled_;
  bool unicodeGlyphs_;
  ColourDepth depth_;
  SentCells sent_;
  std::array<VisibleCell, kScreenRows * kScreenColumns> shown_{};
  Pen pen_;
  bool penKnown_ = false;
  bool iceColours_ = false;
  int row_ = 0;  // 0: the cursor's place is not known
  int column_ = 0;
  // Nothing was written since the terminal was cleared.
  bool blank_ = false;
};

}  // namespace vyk

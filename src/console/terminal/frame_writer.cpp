#include "console/terminal/frame_writer.h"

#include <curses.h>

#include <initializer_list>

#include "console/cp437.h"
#include "console/terminal/terminal_strings.h"
#include "console/terminal/terminfo_text.h"

namespace vyk {

namespace {

const std::string& Shortest(std::initializer_list<const std::string*> options) {
  const std::string* best = *options.begin();
  for (const std::string* option : options) {
    if (!option->empty() && (best->empty() || option->size() < best->size())) best = option;
  }
  return *best;
}

std::string Repeated(const std::string& text, int times) {
  if (text.empty() || times > 8) return {};
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

constexpr VisibleCell kClearedCell{U' ', MakeAttribute(kLightGrey, kBlack, false)};

std::size_t Index(int row, int column) { return static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1); }

}  // namespace

FrameWriter::FrameWriter(bool unicodeGlyphs, ColourDepth depth)
    : strings_(std::make_unique<TerminalStrings>(TerminfoStrings())),
      unicodeGlyphs_(unicodeGlyphs),
      depth_(depth),
      sent_(unicodeGlyphs) {}

FrameWriter::FrameWriter(const TerminalStrings& strings, ColourDepth depth)
    : strings_(std::make_unique<TerminalStrings>(strings)),
      unicodeGlyphs_(true),
      depth_(depth),
      sent_(true) {}

FrameWriter::~FrameWriter() = default;

bool FrameWriter::TerminalCanTakeIt() {
  const bool colours = !has_colors() || (!TerminfoText("setaf").empty() && !TerminfoText("setab").empty());
  const bool clears = !TerminfoText("clear").empty() || !TerminfoText("ed").empty();
  return !TerminfoText("cup").empty() && !TerminfoText("sgr0").empty() && clears && colours;
}

std::string FrameWriter::PlainCharacterSets() const { return strings_->plainCharacterSets; }

std::string FrameWriter::ClearScreen() {
  // Cleared to black, as the first clear of curses leaves it, where erasing
  // takes the pen's background; elsewhere the cells are the terminal's own
  // colours, and the next frame writes every one of them.
  const Pen cleared = PenOf(kClearedCell.attribute, false);
  const bool toBlack = strings_->erasesInColour || cleared.background < 0;
  ScreenCleared();
  if (!toBlack) shown_.fill(VisibleCell{});
  std::string out = strings_->plainPen;
  pen_ = Pen{};
  penKnown_ = true;
  if (toBlack) out += ChangePen(cleared);
  out += strings_->clear;
  row_ = 1;
  column_ = 1;
  return out;
}

void FrameWriter::ScreenCleared() {
  shown_.fill(kClearedCell);
  blank_ = true;
  penKnown_ = false;
  row_ = 0;
  column_ = 0;
}

FrameWriter::Pen FrameWriter::PenOf(Attribute attribute, bool iceColours) const {
  const TerminalLook look = LookOf(attribute, depth_, iceColours);
  return {look.foreground, look.background, look.bold, look.blink};
}

namespace {

// The shortest way along a row from `from` to `to`; empty when there is none.
std::string AlongTheRow(const TerminalStrings& s, FilledCapabilities& filled, int from, int to) {
  if (from == to) return {};
  std::string byCount;
  std::string stepByStep;
  std::string fromLineStart;
  if (to > from) {
    byCount = filled.Filled(s.right, to - from);
    stepByStep = Repeated(s.rightOne, to - from);
  } else {
    byCount = filled.Filled(s.left, from - to);
    stepByStep = Repeated(s.leftOne, from - to);
  }
  if (!s.toLineStart.empty() && (to == 1 || !s.right.empty())) {
    fromLineStart = s.toLineStart + (to > 1 ? filled.Filled(s.right, to - 1) : std::string());
  }
  const std::string& toColumn = filled.Filled(s.toColumn, to - 1);
  return Shortest({&byCount, &stepByStep, &fromLineStart, &toColumn});
}

// The shortest way up or down a column; empty when there is none.
std::string AlongTheColumn(const TerminalStrings& s, FilledCapabilities& filled, int from, int to) {
  if (to == from) return {};
  if (to < from) return filled.Filled(s.up, from - to);
  const std::string& byCount = filled.Filled(s.down, to - from);
  const std::string lineFeeds = Repeated(s.downOne, to - from);
  return Shortest({&byCount, &lineFeeds});
}

}  // namespace

FrameWriter::Pen FrameWriter::PenFor(const VisibleCell& cell, bool iceColours) const {
  Pen pen = PenOf(cell.attribute, iceColours);
  // A blank shows only its background and its blink: it takes the
  // foreground in use, whatever it is.
  if (IsBlankGlyph(cell.glyph) && penKnown_) {
    pen.foreground = pen_.foreground;
    pen.bold = pen_.bold;
    if (pen.foreground < 0 && pen.background >= 0) pen.foreground = PenOf(cell.attribute, iceColours).foreground;
  }
  return pen;
}

std::string FrameWriter::MoveTo(int row, int column) {
  const TerminalStrings& s = *strings_;
  if (row_ == row && column_ == column) return {};
  std::string best =
      row == 1 && column == 1 && !s.home.empty() ? s.home : filled_.Filled(s.moveTo, row - 1, column - 1);
  if (row_ != 0) {
    const std::string vertical = AlongTheColumn(s, filled_, row_, row);
    const std::string horizontal = AlongTheRow(s, filled_, column_, column);
    const bool canGo = (row == row_ || !vertical.empty()) && (column == column_ || !horizontal.empty());
    if (canGo && vertical.size() + horizontal.size() < best.size()) best = vertical + horizontal;
  }
  row_ = row;
  column_ = column;
  return best;
}

std::string FrameWriter::ChangePen(const Pen& wanted) {
  const TerminalStrings& s = *strings_;
  if (penKnown_ && pen_ == wanted) return {};
  std::string out;
  const bool toOwnColours = wanted.foreground < 0 && pen_.foreground >= 0;
  // An attribute is turned off only by the reset.
  if (!penKnown_ || (pen_.bold && !wanted.bold) || (pen_.blink && !wanted.blink) ||
      (toOwnColours && s.defaultColours.empty())) {
    out += s.reset;
    if (!s.resetTakesColours) out += s.defaultColours;
    pen_ = Pen{};
    penKnown_ = true;
  }
  if (wanted.bold && !pen_.bold) out += s.bold;
  if (wanted.blink && !pen_.blink) out += s.blink;
  if (wanted.foreground < 0) {
    if (pen_.foreground >= 0) out += s.defaultColours;
  } else {
    if (pen_.foreground != wanted.foreground) out += filled_.Filled(s.foreground, wanted.foreground);
    if (pen_.background != wanted.background) out += filled_.Filled(s.background, wanted.background);
  }
  pen_ = wanted;
  return out;
}

void FrameWriter::AppendGlyph(std::string& out, char32_t glyph) const {
  // No control character of any kind goes out.
  if (glyph < 0x20 || glyph == 0x7F || (glyph >= 0x80 && glyph < 0xA0) || (!unicodeGlyphs_ && glyph >= 0x80)) {
    glyph = U'?';
  }
  if (strings_->cp437Bytes) {
    // The glyphs of the control bytes would act as the controls: they go
    // out as their close ASCII.
    const std::optional<std::uint8_t> byte = Cp437OfUnicode(glyph);
    if (!byte) {
      out += '?';
    } else if (*byte < 0x20 || *byte == 0x7F) {
      out += AsciiOfCp437(*byte);
    } else {
      out += static_cast<char>(*byte);
    }
    return;
  }
  AppendUtf8(out, glyph);
}

void FrameWriter::WriteRow(std::string& out, int row, bool iceColours) {
  const TerminalStrings& s = *strings_;
  auto changed = [&](int column) {
    const VisibleCell& was = shown_[Index(row, column)];
    const VisibleCell& now = sent_.At(row, column);
    // A blank's foreground cannot be seen; its glyph goes out as it is.
    return was.glyph != now.glyph || !LooksAlike(was, now);
  };
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (!changed(column)) continue;
    const VisibleCell& first = sent_.At(row, column);
    // Blanks of one look to the end of the row: erased, where that is shorter.
    if (!s.eraseToEnd.empty() && IsBlankGlyph(first.glyph)) {
      const Pen blankPen = PenFor(first, iceColours);
      int changedBlanks = 0;
      bool allAlike = !blankPen.blink && (s.erasesInColour || blankPen.background < 0);
      for (int c = column; c <= kScreenColumns && allAlike; ++c) {
        const VisibleCell& cell = sent_.At(row, c);
        allAlike = IsBlankGlyph(cell.glyph) && PenOf(cell.attribute, iceColours).background == blankPen.background &&
                   !BlinkOf(cell.attribute);
        changedBlanks += changed(c) ? 1 : 0;
      }
      if (allAlike && changedBlanks > static_cast<int>(s.eraseToEnd.size())) {
        out += MoveTo(row, column);
        out += ChangePen(blankPen);
        out += s.eraseToEnd;
        for (int c = column; c <= kScreenColumns; ++c) shown_[Index(row, c)] = sent_.At(row, c);
        return;
      }
    }
    const bool lastCell = row == kScreenRows && column == kScreenColumns;
    if (lastCell && s.lastCellScrolls && (s.marginsOff.empty() || s.marginsOn.empty())) {
      WriteLastCellByInsert(out, iceColours);
      return;
    }
    // Over unchanged cells of the pen in use by writing them again, where
    // that is shorter than moving.
    if (row_ == row && column_ > 0 && column_ < column && penKnown_) {
      std::string again;
      bool samePen = true;
      for (int c = column_; c < column && samePen; ++c) {
        samePen = PenFor(sent_.At(row, c), iceColours) == pen_;
        AppendGlyph(again, sent_.At(row, c).glyph);
      }
      const std::string move = MoveTo(row, column);
      out += samePen && again.size() < move.size() ? again : move;
    } else {
      out += MoveTo(row, column);
    }
    out += ChangePen(PenFor(first, iceColours));
    if (lastCell && s.lastCellScrolls) out += s.marginsOff;
    AppendGlyph(out, first.glyph);
    if (lastCell && s.lastCellScrolls) out += s.marginsOn;
    shown_[Index(row, column)] = first;
    // Past the last column the terminal waits to wrap: the place is not known.
    if (column == kScreenColumns) {
      row_ = 0;
      column_ = 0;
    } else {
      ++column_;
    }
  }
}

void FrameWriter::WriteLastCellByInsert(std::string& out, bool iceColours) {
  const TerminalStrings& s = *strings_;
  const std::string insert = !s.insertOne.empty() ? s.insertOne : filled_.Filled(s.insert, 1);
  const VisibleCell& last = sent_.At(kScreenRows, kScreenColumns);
  const VisibleCell& before = sent_.At(kScreenRows, kScreenColumns - 1);
  // What cannot be drawn counts as shown, so that no frame moves there again.
  shown_[Index(kScreenRows, kScreenColumns)] = last;
  if (insert.empty()) return;
  // The last glyph goes into the cell before it and is pushed on by an
  // inserted blank, where the glyph of that cell is written again.
  out += MoveTo(kScreenRows, kScreenColumns - 1);
  out += ChangePen(PenFor(last, iceColours));
  AppendGlyph(out, last.glyph);
  column_ = kScreenColumns;
  out += MoveTo(kScreenRows, kScreenColumns - 1);
  out += insert;
  out += ChangePen(PenFor(before, iceColours));
  AppendGlyph(out, before.glyph);
  shown_[Index(kScreenRows, kScreenColumns - 1)] = before;
  column_ = kScreenColumns;
}

std::string FrameWriter::Changes(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) WriteRow(out, row, screen.IceColours());
  if (screen.CursorVisible()) {
    out += MoveTo(screen.CursorRow(), screen.CursorColumn());
  } else if (!strings_->hidesCursor) {
    // Where curses leaves a cursor it cannot hide: the start of the last row.
    out += MoveTo(kScreenRows, 1);
  }
  return out;
}

void FrameWriter::Recall(const Known& known) {
  shown_ = known.shown;
  pen_ = known.pen;
  penKnown_ = known.penKnown;
  row_ = known.row;
  column_ = known.column;
}

std::string FrameWriter::Frame(const Screen& screen) {
  // With iCE colours switched, the same attributes look otherwise.
  if (screen.IceColours() != iceColours_) {
    iceColours_ = screen.IceColours();
    shown_.fill(VisibleCell{});
  }
  sent_.Update(screen);
  // Where most of the screen changes (another screen comes up), clearing it
  // and writing only what is not blank can be shorter; not where it is
  // blank already.
  if (blank_) {
    std::string changes = Changes(screen);
    blank_ = changes.empty();
    return changes;
  }
  const Known before = Remembered();
  std::string changes = Changes(screen);
  if (changes.size() <= strings_->plainPen.size() + strings_->clear.size()) {
    blank_ = false;
    return changes;
  }
  const Known changed = Remembered();
  Recall(before);
  std::string cleared = ClearScreen();
  const std::string written = Changes(screen);
  blank_ = written.empty();
  if (cleared.size() + written.size() < changes.size()) return cleared + written;
  Recall(changed);
  blank_ = false;
  return changes;
}

}  // namespace vyk

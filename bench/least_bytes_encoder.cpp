/*
 * Builds rival byte strings for each change and keeps the shortest. Encode weighs updating the
 * shown screen against clearing it first; both go through EncodeFrom, which walks the rows, calls
 * Move for the cursor and Put for a cell, and Put calls SetLook for the colours. These helpers
 * return bytes and update the State handed to them, so a trial runs on a copy and the winner's
 * copy is kept. What Encode returns must reach the terminal whole and in order, since the next
 * call starts from the frame and state this one leaves.
 */
#include "bench/least_bytes_encoder.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace vyk::bench {

namespace {


// A no-break space draws nothing either, so it counts as blank; Put still writes it as its own
// glyph.
bool IsBlank(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

// Foreground and bold have no ink to show on in a blank, so blanks that differ only there count as
// unchanged.
bool LookAlike(const VisibleLook& a, const VisibleLook& b) {
  if (IsBlank(a.glyph) && IsBlank(b.glyph)) return a.background == b.background && a.blink == b.blink;
  return a == b;
}

// The lead byte takes the high bits and each byte after it six more: U+00A0 becomes C2 A0, U+2588
// becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A count of 1 is the terminal's default and is left out: ESC[C for one step, ESC[5C for five.
std::string Csi(int n, char final) {
  std::string out = "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
  return out;
}

// On a tie the earlier option stays, so the order of the list matters.
std::string Shortest(std::initializer_list<std::string> options) {
  std::string best;
  bool first = true;
  for (const std::string& option : options) {
    if (first || option.size() < best.size()) best = option;
    first = false;
  }
  return best;
}

// Colour 12 in front gives 30 + 60 + 12 - 8 = 94; colour 4 behind gives 44.
std::string ColourParameter(int base, int colour) {
  // 30-37 and 90-97 in front, 40-47 behind.
  if (colour >= 8) return std::to_string(base + 60 + colour - 8);
  return std::to_string(base + colour);
}

}  // namespace

std::string LeastBytesEncoder::Enter() { return "\x1b[?1049h"; }

std::string LeastBytesEncoder::Leave() {
  std::string out;
  if (!state_.cursorVisible) out += "\x1b[?25h";
  out += "\x1b[?1049l";
  return out;
}

// Places count from 1 and a missing parameter means 1: row 1, column 5 is ESC[;5H and row 3,
// column 1 is ESC[3H. While the place is unknown (row 0) only this absolute form is used, since
// the relative ones need a start.
std::string LeastBytesEncoder::Move(State& state, int row, int column) {
  if (state.row == row && state.column == column) return {};
  std::string absolute = "\x1b[";
  if (row != 1 || column != 1) absolute += std::to_string(row);
  if (column != 1) absolute += ";" + std::to_string(column);
  absolute += "H";
  std::string best = absolute;
  if (state.row != 0) {
    std::string vertical;
    if (row > state.row) vertical = row - state.row <= 3 ? std::string(static_cast<std::size_t>(row - state.row), '\n') : Csi(row - state.row, 'B');
    if (row < state.row) vertical = Csi(state.row - row, 'A');
    // LF keeps the column (the terminal's own newline mode is off in raw mode).
    std::string horizontal;
    if (column > state.column) horizontal = Csi(column - state.column, 'C');
    if (column < state.column) {
      // From column 40 back to 3, ESC[37D and CR with ESC[2C take five bytes each and ESC[3G takes
      // four, so the last is chosen. Up to three steps, plain backspaces are no longer than the
      // counted move.
      const int back = state.column - column;
      horizontal = Shortest({back <= 3 ? std::string(static_cast<std::size_t>(back), '\b') : Csi(back, 'D'),
                             column == 1 ? "\r" : "\r" + Csi(column - 1, 'C'), Csi(column, 'G')});
    }
    if (column == state.column) horizontal.clear();
    best = Shortest({absolute, vertical + horizontal, vertical + (column == 1 ? "\r" : Csi(column, 'G'))});
  }
  state.row = row;
  state.column = column;
  return best;
}

// Two routes lead to the look: changing only what differs, or resetting and setting what is not
// default. For a blank, `wanted` keeps the present foreground and bold so that they cost nothing,
// while `reset` takes the defaults a reset leaves behind.
std::string LeastBytesEncoder::SetLook(State& state, const VisibleLook& cell) {
  Look wanted{cell.foreground, cell.background, cell.bold, cell.blink};
  Look reset = wanted;
  if (IsBlank(cell.glyph)) {
    // Only the background and the blink of a blank show.
    wanted.foreground = state.look.foreground;
    wanted.bold = state.look.bold;
    reset.foreground = 7;
    reset.bold = false;
  }
  if (wanted == state.look) return {};
  auto join = [](const std::vector<std::string>& parameters) {
    std::string out = "\x1b[";
    for (std::size_t i = 0; i < parameters.size(); ++i) out += (i ? ";" : "") + parameters[i];
    return out + "m";
  };
  std::vector<std::string> changes;
  if (wanted.foreground != state.look.foreground) changes.push_back(ColourParameter(30, wanted.foreground));
  if (wanted.background != state.look.background) changes.push_back(ColourParameter(40, wanted.background));
  if (wanted.bold != state.look.bold) changes.push_back(wanted.bold ? "1" : "22");
  if (wanted.blink != state.look.blink) changes.push_back(wanted.blink ? "5" : "25");
  std::vector<std::string> fromReset;
  if (reset.foreground != 7) fromReset.push_back(ColourParameter(30, reset.foreground));
  if (reset.background != 0) fromReset.push_back(ColourParameter(40, reset.background));
  if (reset.bold) fromReset.push_back("1");
  if (reset.blink) fromReset.push_back("5");
  // "ESC[m" resets; the rest follows as ";" and its parameters.
  const std::string afterReset = fromReset.empty() ? "\x1b[m" : join(fromReset).insert(2, "0;");
  const std::string direct = join(changes);
  // From bold 15 on 4 to plain 7 on 0, the direct ESC[37;40;22m takes 11 bytes and ESC[m three.
  // The state must record the route taken, as the two can leave a different foreground and bold
  // after a blank.
  if (afterReset.size() < direct.size()) {
    state.look = reset;
    return afterReset;
  }
  state.look = wanted;
  return direct;
}

// Writes at the state's place, so the caller moves there first.
std::string LeastBytesEncoder::Put(State& state, const VisibleLook& cell) {
  std::string out = SetLook(state, cell);
  AppendUtf8(out, cell.glyph);
  // Past the last column the terminal waits to wrap: the place is unknown.
  if (state.column == kScreenColumns) {
    state.row = 0;
    state.column = 0;
  } else {
    ++state.column;
  }
  return out;
}

std::string LeastBytesEncoder::EncodeFrom(const std::optional<VisibleFrame>& before, const VisibleFrame& frame,
                                          State& state) const {
  std::string out;
  // Hiding comes before the cells and showing after them, so a cursor that is hidden in either
  // frame is not seen running along the rows.
  if (state.cursorVisible && !frame.cursorVisible) {
    out += "\x1b[?25l";
    state.cursorVisible = false;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    auto changed = [&](int column) {
      return !before || !LookAlike(before->At(row, column), frame.At(row, column));
    };
    int column = 1;
    while (column <= kScreenColumns) {
      if (!changed(column)) {
        ++column;
        continue;
      }
      // Blanks of one look to the end of the row: erase them.
      const VisibleLook& first = frame.At(row, column);
      int blanksTo = column;
      while (blanksTo <= kScreenColumns && IsBlank(frame.At(row, blanksTo).glyph) &&
             frame.At(row, blanksTo).background == first.background && !frame.At(row, blanksTo).blink) {
        ++blanksTo;
      }
      // The run reached the end of the row. Blinking blanks are left to the cell-by-cell path
      // below, because erasing fills with the background colour alone.
      if (blanksTo > kScreenColumns && IsBlank(first.glyph) && !first.blink) {
        State erased = state;
        std::string erase = Move(erased, row, column);
        erase += SetLook(erased, first);
        erase += "\x1b[K";
        // The rival to erasing: write just the changed blanks, moving over the others. It wins
        // when few cells differ, such as a single one at the end of a long run.
        State written = state;
        std::string blanks = Move(written, row, column);
        for (int c = column; c <= kScreenColumns; ++c) {
          if (changed(c)) {
            blanks += Move(written, row, c);
            blanks += Put(written, frame.At(row, c));
          }
        }
        if (erase.size() < blanks.size()) {
          out += erase;
          state = erased;
        } else {
          out += blanks;
          state = written;
        }
        break;
      }
      // Bridge a gap of unchanged cells by writing them again where that is
      // shorter than moving over them.
      if (state.row == row && state.column != 0 && state.column < column) {
        State bridged = state;
        std::string again;
        for (int c = state.column; c < column; ++c) again += Put(bridged, frame.At(row, c));
        State moved = state;
        const std::string move = Move(moved, row, column);
        if (again.size() < move.size() && bridged.row == row) {
          out += again;
          state = bridged;
        }
      }
      out += Move(state, row, column);
      out += Put(state, frame.At(row, column));
      ++column;
    }
  }
  if (frame.cursorVisible) {
    out += Move(state, frame.cursorRow, frame.cursorColumn);
    if (!state.cursorVisible) {
      out += "\x1b[?25h";
      state.cursorVisible = true;
    }
  }
  return out;
}

std::string LeastBytesEncoder::Encode(const VisibleFrame& frame) {
  std::string best;
  if (shown_) {
    // Both trials start from the same state, so neither sees the other's moves or colours.
    State diffed = state_;
    best = EncodeFrom(shown_, frame, diffed);
    // Clearing the screen first may be shorter when most of it changes.
    State cleared = state_;
    std::string fromBlank;
    {
      // The screen is cleared in the current background, so that must be 0 first. Taking over the
      // present foreground and bold keeps SetLook from spending bytes on them.
      const VisibleLook blank{U' ', cleared.look.foreground, 0, cleared.look.bold, false};
      fromBlank = SetLook(cleared, blank) + "\x1b[2J";
      VisibleFrame empty;
      for (VisibleLook& cell : empty.cells) cell = VisibleLook{U' ', 7, 0, false, false};
      fromBlank += EncodeFrom(empty, frame, cleared);
    }
    if (fromBlank.size() < best.size()) {
      best = fromBlank;
      diffed = cleared;
    }
    state_ = diffed;
  } else {
    // An unknown screen: cleared first.
    State cleared;
    // Matches what ESC[m leaves. The row stays 0, so the first move is absolute.
    cleared.look = {7, 0, false, false};
    std::string out = "\x1b[m\x1b[2J";
    VisibleFrame empty;
    for (VisibleLook& cell : empty.cells) cell = VisibleLook{U' ', 7, 0, false, false};
    out += EncodeFrom(empty, frame, cleared);
    best = out;
    state_ = cleared;
  }
  shown_ = frame;
  return best;
}

}  // namespace vyk::bench

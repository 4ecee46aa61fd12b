#pragma once

#include <optional>
#include <string>

#include "bench/visible_frame.h"

namespace vyk::bench {

// The reference for what reaches the terminal: an encoder of our own that
// writes the visible change from one frame to the next in as few bytes as it
// can find for an xterm-like terminal of sixteen colours whose own colours are
// light grey on black. It sends only the cells the eye sees change (a blank
// shows only its background and its blink), moves the cursor by the shortest
// of the absolute and relative moves, CR, LF and BS, or by writing the cells in
// between again where that is shorter, sets only the colours and attributes
// that change (or resets them where that is shorter), erases to the end of a
// row or the whole screen where that is shorter than blanks, and writes each
// glyph in UTF-8. Where a frame is the first, the screen is taken as unknown.
class LeastBytesEncoder {
 public:
  // The bytes that turn the terminal from the frame before into `frame`.
  std::string Encode(const VisibleFrame& frame);
  // The bytes that hand the terminal back: the cursor shown and the screen
  // of before (the alternate screen left).
  std::string Leave();
  // The bytes that take the terminal over: the alternate screen.
  static std::string Enter();

 private:
  struct Look {
    std::int8_t foreground = 7;
    std::int8_t background = 0;
    bool bold = false;
    bool blink = false;
    bool operator==(const Look&) const = default;
  };
  struct State {
    Look look;
    int row = 0;     // 0: the cursor's place is not known
    int column = 0;
    bool cursorVisible = true;
  };

  std::string EncodeFrom(const std::optional<VisibleFrame>& before, const VisibleFrame& frame,
                         State& state) const;
  static std::string Move(State& state, int row, int column);
  static std::string SetLook(State& state, const VisibleLook& cell);
  static std::string Put(State& state, const VisibleLook& cell);

  std::optional<VisibleFrame> shown_;
  State state_;
};

}  // namespace vyk::bench

#pragma once

#include <string>
#include <string_view>

#include "bench/visible_frame.h"

namespace vyk::bench {

// A terminal of 80x25 that understands what the least-bytes encoder sends
// (UTF-8 glyphs, CR, LF, BS, cursor moves, SGR, erase in line and screen,
// cursor and screen modes), so that the benchmark can check that the
// encoder's bytes really draw each frame.
class WireScreen {
 public:
  void Apply(std::string_view bytes);
  // The first cell that does not look as in `frame`, as "row,column"; empty
  // when every cell does.
  std::string DifferenceFrom(const VisibleFrame& frame) const;

 private:
  void Sequence(std::string_view parameters, char final);
  void PutGlyph(char32_t glyph);

  VisibleFrame cells_;
  VisibleLook pen_{U' ', 7, 0, false, false};
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;
};

}  // namespace vyk::bench

#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/terminal/escape_sequence_tail.h"
#include "door/telnet_input.h"

namespace vyk {

// The keys in what a BBS terminal sends: the ANSI cursor keys and their kin
// (ESC [ A, ESC O A, ESC [ 1 ~ ...), DEL and BS as Backspace, CR, CR LF,
// CR NUL and LF as one Enter each, CP437 bytes as themselves. Ctrl-L asks
// for the whole screen again and is no key; so is a cursor position report
// (ESC [ row ; column R), whose place is kept. NUL alone and Ctrl-Z are
// dropped.
class DoorKeys {
 public:
  void Feed(std::string_view bytes);
  std::optional<Key> Take();
  // An ESC, or a sequence begun and not ended: the rest may come in a moment.
  bool Pending() const { return inSequence_; }
  // No more of it came: a lone ESC is Esc, a part of a sequence a key of its
  // own.
  void Flush();
  // Whether Ctrl-L came since the last look.
  bool TakeRedraw();
  // The place of the last cursor position report, as a size (the cursor
  // sent to the far corner stops at the last row and column).
  std::optional<WindowSize> TakePositionReport();

 private:
  void FeedByte(unsigned char byte);
  void EndSequence();

  std::deque<Key> keys_;
  bool afterCarriageReturn_ = false;
  bool inSequence_ = false;
  EscapeSequenceTail tail_;
  std::string sequence_;
  bool redraw_ = false;
  std::optional<WindowSize> report_;
};

}  // namespace vyk

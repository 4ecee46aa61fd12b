/*
 * Turns the caller's bytes into a queue of keys, with the state kept between calls so that a
 * sequence may arrive in pieces. Feed fills the queue, the redraw flag and the position report,
 * and the Take methods empty them. An ESC opens a sequence, which stays open until a later byte
 * settles it or the owner calls Flush.
 */
#include "door/door_keys.h"

#include <charconv>
#include <string_view>

namespace vyk {

namespace {

// No key sequence is longer; what goes beyond is cut off and read as keys.
constexpr std::size_t kLongestSequence = 32;

// "ESC [ 24 ; 80 R": the row and the column.
std::optional<WindowSize> PositionReport(const std::string& sequence) {
  if (sequence.size() < 4 || sequence[1] != '[' || sequence.back() != 'R') return std::nullopt;
  // Leaves out the ESC, the '[' and the closing 'R', three characters in all, so that "24;80"
  // remains.
  const std::string_view body = std::string_view(sequence).substr(2, sequence.size() - 3);
  const std::size_t separator = body.find(';');
  if (separator == std::string_view::npos) return std::nullopt;
  int row = 0;
  int column = 0;
  const std::string_view rowText = body.substr(0, separator);
  const std::string_view columnText = body.substr(separator + 1);
  const auto rowRead = std::from_chars(rowText.data(), rowText.data() + rowText.size(), row);
  const auto columnRead = std::from_chars(columnText.data(), columnText.data() + columnText.size(), column);
  // Each number must fill its part to the end: in "24;80;1" the second part is "80;1", which is
  // refused.
  if (rowRead.ec != std::errc{} || rowRead.ptr != rowText.data() + rowText.size() || columnRead.ec != std::errc{} ||
      columnRead.ptr != columnText.data() + columnText.size() || row <= 0 || column <= 0 || row > 999 ||
      column > 999) {
    return std::nullopt;
  }
  return WindowSize{column, row};
}

}  // namespace

void DoorKeys::Feed(std::string_view bytes) {
  for (const char c : bytes) FeedByte(static_cast<unsigned char>(c));
}

void DoorKeys::FeedByte(unsigned char byte) {
  // Looks only at the byte right after the ESC. One outside this set is then handled below as if
  // no sequence were open, so ESC ESC gives one Escape key and opens a new sequence.
  if (inSequence_ && sequence_.size() == 1 && std::string_view("[O]P_^X").find(static_cast<char>(byte)) ==
                                                     std::string_view::npos) {
    // An Esc typed before another key: BBS terminals send no Alt as ESC.
    keys_.push_back(kKeyEscape);
    inSequence_ = false;
  }
  if (inSequence_) {
    sequence_ += static_cast<char>(byte);
    if (tail_.Feed(byte)) {
      EndSequence();
    } else if (sequence_.size() >= kLongestSequence) {
      keys_.push_back(kKeyExtended);
      inSequence_ = false;
    }
    return;
  }
  // The flag lasts for one byte only: CR LF gives one Enter, CR LF LF gives two.
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = false;
  switch (byte) {
    case '\r':
      keys_.push_back(kKeyEnter);
      afterCarriageReturn_ = true;
      return;
    case '\n':
      if (!afterCarriageReturn) keys_.push_back(kKeyEnter);
      return;
    case 0x00:
    case 0x1A:
      return;
    case 0x08:
    case 0x7F:
      keys_.push_back(kKeyBackspace);
      return;
    case 0x0C:
      redraw_ = true;
      return;
    case 0x1B:
      inSequence_ = true;
      tail_ = EscapeSequenceTail{};
      sequence_ = "\x1b";
      return;
    default:
      keys_.push_back(byte);
      return;
  }
}

void DoorKeys::EndSequence() {
  inSequence_ = false;
  if (std::optional<WindowSize> report = PositionReport(sequence_)) {
    // A report makes no key, and a newer one replaces one not yet taken.
    report_ = report;
    return;
  }
  keys_.push_back(tail_.KeyOfSequence());
}

void DoorKeys::Flush() {
  if (!inSequence_) return;
  inSequence_ = false;
  keys_.push_back(sequence_.size() == 1 ? kKeyEscape : kKeyExtended);
}

std::optional<Key> DoorKeys::Take() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool DoorKeys::TakeRedraw() {
  const bool redraw = redraw_;
  redraw_ = false;
  return redraw;
}

std::optional<WindowSize> DoorKeys::TakePositionReport() {
  std::optional<WindowSize> report = report_;
  report_.reset();
  return report;
}

}  // namespace vyk

/*
 * Splits the bytes from a telnet connection into the caller's characters and the protocol's
 * commands, with a state machine that takes one byte at a time. Feed moves the state and passes a
 * complete option request to Negotiate, which appends replies to the answers, and a complete
 * subnegotiation to EndSubnegotiation, which may store a window size for TakeWindowSize to hand
 * out. The state, the pending verb and the collected bytes are members, so a sequence cut off at
 * the end of one call goes on in the next; the bytes must therefore be fed in the order they were
 * received.
 */
#include "door/telnet_input.h"

namespace vyk {

namespace {

constexpr std::uint8_t kIac = 255;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kSe = 240;

constexpr std::uint8_t kBinary = 0;
constexpr std::uint8_t kEcho = 1;
constexpr std::uint8_t kSuppressGoAhead = 3;
constexpr std::uint8_t kWindowSize = 31;

// No subnegotiation VYK reads is longer; the rest of a longer one is skipped.
constexpr std::size_t kLongestSubnegotiation = 64;

// What VYK does on its side: it echoes nothing itself but draws every
// character, and sends no go-ahead, in eight bits.
bool WeTakeIt(std::uint8_t option) { return option == kEcho || option == kSuppressGoAhead || option == kBinary; }
// What the caller may do: send eight bits without go-ahead, tell its size.
bool TheyMay(std::uint8_t option) {
  return option == kSuppressGoAhead || option == kBinary || option == kWindowSize;
}

void Answer(std::string& answers, std::uint8_t verb, std::uint8_t option) {
  answers += static_cast<char>(kIac);
  answers += static_cast<char>(verb);
  answers += static_cast<char>(option);
}

}  // namespace

std::string TelnetInput::Feed(std::string_view bytes, std::string& answers) {
  std::string data;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (state_) {
      case State::kData:
        if (byte == kIac) {
          state_ = State::kCommand;
        } else {
          data += c;
        }
        break;
      case State::kCommand:
        if (byte == kIac) {
          data += c;
          state_ = State::kData;
        } else if (byte >= kWill && byte <= kDont) {
          verb_ = byte;
          state_ = State::kOption;
        } else if (byte == kSb) {
          subnegotiation_.clear();
          state_ = State::kSubnegotiation;
        } else {
          state_ = State::kData;
        }
        break;
      case State::kOption:
        Negotiate(verb_, byte, answers);
        state_ = State::kData;
        break;
      case State::kSubnegotiation:
        if (byte == kIac) {
          state_ = State::kSubnegotiationCommand;
        } else if (subnegotiation_.size() < kLongestSubnegotiation) {
          subnegotiation_ += c;
        }
        break;
      case State::kSubnegotiationCommand:
        if (byte == kSe) {
          EndSubnegotiation();
          state_ = State::kData;
        } else {
          // IAC IAC is a 255 of the subnegotiation; anything else is kept
          // out of it.
          if (byte == kIac && subnegotiation_.size() < kLongestSubnegotiation) subnegotiation_ += c;
          state_ = State::kSubnegotiation;
        }
        break;
    }
  }
  return data;
}

// A reply goes out only when the recorded state changes or an option is refused for the first
// time: a second DO for echo finds ours_[1] set and adds nothing. The arrays have 256 entries, so
// whatever byte arrives is a valid index.
void TelnetInput::Negotiate(std::uint8_t verb, std::uint8_t option, std::string& answers) {
  switch (verb) {
    case kDo:
      if (WeTakeIt(option)) {
        if (!ours_[option]) Answer(answers, kWill, option);
        ours_[option] = true;
      } else if (!refusedOurs_[option]) {
        Answer(answers, kWont, option);
        refusedOurs_[option] = true;
      }
      break;
    case kDont:
      if (ours_[option]) Answer(answers, kWont, option);
      ours_[option] = false;
      break;
    case kWill:
      if (TheyMay(option)) {
        if (!theirs_[option]) Answer(answers, kDo, option);
        theirs_[option] = true;
      } else if (!refusedTheirs_[option]) {
        Answer(answers, kDont, option);
        refusedTheirs_[option] = true;
      }
      break;
    case kWont:
      if (theirs_[option]) Answer(answers, kDont, option);
      theirs_[option] = false;
      break;
    default:
      break;
  }
}

void TelnetInput::EndSubnegotiation() {
  // The option number and two 16-bit values, high byte first, make five bytes: 31, 0, 132, 0, 50
  // gives 132 columns and 50 rows. The cast to unsigned matters, since 132 in a signed char would
  // be negative.
  if (subnegotiation_.size() != 5 || static_cast<std::uint8_t>(subnegotiation_[0]) != kWindowSize) return;
  const auto at = [this](std::size_t i) { return static_cast<int>(static_cast<std::uint8_t>(subnegotiation_[i])); };
  const WindowSize size{at(1) * 256 + at(2), at(3) * 256 + at(4)};
  // A size of 0 means the caller does not know it.
  if (size.columns > 0 && size.rows > 0) windowSize_ = size;
}

std::optional<WindowSize> TelnetInput::TakeWindowSize() {
  std::optional<WindowSize> size = windowSize_;
  windowSize_.reset();
  return size;
}

}  // namespace vyk

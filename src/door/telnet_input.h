#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyk {

// The caller's size as a window-size subnegotiation (NAWS) gives it.
struct WindowSize {
  int columns = 0;
  int rows = 0;
};

// Takes telnet's commands out of what comes from a socket: IAC IAC is the
// byte 255; a request to enable an option is answered (yes for echo,
// suppress-go-ahead, binary and window size, no for any other), once for
// each change, so that the two ends never answer each other for ever; a
// subnegotiation is skipped, the window size kept; every other command is
// dropped. A sequence may be split across reads.
class TelnetInput {
 public:
  // The caller's bytes in `bytes`; the answers to send go onto `answers`.
  std::string Feed(std::string_view bytes, std::string& answers);
  // The size of the last window-size subnegotiation, once.
  std::optional<WindowSize> TakeWindowSize();

 private:
  enum class State : std::uint8_t { kData, kCommand, kOption, kSubnegotiation, kSubnegotiationCommand };
  void Negotiate(std::uint8_t verb, std::uint8_t option, std::string& answers);
  void EndSubnegotiation();

  State state_ = State::kData;
  std::uint8_t verb_ = 0;
  // Options in effect on our side (WILL) and on the caller's (DO), and
  // options refused, by number.
  std::array<bool, 256> ours_{};
  std::array<bool, 256> theirs_{};
  std::array<bool, 256> refusedOurs_{};
  std::array<bool, 256> refusedTheirs_{};
  std::string subnegotiation_;
  std::optional<WindowSize> windowSize_;
};

}  // namespace vyk

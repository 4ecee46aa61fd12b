/*
 * Makes an account file of predictable filler bytes, 236 per account, empty for zero or negative
 * counts.
 */
#include "tools/sample_game/sample_players.h"

namespace vyk::sample {

Bytes SamplePlayerFile(int accounts) {
  Bytes bytes(static_cast<std::size_t>(accounts > 0 ? accounts : 0) * 236);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

}  // namespace vyk::sample

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/file_slot.h"

namespace vyk::test {

// Bytes that differ from their neighbours, so that a byte out of place shows.
inline std::string Pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 37);
  return bytes;
}

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace vyk::test

#pragma once

#include <cstddef>

namespace vyk {

// Writes all `count` bytes to the descriptor, again after an interruption
// or a short write; false with errno set when a write failed (EIO for one
// that wrote nothing).
bool WriteAllTo(int fd, const void* bytes, std::size_t count);

}  // namespace vyk

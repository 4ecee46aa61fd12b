/*
 * Loops over write, moving on by what each call took; after a failure, the bytes already taken
 * stay written.
 */
#include "platform/files/descriptor_writes.h"

#include <unistd.h>

#include <cerrno>

namespace vyk {

bool WriteAllTo(int fd, const void* bytes, std::size_t count) {
  const auto* next = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd, next + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A return of zero sets no errno of its own.
      if (put == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace vyk

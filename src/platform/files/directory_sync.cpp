#include "platform/files/directory_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/operation_record.h"

namespace vyk {

std::string SyncDirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string failure;
  // Some file systems cannot sync a directory; their names are as durable
  // as they get.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) failure = std::strerror(errno);
  ::close(fd);
  if (failure.empty()) operation_record::Note({operation_record::Operation::Kind::kSyncDirectory, directory});
  return failure;
}

}  // namespace vyk

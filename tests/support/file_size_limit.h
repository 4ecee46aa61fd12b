#pragma once

#include <sys/resource.h>

namespace vyk::test {

// A file size limit, as `ulimit -f` sets it: while the object lives, no file
// may grow beyond `bytes`, so a write past it is cut short and then refused.
// SIGXFSZ keeps the disposition the program gave it: a program that does
// not ignore it is killed, as under a real limit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

}  // namespace vyk::test

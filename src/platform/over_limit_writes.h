#pragma once

namespace vyk {

// Under a file size limit (ulimit -f) a write past it would end the program
// by SIGXFSZ in the middle of a save, the terminal left raw. Ignored, the
// write fails with EFBIG and is reported like a full disk. Every writer of
// files calls it before its first write.
void LetOverLimitWritesFail();

}  // namespace vyk

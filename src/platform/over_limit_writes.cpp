/*
 * Sets the signal's disposition for the whole process; calling it again changes nothing.
 */
#include "platform/over_limit_writes.h"

#include <csignal>

namespace vyk {

void LetOverLimitWritesFail() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace vyk

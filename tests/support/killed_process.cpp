/*
 * Runs a piece of code in a forked child and waits for its end, so that the child may exit or die
 * part-way while the test goes on.
 */
#include "support/killed_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include "support/emulator.h"

namespace vyk::test {

int ExitStatusOfChild(const std::function<void()>& body) {
  if (Emulator()) {
    ADD_FAILURE() << "a child process does not run under " << Emulator() << ": skip the test there (VYK_SKIP_UNDER_EMULATOR)";
    return -1;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // If `body` returns, _exit ends the child without running the atexit handlers or flushing the
    // stdio buffers it inherited from the test.
    body();
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vyk::test

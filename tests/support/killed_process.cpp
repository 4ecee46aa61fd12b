/*
 * Runs the body in a forked child that leaves through _exit, skipping inherited exit handlers, and
 * returns its status.
 */
#include "support/killed_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace vyk::test {

int ExitStatusOfChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vyk::test

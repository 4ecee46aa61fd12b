#pragma once

#include <functional>

namespace vyk {

// Thrown from a key wait when the run must end at once: the terminal went
// away (SIGHUP, or its input ended) or the program was told to end
// (SIGTERM). The key loops unwind to the program's entry, which then ends as
// the signal would have. It is no std::exception, so that nothing that
// reports ordinary failures takes it for one.
struct EndOfRun {
  // SIGHUP or SIGTERM; SIGINT when the user left where the run could not go
  // on (Esc or Ctrl-C at the notice of a terminal too small).
  int signal;
};

// What the run does first when it must end, while every editor's state is
// still there: kept for the whole run; nothing by default.
void SetBeforeEndOfRun(std::function<void()> action);

// Runs that action (a failure of it does not stop the end), then throws
// EndOfRun. Never called from a signal handler: a key wait calls it once it
// sees the signal's flag.
[[noreturn]] void EndTheRun(int signal);

// Ends the process as `signal` would have ended it, so that its exit status
// tells the signal; for the program's entry once EndOfRun has unwound.
[[noreturn]] void EndAsTheSignal(int signal);

}  // namespace vyk

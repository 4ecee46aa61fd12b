#include "console/end_of_run.h"

#include <csignal>
#include <cstdlib>
#include <utility>

namespace vyk {

namespace {

std::function<void()>& BeforeEnd() {
  static std::function<void()> action;
  return action;
}

}  // namespace

void SetBeforeEndOfRun(std::function<void()> action) { BeforeEnd() = std::move(action); }

void EndTheRun(int signal) {
  // Taken out first, so that a key wait inside the action cannot run it twice.
  const std::function<void()> action = std::exchange(BeforeEnd(), nullptr);
  if (action) {
    try {
      action();
    } catch (...) {
      // The run ends all the same; there is no one left to tell.
    }
  }
  throw EndOfRun{signal};
}

void EndAsTheSignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace vyk

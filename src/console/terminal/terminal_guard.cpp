#include "console/terminal/terminal_guard.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace vyk {

namespace {

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// Written by ordinary code only while the guard is disarmed, read by the
// handlers: a fixed buffer, no allocation.
struct GuardState {
  volatile std::sig_atomic_t armed = 0;
  int terminalFd = -1;
  termios userModes{};
  bool haveUserModes = false;
  char exitSequence[256] = {};
  std::size_t exitLength = 0;
};

GuardState guard;
// SIGHUP and SIGTERM only set this while a key wait will see it. A hang-up
// comes more than once (from the terminal, then from the shell to its jobs)
// and is noted once; a SIGTERM while one is noted ends the program at once.
volatile std::sig_atomic_t deferEnding = 0;
volatile std::sig_atomic_t pendingEnd = 0;
void (*orderlyRestoreFunction)() = nullptr;
std::terminate_handler previousTerminate = nullptr;
struct sigaction previousFatalActions[kFatalSignals.size()];

// Only async-signal-safe calls here.
void RestoreFromSignal() {
  if (!guard.armed) return;
  guard.armed = 0;
  std::size_t written = 0;
  while (written < guard.exitLength) {
    const ssize_t n = write(guard.terminalFd, guard.exitSequence + written, guard.exitLength - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  if (guard.haveUserModes) tcsetattr(guard.terminalFd, TCSADRAIN, &guard.userModes);
}

void OnEndingSignal(int signalNumber) {
  if (deferEnding && signalNumber != SIGINT && (pendingEnd == 0 || signalNumber == SIGHUP)) {
    if (pendingEnd == 0) pendingEnd = signalNumber;
    return;
  }
  RestoreFromSignal();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

// Hands a fatal signal on to whoever had it before (the default action, or a
// sanitizer that reports the fault after the terminal is back).
void OnFatalSignal(int signalNumber) {
  RestoreFromSignal();
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] == signalNumber) sigaction(signalNumber, &previousFatalActions[i], nullptr);
  }
  std::raise(signalNumber);
}

void OnTerminate() {
  if (orderlyRestoreFunction != nullptr) orderlyRestoreFunction();
  RestoreFromSignal();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

}  // namespace

void ArmTerminalGuard(int terminalFd, const termios& userModes, bool haveUserModes, const std::string& exitSequence) {
  guard.armed = 0;
  guard.terminalFd = terminalFd;
  guard.userModes = userModes;
  guard.haveUserModes = haveUserModes;
  guard.exitLength = std::min(exitSequence.size(), sizeof guard.exitSequence);
  std::memcpy(guard.exitSequence, exitSequence.data(), guard.exitLength);
  guard.armed = 1;
}

void DisarmTerminalGuard() { guard.armed = 0; }

void DeferEndingSignals(bool defer) { deferEnding = defer ? 1 : 0; }

int PendingEndingSignal() { return pendingEnd; }

void InstallTerminalGuard(void (*orderlyRestore)()) {
  static bool installed = false;
  orderlyRestoreFunction = orderlyRestore;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  for (int signalNumber : kEndingSignals) sigaction(signalNumber, &action, nullptr);
  action.sa_handler = OnFatalSignal;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &action, &previousFatalActions[i]);
  }
  previousTerminate = std::set_terminate(OnTerminate);
}

}  // namespace vyk

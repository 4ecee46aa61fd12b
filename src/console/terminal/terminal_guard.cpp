#include "console/terminal/terminal_guard.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
  termios programModes{};
  bool haveProgramModes = false;
  char enterSequence[256] = {};
  std::size_t enterLength = 0;
};

GuardState guard;
// SIGHUP and SIGTERM only set this while a key wait will see it. A hang-up
// comes more than once (from the terminal, then from the shell to its jobs)
// and is noted once; a SIGTERM while one is noted ends the program at once.
volatile std::sig_atomic_t deferEnding = 0;
volatile std::sig_atomic_t pendingEnd = 0;
void (*orderlyRestoreFunction)() = nullptr;
volatile std::sig_atomic_t resumed = 0;
bool suspensionInstalled = false;
std::terminate_handler previousTerminate = nullptr;
struct sigaction previousFatalActions[kFatalSignals.size()];

// Only async-signal-safe calls here.
void WriteAll(const char* bytes, std::size_t length) {
  std::size_t written = 0;
  while (written < length) {
    const ssize_t n = write(guard.terminalFd, bytes + written, length - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
}

void RestoreFromSignal() {
  if (!guard.armed) return;
  guard.armed = 0;
  WriteAll(guard.exitSequence, guard.exitLength);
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

void OnStop(int) {
  const int savedErrno = errno;
  const bool wasArmed = guard.armed != 0;
  if (wasArmed) {
    guard.armed = 0;
    WriteAll(guard.exitSequence, guard.exitLength);
    if (guard.haveUserModes) tcsetattr(guard.terminalFd, TCSADRAIN, &guard.userModes);
  }
  // Stopped here by the default action; the program goes on from here on a
  // continue (at once where no one can continue it: an orphaned group).
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  std::raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnStop;
  sigaction(SIGTSTP, &action, nullptr);
  if (wasArmed) {
    if (guard.haveProgramModes) tcsetattr(guard.terminalFd, TCSADRAIN, &guard.programModes);
    WriteAll(guard.enterSequence, guard.enterLength);
    guard.armed = 1;
  }
  resumed = 1;
  errno = savedErrno;
}

void OnContinue(int) { resumed = 1; }

void OnTerminate() {
  // If this disarms the guard, the call after it does nothing; otherwise the prepared sequence is
  // still written.
  if (orderlyRestoreFunction != nullptr) orderlyRestoreFunction();
  RestoreFromSignal();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

}  // namespace

void ArmTerminalGuard(int terminalFd, const termios& userModes, bool haveUserModes, const std::string& exitSequence) {
  // Disarmed while the fields change: a signal in between then skips a half-filled state. The flag
  // is set again last.
  guard.armed = 0;
  guard.terminalFd = terminalFd;
  guard.userModes = userModes;
  guard.haveUserModes = haveUserModes;
  // The length is kept beside the buffer, so the bytes need no terminating null.
  guard.exitLength = std::min(exitSequence.size(), sizeof guard.exitSequence);
  std::memcpy(guard.exitSequence, exitSequence.data(), guard.exitLength);
  guard.armed = 1;
}

void ArmSuspension(const termios& programModes, const std::string& enterSequence) {
  const std::sig_atomic_t wasArmed = guard.armed;
  guard.armed = 0;
  guard.programModes = programModes;
  guard.haveProgramModes = true;
  guard.enterLength = std::min(enterSequence.size(), sizeof guard.enterSequence);
  std::memcpy(guard.enterSequence, enterSequence.data(), guard.enterLength);
  guard.armed = wasArmed;
}

void DisarmTerminalGuard() { guard.armed = 0; }

void DeferEndingSignals(bool defer) { deferEnding = defer ? 1 : 0; }

int PendingEndingSignal() { return pendingEnd; }

void InstallSuspension() {
  if (suspensionInstalled) return;
  struct sigaction previous {};
  if (sigaction(SIGTSTP, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  suspensionInstalled = true;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnStop;
  sigaction(SIGTSTP, &action, nullptr);
  action.sa_handler = OnContinue;
  sigaction(SIGCONT, &action, nullptr);
}

bool TakeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

bool ResumePending() { return resumed != 0; }

bool JobControlIsThere() { return suspensionInstalled && getpgrp() != getsid(0); }

void InstallTerminalGuard(void (*orderlyRestore)()) {
  static bool installed = false;
  orderlyRestoreFunction = orderlyRestore;
  // A second installation would record OnFatalSignal as its own predecessor, and a fatal signal
  // would then be handed back to it without end. Only the restore function is replaced by later
  // calls.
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

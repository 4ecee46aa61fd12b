#pragma once

#include <termios.h>

#include <string>

namespace vyk {

// Gives the terminal back when the program ends abnormally: on SIGTERM,
// SIGHUP and SIGINT, on a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE), and
// when std::terminate is called. A signal handler cannot call curses, so it
// writes the prepared sequence and sets the user's terminal modes itself.

// Arms the guard: `exitSequence`, written to `terminalFd`, leaves the
// full-screen mode (keypad off, plain colours, cursor visible, alternate
// screen left); `userModes` are set on it again when `haveUserModes`.
void ArmTerminalGuard(int terminalFd, const termios& userModes, bool haveUserModes, const std::string& exitSequence);
// What a stop (Ctrl-Z, SIGTSTP) does while the guard is armed: the exit
// sequence and the user's modes before the stop; on the way on, the
// program's modes and `enterSequence` (the full-screen mode again).
void ArmSuspension(const termios& programModes, const std::string& enterSequence);
// The terminal is the user's again by the ordinary way.
void DisarmTerminalGuard();

// While deferred, SIGTERM and SIGHUP only note themselves, for the key wait
// to end the run in ordinary code; a SIGTERM after one is noted ends it at
// once.
void DeferEndingSignals(bool defer);
// The signal noted while deferred, or 0.
int PendingEndingSignal();

// Installs the handlers once. `orderlyRestore` gives the terminal back in
// ordinary code (std::terminate); the signals then die with their default
// action, so that the exit status still shows the signal.
void InstallTerminalGuard(void (*orderlyRestore)());

// Takes over SIGTSTP and SIGCONT, unless SIGTSTP is ignored (no job control
// was meant for this program). Once a stop or a continue has come,
// TakeResumed() is true once: the terminal may hold anything now.
void InstallSuspension();
bool TakeResumed();
// The same without taking it.
bool ResumePending();
// True when a shell with job control waits for the program: it is in a
// process group of its own within the session, and SIGTSTP is not ignored.
bool JobControlIsThere();

}  // namespace vyk

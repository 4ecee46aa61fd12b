/*
 * Runs a program on a pseudo-terminal of 25 rows by 80 columns, feeds it keys and counts the bytes
 * it writes back. The parent keeps both ends open: the master carries keys and output, and the
 * slave tells how much input is still unread. ReadUntilIdle and ReadUntilExit both collect output
 * through ReadSome, which also notes the time of the latest output.
 */
#include "bench/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace vyk::bench {

namespace {

// Longer than a frame takes, so that a program still busy is not taken for
// one that waits.
constexpr int kQuietMilliseconds = 10;
// Three quiet polls in a row, about 30 ms, count as idle.
constexpr int kQuietRounds = 3;
constexpr auto kLongestWait = std::chrono::seconds(10);

// The pointers lead into `texts`, which must outlive them; the closing null is what execve needs
// to find the end.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& command, const std::string& directory,
                       const std::vector<std::string>& environment) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  const std::vector<char*> arguments = Pointers(command);
  const std::vector<char*> variables = Pointers(environment);
  // Taken before the fork, so the times include the program's own start.
  started_ = std::chrono::steady_clock::now();
  lastOutput_ = started_;
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    // login_tty makes the slave the child's controlling terminal and its standard input, output
    // and error.
    if (login_tty(slave_) != 0 || chdir(directory.c_str()) != 0) _exit(127);
    execve(arguments[0], arguments.data(), variables.data());
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    int status = 0;
    // A result of 0 means the child still runs; it is killed and then waited for, so no zombie
    // stays.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes; the loop sends the rest.
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyProgram::ReadSome(int milliseconds, std::size_t& count) {
  pollfd output{master_, POLLIN, 0};
  if (poll(&output, 1, milliseconds) <= 0 || (output.revents & POLLIN) == 0) return false;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  count += static_cast<std::size_t>(n);
  lastOutput_ = std::chrono::steady_clock::now();
  return true;
}

double PtyProgram::SecondsToLastOutput() const {
  return std::chrono::duration<double>(lastOutput_ - started_).count();
}

bool PtyProgram::TakenAllInputAndSleeps() const {
  int unread = 0;
  if (ioctl(slave_, FIONREAD, &unread) != 0 || unread != 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name in parentheses may itself hold spaces or a parenthesis, so the search is for the last
  // one. In "12 (a b) S 1" the state letter stands two places after it.
  const std::size_t end = line.rfind(')');
  if (end == std::string::npos || end + 2 >= line.size()) return true;  // gone
  const char state = line[end + 2];
  return state == 'S' || state == 'Z';
}

std::size_t PtyProgram::ReadUntilIdle() {
  std::size_t count = 0;
  const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
  int quietRounds = 0;
  while (quietRounds < kQuietRounds && std::chrono::steady_clock::now() < giveUp) {
    if (ReadSome(kQuietMilliseconds, count)) {
      quietRounds = 0;
    } else {
      // A program that is still computing, or has keys left to read, starts the count again, so
      // silence alone is not taken for idleness.
      quietRounds = TakenAllInputAndSleeps() ? quietRounds + 1 : 0;
    }
  }
  return count;
}

std::size_t PtyProgram::ReadUntilExit() {
  std::size_t count = 0;
  const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
  int status = 0;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (ReadSome(kQuietMilliseconds, count)) continue;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is reaped and its number may be used again, so the destructor must not signal
      // it.
      pid_ = -1;
      break;
    }
  }
  // Output written just before the exit can still wait in the terminal.
  while (ReadSome(0, count)) {
  }
  return count;
}

long PtyProgram::ContextSwitches() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/status");
  long total = 0;
  std::string line;
  while (std::getline(status, line)) {
    // Matches both the voluntary and the nonvoluntary line, which are added up for the main
    // thread. Call this before ReadUntilExit has reaped the child, while its /proc entry exists.
    if (line.find("ctxt_switches:") == std::string::npos) continue;
    std::istringstream fields(line.substr(line.find(':') + 1));
    long value = 0;
    fields >> value;
    total += value;
  }
  return total;
}

}  // namespace vyk::bench

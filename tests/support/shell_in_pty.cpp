/*
 * Runs a program in a pseudo-terminal and lets a test type to it, read it, and continue it after a
 * stop. With job control there are two forks: the constructor forks the shell, and RunShell forks
 * the program. The shell then reports through one pipe and, after each stop, waits for a command
 * on the other, so a WaitForStop that returns true needs a Continue before the program can go on.
 * Without job control the child is the program itself, and program_ equals shell_, which
 * WaitForStop and WaitForExit test for.
 */
#include "support/shell_in_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
// openpty and login_tty: <pty.h> and <utmp.h> on Linux, <util.h> on macOS
// and the other BSDs, <libutil.h> on FreeBSD.
#if __has_include(<pty.h>)
#include <pty.h>
#include <utmp.h>
#elif __has_include(<libutil.h>)
#include <libutil.h>
#else
#include <util.h>
#endif

#include <cerrno>
#include <cstring>

namespace vyk::test {

namespace {

// The pointers borrow from `texts`, which must outlive them; the null at the end is what execve
// needs to find the end.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// A write may take only part of the bytes, so the rest is tried again; an error other than EINTR
// ends it without telling the caller.
void WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

// False at end of file or on an error, possibly with `data` partly filled.
bool ReadAll(int fd, void* data, std::size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

// Ignored signals and the blocked mask survive execve, so without this the program would inherit
// the shell's SIG_IGN and ignore Ctrl-Z.
void DefaultSignals() {
  for (int signalNumber : {SIGTSTP, SIGTTIN, SIGTTOU, SIGINT, SIGQUIT, SIGCHLD}) signal(signalNumber, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The shell: in the child, after fork. Reports go out as 'P' and the pid,
// 'S' for a stop and whether the terminal's modes are those the program was
// started in, 'X' and the status at the end; the command 'f' continues.
[[noreturn]] void RunShell(const std::vector<char*>& arguments, const std::vector<char*>& variables, int reports,
                           int commands) {
  // As an interactive shell: the job's stops and terminal handovers must not
  // stop the shell itself.
  signal(SIGTTOU, SIG_IGN);
  signal(SIGTTIN, SIG_IGN);
  signal(SIGTSTP, SIG_IGN);
  const pid_t program = fork();
  if (program == 0) {
    // Both sides call setpgid, since either may run first and the group must exist before
    // tcsetpgrp names it.
    setpgid(0, 0);
    // Done while SIGTTOU is still ignored as inherited: a background group that calls tcsetpgrp is
    // otherwise stopped.
    tcsetpgrp(STDIN_FILENO, getpid());
    DefaultSignals();
    close(reports);
    close(commands);
    execve(arguments[0], arguments.data(), variables.data());
    _exit(127);
  }
  setpgid(program, program);
  termios started{};
  tcgetattr(STDIN_FILENO, &started);
  tcsetpgrp(STDIN_FILENO, program);
  WriteAll(reports, "P", 1);
  WriteAll(reports, &program, sizeof program);
  for (;;) {
    int waitStatus = 0;
    // WUNTRACED makes waitpid return for a stop too, not only for the end.
    if (waitpid(program, &waitStatus, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      _exit(1);
    }
    if (WIFSTOPPED(waitStatus)) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      termios now{};
      tcgetattr(STDIN_FILENO, &now);
      const char asStarted = std::memcmp(&now, &started, sizeof now) == 0 ? 1 : 0;
      WriteAll(reports, "S", 1);
      WriteAll(reports, &asStarted, 1);
      char command = 0;
      // This blocks until Continue() writes its byte. End of file means the other end is closed,
      // so the whole group is killed rather than left stopped.
      if (!ReadAll(commands, &command, 1)) {
        kill(-program, SIGKILL);
        _exit(1);
      }
      // The terminal goes back first; continued in the background, the program could be stopped
      // again on reading it.
      tcsetpgrp(STDIN_FILENO, program);
      kill(-program, SIGCONT);
      continue;
    }
    const int status = StatusOf(waitStatus);
    WriteAll(reports, "X", 1);
    WriteAll(reports, &status, sizeof status);
    _exit(0);
  }
}

}  // namespace

ShellInPty::ShellInPty(const Start& start) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(start.rows);
  size.ws_col = static_cast<unsigned short>(start.columns);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
  int reportPipe[2];
  int commandPipe[2];
  if (pipe2(reportPipe, O_CLOEXEC) != 0 || pipe2(commandPipe, O_CLOEXEC) != 0) return;
  const std::vector<char*> arguments = Pointers(start.command);
  const std::vector<char*> variables = Pointers(start.environment);
  shell_ = fork();
  if (shell_ == 0) {
    close(master_);
    close(reportPipe[0]);
    close(commandPipe[1]);
    // login_tty starts a session with the slave as its controlling terminal and standard streams,
    // which the tcsetpgrp calls on STDIN_FILENO depend on.
    if (login_tty(slave) != 0 || chdir(start.directory.c_str()) != 0) _exit(127);
    if (!start.jobControl) {
      DefaultSignals();
      execve(arguments[0], arguments.data(), variables.data());
      _exit(127);
    }
    RunShell(arguments, variables, reportPipe[1], commandPipe[0]);
  }
  close(slave);
  // Were this copy of the write end kept, reports_ would never show end of file once the shell is
  // gone.
  close(reportPipe[1]);
  close(commandPipe[0]);
  reports_ = reportPipe[0];
  commands_ = commandPipe[1];
  if (shell_ < 0) return;
  if (!start.jobControl) {
    program_ = shell_;
    return;
  }
  char kind = 0;
  pid_t program = -1;
  pollfd report{reports_, POLLIN, 0};
  // If no pid arrives within ten seconds, program_ stays -1 and Started() is false.
  if (poll(&report, 1, 10000) == 1 && ReadAll(reports_, &kind, 1) && kind == 'P' &&
      ReadAll(reports_, &program, sizeof program)) {
    program_ = program;
  }
}

ShellInPty::~ShellInPty() {
  // An ended program's pid may already belong to another process, so it is not signalled.
  if (program_ > 0 && !ended_) {
    kill(program_, SIGKILL);
    kill(program_, SIGCONT);
  }
  if (shell_ > 0) {
    int status = 0;
    if (waitpid(shell_, &status, WNOHANG) == 0) {
      kill(shell_, SIGKILL);
      waitpid(shell_, &status, 0);
    }
  }
  for (int fd : {master_, reports_, commands_}) {
    if (fd >= 0) close(fd);
  }
}

void ShellInPty::Send(std::string_view bytes) { WriteAll(master_, bytes.data(), bytes.size()); }

std::string ShellInPty::Read(int milliseconds) {
  std::string out;
  pollfd output{master_, POLLIN, 0};
  if (poll(&output, 1, milliseconds) <= 0 || (output.revents & POLLIN) == 0) return out;
  char buffer[8192];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) out.assign(buffer, static_cast<std::size_t>(n));
  return out;
}

void ShellInPty::Resize(int columns, int rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::optional<char> ShellInPty::NextReport(std::string& output, std::chrono::milliseconds limit, int& status) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    pollfd both[2] = {{master_, POLLIN, 0}, {reports_, POLLIN, 0}};
    if (poll(both, 2, 20) < 0 && errno != EINTR) return std::nullopt;
    // The terminal is drained while waiting, since a full buffer would block the program before it
    // could stop or end.
    if ((both[0].revents & POLLIN) != 0) output += Read(0);
    // POLLHUP counts as well: when the shell is gone, the read fails and the wait ends at once.
    if ((both[1].revents & (POLLIN | POLLHUP)) == 0) continue;
    char kind = 0;
    if (!ReadAll(reports_, &kind, 1)) return std::nullopt;
    if (kind == 'X' && !ReadAll(reports_, &status, sizeof status)) return std::nullopt;
    char asStarted = 0;
    if (kind == 'S' && !ReadAll(reports_, &asStarted, 1)) return std::nullopt;
    if (kind == 'S') modesAsStarted_ = asStarted != 0;
    // What the program wrote before the report.
    for (std::string more = Read(20); !more.empty(); more = Read(20)) output += more;
    return kind;
  }
  return std::nullopt;
}

bool ShellInPty::WaitForStop(std::string& output, std::chrono::milliseconds limit) {
  int status = 0;
  return reports_ >= 0 && program_ != shell_ && NextReport(output, limit, status) == 'S';
}

void ShellInPty::Continue() { WriteAll(commands_, "f", 1); }

std::optional<int> ShellInPty::WaitForExit(std::string& output, std::chrono::milliseconds limit) {
  if (program_ == shell_) {
    // Without the shell: the program is the child.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      output += Read(20);
      int waitStatus = 0;
      if (waitpid(shell_, &waitStatus, WNOHANG) == shell_) {
        ended_ = true;
        shell_ = -1;
        for (std::string more = Read(20); !more.empty(); more = Read(20)) output += more;
        return StatusOf(waitStatus);
      }
    }
    return std::nullopt;
  }
  int status = 0;
  if (NextReport(output, limit, status) != 'X') return std::nullopt;
  ended_ = true;
  return status;
}

}  // namespace vyk::test

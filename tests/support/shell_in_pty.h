#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::test {

// A program in a pseudo-terminal of its own, started by a small shell with
// job control (or, without it, as the session's only process, where no one
// could continue a stopped program). The shell puts the program into a
// process group of its own in the foreground, takes the terminal back when
// the program stops, and gives it back on Continue(), as `fg` does. Every
// wait is bounded; the program and the shell go with the object.
class ShellInPty {
 public:
  struct Start {
    std::vector<std::string> command;      // the program first
    std::vector<std::string> environment;  // NAME=value, the whole environment
    std::string directory;
    int columns = 80;
    int rows = 25;
    bool jobControl = true;
  };
  explicit ShellInPty(const Start& start);
  ~ShellInPty();
  ShellInPty(const ShellInPty&) = delete;
  ShellInPty& operator=(const ShellInPty&) = delete;

  bool Started() const { return program_ > 0; }
  pid_t ProgramPid() const { return program_; }

  // Bytes as the terminal would send them for keys.
  void Send(std::string_view bytes);
  // What the program wrote within `milliseconds`; empty when nothing came.
  std::string Read(int milliseconds);
  // The terminal's new size; the program gets SIGWINCH.
  void Resize(int columns, int rows);
  // True once the shell has seen the program stop, within `limit`; what the
  // program wrote meanwhile goes to `output`.
  bool WaitForStop(std::string& output, std::chrono::milliseconds limit);
  // Whether the terminal's modes were, at the last stop, those the program
  // was started in.
  bool ModesAsStartedAtStop() const { return modesAsStarted_; }
  // The stopped program goes on in the foreground.
  void Continue();
  // The program's exit status (128 + N for signal N) once it has ended
  // within `limit`; what it wrote meanwhile goes to `output`.
  std::optional<int> WaitForExit(std::string& output, std::chrono::milliseconds limit);

 private:
  // One report of the shell ('S' stopped, 'X' ended with its status) within
  // `limit`, reading the terminal meanwhile.
  std::optional<char> NextReport(std::string& output, std::chrono::milliseconds limit, int& status);

  int master_ = -1;
  int reports_ = -1;   // from the shell
  int commands_ = -1;  // to the shell
  pid_t shell_ = -1;
  pid_t program_ = -1;
  bool ended_ = false;
  bool modesAsStarted_ = false;
};

}  // namespace vyk::test

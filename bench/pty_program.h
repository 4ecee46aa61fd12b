#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::bench {

// A program in a pseudo-terminal of 80x25 of its own, as a user's terminal
// would run it; counts what it writes. The program goes with the object.
class PtyProgram {
 public:
  // `environment` holds NAME=value pairs, the whole environment.
  PtyProgram(const std::vector<std::string>& command, const std::string& directory,
             const std::vector<std::string>& environment);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The bytes as the terminal would send them for a key.
  void Send(std::string_view bytes);
  // Reads what the program writes until it has taken all input and sleeps
  // without writing more; the number of bytes read.
  std::size_t ReadUntilIdle();
  // Reads until the program has ended; the number of bytes read.
  std::size_t ReadUntilExit();
  // How often the program's thread has been scheduled so far.
  long ContextSwitches() const;
  // From just before the program was started to the last byte read from it.
  double SecondsToLastOutput() const;

 private:
  // Reads what is there within `milliseconds`; false when nothing came.
  bool ReadSome(int milliseconds, std::size_t& count);
  bool TakenAllInputAndSleeps() const;

  int master_ = -1;
  int slave_ = -1;  // kept open: it tells how much input is still unread
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastOutput_;
};

}  // namespace vyk::bench

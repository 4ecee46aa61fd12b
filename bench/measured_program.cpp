/*
 * Runs a program in a forked child and reports its time, exit and peak memory, and takes medians
 * of such figures. The clock starts before the fork, so process start-up counts. Failures in the
 * child before the program runs come back as exit status 127.
 */
#include "measured_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace vyk::bench {

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& output, const std::string& input,
                      const std::string& directory) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(127);
    // Comes after both opens, so relative file names are resolved in the caller's directory.
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) _exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    _exit(127);
  }
  ProgramRun run;
  if (pid < 0) return run;
  int status = 0;
  struct rusage usage {};
  // Unlike waitpid, wait4 also hands over this one child's resource usage.
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // An even count averages the middle pair: 1, 2, 4, 9 give 3.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace vyk::bench

#include "child_memory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vyk::bench {

namespace {

// A field of /proc/self/status in kB, or -1.
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::atol(line.c_str() + field.size());
  }
  return -1;
}

}  // namespace

ChildMemory MeasureInChild(const std::function<bool()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    // Memory the parent freed but kept would be used again unseen.
    ::malloc_trim(0);
    // What the child shares with the parent counts as resident from the fork
    // on; the peak starts again from what it holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    ChildMemory memory;
    const long before = StatusKilobytes("VmRSS:");
    const bool done = work();
    memory.peakKilobytes = StatusKilobytes("VmHWM:");
    memory.growthKilobytes = before < 0 || memory.peakKilobytes < 0 ? -1 : memory.peakKilobytes - before;
    const bool sent = ::write(channel[1], &memory, sizeof memory) == static_cast<ssize_t>(sizeof memory);
    _exit(done && sent ? 0 : 1);
  }
  ::close(channel[1]);
  ChildMemory memory;
  const bool received = pid > 0 && ::read(channel[0], &memory, sizeof memory) == static_cast<ssize_t>(sizeof memory);
  ::close(channel[0]);
  if (pid <= 0) return {};
  int status = 0;
  struct rusage usage {};
  const bool exited = ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!exited || !received) return {};
  memory.maxRssKilobytes = usage.ru_maxrss;
  return memory;
}

}  // namespace vyk::bench

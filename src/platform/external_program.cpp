#include "platform/external_program.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/file_slot.h"

extern char** environ;

namespace vyk {

namespace {

// The file type is checked because a directory one may enter also passes access() with X_OK.
// stat() follows symbolic links, so a link to a program counts.
bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FoundIn(std::string directory, const std::string& dosName) {
  // An empty entry in PATH, as in "/bin::/usr/bin", stands for the current directory.
  if (directory.empty()) directory = ".";
  if (directory.back() != '/') directory += '/';
  const std::string candidate = ResolveDosName(directory + dosName);
  return IsExecutableFile(candidate) ? candidate : std::string();
}

// While the program runs, Ctrl-C and Ctrl-\ belong to it alone, as with
// system(): the editor must not end under the user's feet.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInterrupt_);
    ::sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  // Puts back the handlers found at the start rather than the defaults.
  ~KeyboardSignalsIgnored() {
    ::sigaction(SIGINT, &oldInterrupt_, nullptr);
    ::sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  struct sigaction oldInterrupt_ {};
  struct sigaction oldQuit_ {};
};

// Returns 0 or an error number, as posix_spawn does; errno is not the place to look.
int Spawn(const std::string& path, char marker, pid_t& child) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A signal that is ignored stays ignored across exec, so without this reset the program would
  // inherit the editor's deaf ears to Ctrl-C.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  // The editor ignores it for its own saves; the program gets the usual one.
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  // argv needs writable characters, so both strings are copied into locals that outlive the call.
  std::string program = path;
  std::string argument(1, marker);
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  const int result = ::posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return result;
}

// Where posix_spawn cannot report a failed exec (it returns before the
// child has run it), the child ends with this status, as a shell's does for
// a command it could not run.
constexpr int kCouldNotRun = 127;

// How the child ended: its wait status, or nothing when it cannot be told.
std::optional<int> WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  return status;
}

}  // namespace

std::string FindExternalProgram(const std::string& dosName) {
  if (dosName.empty() || dosName.find('/') != std::string::npos) return {};
  if (std::string here = FoundIn(".", dosName); !here.empty()) return here;
  const char* searchPath = std::getenv("PATH");
  if (!searchPath) return {};
  std::string_view rest(searchPath);
  while (true) {
    const std::size_t colon = rest.find(':');
    // With no colon left, substr(0, npos) takes the whole rest, so the last directory is tried
    // before the loop ends.
    if (std::string found = FoundIn(std::string(rest.substr(0, colon)), dosName); !found.empty()) return found;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

bool RunExternalProgram(const std::string& dosName, char marker, TerminalHandover* handover, std::string& failure) {
  const std::string path = FindExternalProgram(dosName);
  if (path.empty()) {
    failure = "not found here or along PATH";
    return false;
  }
  if (handover) {
    if (const std::optional<std::string> reason = handover->WhyNoLending()) {
      failure = *reason;
      return false;
    }
  }
  KeyboardSignalsIgnored keyboardSignals;
  if (handover) handover->Release();
  pid_t child = 0;
  const int result = Spawn(path, marker, child);
  const std::optional<int> status = result == 0 ? WaitFor(child) : std::nullopt;
  if (handover) handover->Reclaim();
  if (result != 0) {
    failure = std::strerror(result);
    return false;
  }
  if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == kCouldNotRun) {
    failure = "the system could not run it (exit status 127)";
    return false;
  }
  return true;
}

}  // namespace vyk

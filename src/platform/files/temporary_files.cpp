/*
 * Builds the names of temporary files, recognises them again, sweeps up old ones and removes the
 * current one when a signal arrives. The marker and the length of the ending are shared by the
 * builder and the recogniser, so they must change together. The guard keeps its path and the
 * former signal actions in statics, where the handler can reach them; a second guard would
 * overwrite both.
 */
#include "platform/files/temporary_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/directory_entries.h"
#include "platform/files/path_parts.h"

namespace vyk {

namespace {

constexpr std::string_view kMarker = ".vyk-";
constexpr std::size_t kUniqueLength = 6;

// Set while the program's statics are made, before main.
const std::time_t kProcessStart = std::time(nullptr);

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
// A fixed array, since a signal handler must not allocate memory.
std::array<char, 4096> guardedPath{};
volatile sig_atomic_t guarding = 0;
std::array<struct sigaction, kSignals.size()> previous{};
std::array<bool, kSignals.size()> installed{};

bool IsUniqueCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

void RestoreHandlers() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (installed[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
    installed[i] = false;
  }
}

extern "C" void RemoveTemporaryFileThenGoOn(int signal) {
  if (guarding) ::unlink(guardedPath.data());
  guarding = 0;
  // What the signal did before, now: it is delivered again once this
  // handler returns.
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == signal && installed[i]) ::sigaction(signal, &previous[i], nullptr);
  }
  ::raise(signal);
}

}  // namespace

std::string TemporaryPathPatternFor(const std::string& path) {
  return DirectoryOf(path) + "." + NameOf(path) + std::string(kMarker) + std::string(kUniqueLength, 'X');
}

bool IsTemporaryFileName(std::string_view name) {
  // The shortest name that fits has 1 + 1 + 5 + 6 = 13 characters, such as ".a.vyk-Ab12Cd".
  if (name.size() < 1 + 1 + kMarker.size() + kUniqueLength || name.front() != '.') return false;
  const std::string_view unique = name.substr(name.size() - kUniqueLength);
  for (const char c : unique) {
    if (!IsUniqueCharacter(c)) return false;
  }
  return name.substr(name.size() - kUniqueLength - kMarker.size(), kMarker.size()) == kMarker;
}

void RemoveLeftoverTemporaryFiles(const std::string& directory) {
  // Only a tidying: a directory that cannot be listed keeps its leftovers,
  // and the write that follows says what is wrong with it.
  const Result<std::vector<std::string>> entries = DirectoryEntries(directory, IfMissing::kNoNames);
  if (!entries) return;
  const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  for (const std::string& entry : *entries) {
    if (!IsTemporaryFileName(entry)) continue;
    const std::string path = prefix + entry;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Times are whole seconds, so a file written in the second of the start is kept.
    if (info.st_uid != ::geteuid() || info.st_mtime >= kProcessStart) continue;
    ::unlink(path.c_str());
  }
}

TemporaryFileGuard::TemporaryFileGuard(const std::string& path) {
  // A path of 4095 bytes still fits with its closing null; a longer one goes unguarded, and no
  // handler is installed.
  if (path.size() >= guardedPath.size()) return;
  std::memcpy(guardedPath.data(), path.c_str(), path.size() + 1);
  guarding = 1;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction before {};
    if (::sigaction(kSignals[i], nullptr, &before) != 0) continue;
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN) continue;
    struct sigaction remove {};
    remove.sa_handler = RemoveTemporaryFileThenGoOn;
    // With every signal blocked, the one raised in the handler waits until it returns and then
    // meets the restored action.
    sigfillset(&remove.sa_mask);
    previous[i] = before;
    installed[i] = ::sigaction(kSignals[i], &remove, nullptr) == 0;
  }
}

TemporaryFileGuard::~TemporaryFileGuard() {
  // Cleared first, so that a signal arriving before the handlers are restored no longer unlinks
  // the path.
  guarding = 0;
  RestoreHandlers();
}

}  // namespace vyk

/*
 * Finds the directory a game lives in and the places its trail of logs and copies is read from. A
 * directory given on the command line wins over the one stored in VYK.CFG, and a failure comes
 * back as text for the user. An empty prefix stands for the current directory throughout. Copies
 * are looked for in the same trail places that log readers use, but in the opposite order.
 */
#include "cli/game_directory.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "application/game_bytes_names.h"
#include "application/settings.h"
#include "console/blanks.h"
#include "history/game_trail.h"
#include "platform/files/file_slot.h"
#include "save/journal_rollback.h"

namespace vyk {

Result<std::string> GameDirectory(const std::optional<std::string>& given) {
  if (given) {
    if (given->empty()) return Failure{"--game needs a directory"};
    return given->back() == '/' ? *given : *given + "/";
  }
  std::string why;
  const FileSlot settings = FileSlot::OpenForReading(kSettingsFileName, &why);
  if (!settings.IsOpen()) {
    return Failure{"no VYK.CFG in the current directory (" + why +
                   "): run vyk here once to set the game directory, or give --game DIR"};
  }
  const std::optional<std::string> stored = ReadGamePath(settings);
  if (!stored) return Failure{"VYK.CFG could not be read"};
  const std::string path = TrimmedGamePath(*stored);
  // Only this test ignores leading blanks: a path of nothing but blanks counts as unset, while any
  // other is returned with the blanks it still has.
  if (WithoutLeadingBlanks(path).empty()) {
    return Failure{"VYK.CFG names no game directory: run vyk here to set it, or give --game DIR"};
  }
  return path;
}

namespace {

// The directory's real path, or "" when it has none.
std::string RealDirectory(const std::string& prefix) {
  // realpath allocates its result when given no buffer, so free has to release it. It gives null
  // for a directory that is not there.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(prefix.empty() ? "." : prefix.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> TrailPlaces(const std::string& gameDirectory) {
  std::vector<std::string> places;
  const std::string game = RealDirectory(gameDirectory);
  const bool oldTrailHere = Exists(TrailBackupDirectory("")) || Exists(TrailLogPath(""));
  // An empty real path must not count as a match, and a game in the current directory must not be
  // listed twice. Run in /home/u with an old trail there and VYK.CFG naming /games/x/, the places
  // are "" and then "/games/x/".
  if (oldTrailHere && !game.empty() && RealDirectory("") != game) {
    const Result<std::string> named = GameDirectory(std::nullopt);
    if (named && RealDirectory(*named) == game) places.emplace_back();
  }
  places.push_back(gameDirectory);
  return places;
}

std::string CopyPath(const std::string& given, const std::string& gameDirectory) {
  struct stat info {};
  if (::stat(given.c_str(), &info) == 0 || given.find('/') != std::string::npos) return given;
  const std::vector<std::string> places = TrailPlaces(gameDirectory);
  // Backwards, so that a copy in the game's own trail wins over one of the same name in the older
  // trail.
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    const std::string path = TrailBackupDirectory(*place) + "/" + given;
    if (::stat(path.c_str(), &info) == 0) return path;
  }
  return given;
}

std::vector<FoundJournal> PrepareGameDirectory(const std::string& directory) {
  NameGameBytesInRollBacks();
  return RollBackInterruptedSaves(directory);
}

}  // namespace vyk

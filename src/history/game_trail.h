#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyk {

// The trail of a game, its copies (BACKUP/) and its log (VYK.LOG), is kept
// beside the game's own files: every command and editor that writes the game
// finds it there, whichever directory it runs in and whoever runs it, and it
// goes wherever the game directory is moved or copied.

// The directory of a file's path as a prefix: "game/" for "game/PLAYER.DAT",
// "" for a name alone.
std::string DirectoryPrefixOf(std::string_view path);

// The last part of a path: "PLAYER.DAT" for "game/PLAYER.DAT".
std::string NameOfPath(std::string_view path);

// The trail's places for a game directory given as a prefix ("game/", or ""
// for the current directory).
std::string TrailBackupDirectory(std::string_view gameDirectory);
std::string TrailLogPath(std::string_view gameDirectory);

// A full log is moved to NAME.1, NAME.1 to NAME.2, ... up to this many; the
// oldest is dropped.
inline constexpr int kLogGenerations = 5;

// The files of a log, oldest first: NAME.5 ... NAME.1, NAME (those that are
// not there too: the reader passes over them).
std::vector<std::string> LogGenerations(const std::string& logPath);

}  // namespace vyk

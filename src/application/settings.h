#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/console.h"
#include "platform/files/file_slot.h"
#include "platform/result.h"

namespace vyk {

inline constexpr const char* kSettingsFileName = "VYK.CFG";
// VYK.CFG: 100 reserved bytes, then the game directory in 50 bytes.
inline constexpr std::size_t kSettingsReservedLength = 100;
inline constexpr std::size_t kGamePathOffset = 100;
inline constexpr std::size_t kGamePathWidth = 50;
inline constexpr char kPathSeparator = '/';

// The game directory as held in memory: exactly 50 characters, blank-filled.
std::string BlankGamePath();
// The stored path; bytes missing from a short file count as blanks. Nothing
// when the file could not be read (the slot reports why).
std::optional<std::string> ReadGamePath(const FileSlot& settingsFile);
// The path without its trailing blanks, as it prefixes the game's file names.
std::string TrimmedGamePath(const std::string& gamePath);
// What an entry on the path becomes: a trailing "/" added when missing,
// leading blanks removed, cut or blank-filled to 50 characters.
std::string HeldGamePath(const std::string& entered);

// Who runs the settings editor: start-up, where Ctrl-C still ends the program
// and the screen says so, or the menu.
enum class SettingsVisit { kFromMenu, kAtStartUp };

// Blanks the settings screen's line on Ctrl-C, which no longer holds once the
// game files are open.
void EraseCtrlCNote(Screen& screen);

// The settings editor on the path in memory. It returns only through Q with a
// non-blank path; the file is written on the first run without asking (at
// start-up, by StoreFirstRunGamePath once the game is found), later only when
// the save question is not answered N, and never when its length cannot be
// read.
void SettingsEditor(Console& console, FileSlot& settingsFile, std::string& gamePath,
                    SettingsVisit visit = SettingsVisit::kFromMenu);

// On a first run (the file is still empty), writes the path that the game
// check has just found the game in, without asking. A failed write has been
// reported by the slot.
Status StoreFirstRunGamePath(FileSlot& settingsFile, const std::string& gamePath);

}  // namespace vyk

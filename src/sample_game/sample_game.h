#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_slot.h"

namespace vyk::sample {

inline constexpr int kSampleAccounts = 8;
// Where the sample's VYK.CFG points, relative to the directory it is in.
inline constexpr std::string_view kSampleGamePath = "game/";

// A VYK.CFG naming `gamePath`: 100 blanks, then the path blank-filled to 50.
std::string SampleSettingsFile(std::string_view gamePath);

// VORN.EXE, VORN.OVR, VENEMY.DAT and PLAYER.DAT in `gameDirectory` (which
// must exist; it ends in "/"). False when a file could not be written.
bool WriteSampleGameFiles(const std::string& gameDirectory);

// A whole practice set-up in `directory` (created when missing): VYK.CFG,
// the screen files and the area builder's practice files there, the game
// files in its game/ directory.
bool WriteSampleGame(const std::string& directory);

}  // namespace vyk::sample

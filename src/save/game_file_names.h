#pragma once

#include <array>
#include <string_view>

namespace vyk {

// The game's four files in its directory, named here once.
inline constexpr std::string_view kProgramFileName = "VORN.EXE";
inline constexpr std::string_view kOverlayFileName = "VORN.OVR";
inline constexpr std::string_view kMonsterFileName = "VENEMY.DAT";
inline constexpr std::string_view kPlayerFileName = "PLAYER.DAT";
inline constexpr std::array<std::string_view, 4> kGameFileNames = {kProgramFileName, kOverlayFileName,
                                                                    kMonsterFileName, kPlayerFileName};

}  // namespace vyk

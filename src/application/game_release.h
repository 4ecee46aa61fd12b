#pragma once

#include <cstdint>

namespace vyk {

// The lengths of VORN.EXE and VORN.OVR of release 3.26a, the only release
// whose fixed offsets the text editors know.
inline constexpr std::uint64_t kReleaseProgramLength = 337344;
inline constexpr std::uint64_t kReleaseOverlayLength = 155811;

}  // namespace vyk

#pragma once

#include <vector>

#include "console/art/ansi_art.h"
#include "console/console.h"
#include "console/console_device.h"

namespace vyk {

inline constexpr const char* kBuilderScreenFile = "BUILD.ANS";
// Where the builder asks its questions and shows its messages.
inline constexpr int kBuilderPromptRow = 11;
inline constexpr int kBuilderPromptColumn = 3;
// The dots that mark the prompt row, from its column on.
inline constexpr std::size_t kBuilderDotLineLength = 76;

// Key B of the main menu: loads an area data file's names, adds areas, gives
// areas replacement files, shows an area's text in colour and rebuilds a new
// area data file. Nothing is kept from one visit to the next; Esc returns.
void AreaBuilder(Console& console, ConsoleDevice& device);

// The builder's keys with what they do, as its screen lists them.
std::vector<ArtKey> BuilderKeysAsListed();

}  // namespace vyk

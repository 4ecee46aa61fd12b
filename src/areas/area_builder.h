#pragma once

#include "console/console.h"
#include "console/console_device.h"

namespace vyk {

inline constexpr const char* kBuilderScreenFile = "BUILD.ANS";
// Where the builder asks its questions and shows its messages.
inline constexpr int kBuilderPromptRow = 11;
inline constexpr int kBuilderPromptColumn = 3;

// Key B of the main menu: loads an area data file's names, adds areas, gives
// areas replacement files, shows an area's text in colour and rebuilds a new
// area data file. Nothing is kept from one visit to the next; Esc returns.
void AreaBuilder(Console& console, ConsoleDevice& device);

}  // namespace vyk

#pragma once

#include "console/console.h"

namespace vyk {

// Key U of the main menu: two yes/no questions, and for two yeses a few
// lines about the sample game that comes with VYK. `make demo` is named
// only in VYK's own source tree; anywhere else, `vyk sample DIR`.
enum class SourceTree { kNotHere, kHere };
void PracticeGameScreen(Console& console, SourceTree sourceTree);

// Whether the current directory is VYK's source tree (its Makefile and its
// src/main.cpp), where `make demo` works.
SourceTree SourceTreeHere();

}  // namespace vyk

#pragma once

#include <string>

#include "console/art/ansi_art.h"

namespace vyk {

// The builder's screen in VYK's style: its keys under a title, the dots of
// the prompt row, and the place of the area list named and ruled off; rows
// 10, 11, 15 to 21 and 25 are left to the builder.
AnsiArt BuilderScreenArt();

// What the builder shows when the sysop has given no BUILD.ANS.
std::string OwnBuilderScreen();

}  // namespace vyk

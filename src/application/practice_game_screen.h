#pragma once

#include "console/console.h"

namespace vyk {

// Key U of the main menu: two yes/no questions, and for two yeses a few
// lines about the sample game that comes with VYK.
void PracticeGameScreen(Console& console);

}  // namespace vyk

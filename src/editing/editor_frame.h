#pragma once

#include "console/screen.h"

namespace vyk {

// The frame that the editors of the game's texts and monsters share: a clear
// screen, a dark grey rule at row 4 and another at `secondRuleRow`, and the
// notice line. The colour is left at dark grey.
void DrawEditorFrame(Screen& screen, int secondRuleRow);

}  // namespace vyk

#pragma once

#include <string_view>

#include "console/screen.h"

namespace vyk {

// What U in an editor says once it has put the record shown back as the
// file holds it, on a row its screen leaves free, until the next key.
inline constexpr std::string_view kPutBackNotice = "  Put back as the file holds it.";

// Prints `text` from column 1 of `row` in `colour`, and leaves the cursor
// and the colour where the screen had them: a line beside a screen's own
// drawing, which goes on as if it were not there.
void PrintAside(Screen& screen, int row, int colour, std::string_view text);

}  // namespace vyk

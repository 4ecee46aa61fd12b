#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"

namespace vyk::test {

// The colours of a row, one character a cell: '0'-'9' then 'a'-'v' for 10-31,
// so a whole row's colours compare as one string.
std::string ColourRow(const Screen& screen, int row);
// The same for columns `from` to `to` only.
std::string ColourRow(const Screen& screen, int row, int from, int to);

// The rows of the screen, trailing blanks removed, as a vector indexed 1-25
// (element 0 is empty), for whole-screen comparisons.
std::vector<std::string> Rows(const Screen& screen);

// Builds the expected screen text from (row, text) pairs; all other rows blank.
std::string ExpectedText(const std::vector<std::pair<int, std::string>>& rows);

}  // namespace vyk::test

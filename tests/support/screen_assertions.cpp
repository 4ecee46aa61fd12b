/*
 * Turns what a Screen holds into strings and vectors, so a test can compare colours or text in one
 * check.
 */
#include "support/screen_assertions.h"

namespace vyk::test {

std::string ColourRow(const Screen& screen, int row, int from, int to) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string colours;
  // The mask keeps the index inside the 32 digits; colour 17 gives 'h'.
  for (int c = from; c <= to; ++c) colours.push_back(kDigits[screen.ColourAt(row, c) & 31]);
  return colours;
}

std::string ColourRow(const Screen& screen, int row) { return ColourRow(screen, row, 1, kScreenColumns); }

std::vector<std::string> Rows(const Screen& screen) {
  std::vector<std::string> rows(kScreenRows + 1);
  for (int r = 1; r <= kScreenRows; ++r) rows[static_cast<std::size_t>(r)] = screen.Row(r);
  return rows;
}

std::string ExpectedText(const std::vector<std::pair<int, std::string>>& rows) {
  std::vector<std::string> lines(kScreenRows);
  // Rows count from 1, so row 25 fills lines[24]. The row must lie in 1 to kScreenRows, and a row
  // given twice keeps its last text.
  for (const auto& [row, text] : rows) lines[static_cast<std::size_t>(row - 1)] = text;
  std::string text;
  for (int r = 0; r < kScreenRows; ++r) {
    if (r > 0) text.push_back('\n');
    text += lines[static_cast<std::size_t>(r)];
  }
  return text;
}

}  // namespace vyk::test

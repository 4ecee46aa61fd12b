/*
 * Checks the TextLineReader of platform/text_line_reader.h by writing bytes to a temporary file
 * and comparing the lines Next returns: line ends, lines around the 256 KiB buffer, and a slot
 * that was never opened.
 */
#include "platform/text_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vyk {
namespace {

// Returns owned strings, since the reader does not outlive the call, and checks Failed because
// Next ends the loop in the same way on an error.
std::vector<std::string> LinesOf(const std::string& bytes) {
  test::TempDir dir;
  dir.Write("T.TXT", bytes);
  TextLineReader reader(FileSlot::OpenForReading(dir.File("T.TXT")));
  std::vector<std::string> lines;
  while (const std::optional<std::string_view> line = reader.Next()) lines.emplace_back(*line);
  EXPECT_FALSE(reader.Failed());
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextLineReader, LineEnds) {
  EXPECT_EQ(LinesOf(""), Lines{});
  EXPECT_EQ(LinesOf("a\r\nb\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(LinesOf("\r\n\n\r\n"), (Lines{"", "", ""}));
  EXPECT_EQ(LinesOf("a\rb\r\n"), Lines{"a\rb"});
  EXPECT_EQ(LinesOf("last\r"), Lines{"last"});
  EXPECT_EQ(LinesOf(std::string("nul\0byte\n", 9)), Lines{std::string("nul\0byte", 8)});
}

TEST(TextLineReader, LinesAcrossTheBufferAndLongerThanIt) {
  // The buffer holds 256 KiB: a CR LF split over its edge, then a line four
  // times its size, then short lines again.
  const std::string first(256 * 1024 - 1, 'a');
  const std::string longLine(1024 * 1024, 'b');
  // The CR is byte 262144, the last in the buffer, so its LF comes with the next read.
  const Lines lines = LinesOf(first + "\r\n" + longLine + "\r\nx\r\ny");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], longLine);
  EXPECT_EQ(lines[2], "x");
  EXPECT_EQ(lines[3], "y");
}

TEST(TextLineReader, AClosedSlotGivesNoLinesAndSaysSo) {
  TextLineReader reader{FileSlot()};
  EXPECT_FALSE(reader.Next());
  EXPECT_TRUE(reader.Failed());
}

}  // namespace
}  // namespace vyk

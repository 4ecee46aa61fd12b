/*
 * Writes bytes to a temporary file, reads them back through TextLineReader and compares the
 * result. LinesOf collects what Next returns, while CopyOf records what CopyLinesUntil hands to
 * its sink and the line it stopped at. The cases cover line ends, a closing Ctrl-Z, lines that
 * meet or exceed the 256 KiB buffer, and the shortcut that passes over lines without a given text.
 * That shortcut and CopyToEnd are checked against the plain line-by-line copy, so a change to one
 * path shows up as a difference from the other.
 */
#include "platform/files/text_line_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vyk {
namespace {

// Copies each view into a string of its own, because the reader and its file are gone when this
// returns.
std::vector<std::string> LinesOf(const std::string& bytes) {
  test::TempDir dir;
  dir.Write("T.TXT", bytes);
  TextLineReader reader(FileSlot::OpenForReading(dir.File("T.TXT")));
  std::vector<std::string> lines;
  while (const std::optional<std::string_view> line = reader.Next()) lines.emplace_back(*line);
  // Next gives an empty optional on failure as well as at the end, so Failed has to tell the two
  // apart.
  EXPECT_FALSE(reader.Failed());
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextLineReader, LineEnds) {
  EXPECT_EQ(LinesOf(""), Lines{});
  EXPECT_EQ(LinesOf("a\r\nb\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(LinesOf("\r\n\n\r\n"), (Lines{"", "", ""}));
  // A CR inside a line is text; it belongs to the line end before an LF or, as in the next case,
  // at the end of the file.
  EXPECT_EQ(LinesOf("a\rb\r\n"), Lines{"a\rb"});
  EXPECT_EQ(LinesOf("last\r"), Lines{"last"});
  // The explicit length 9 keeps the bytes after the NUL, where a plain C string would end at
  // "nul".
  EXPECT_EQ(LinesOf(std::string("nul\0byte\n", 9)), Lines{std::string("nul\0byte", 8)});
}

TEST(TextLineReader, ACtrlZThatEndsTheFileIsNoPartOfIt) {
  EXPECT_EQ(LinesOf("a\r\nb\r\n\x1A"), (Lines{"a", "b"}));
  EXPECT_EQ(LinesOf("a\r\nb\x1A"), (Lines{"a", "b"}));
  EXPECT_EQ(LinesOf("\x1A"), Lines{});
  // Ctrl-Z counts as text anywhere but in the last byte. The literal is split because \x1Ab would
  // be read as one longer hex escape.
  EXPECT_EQ(LinesOf("a\x1A\r\n\x1A" "b\n"), (Lines{"a\x1A", "\x1A" "b"}));
}

// What CopyLinesUntil writes, and the line it stopped at.
struct Copied {
  std::string written;
  std::optional<std::string> stoppedAt;
  // Counts calls of the sink, which shows whether lines went out in blocks or one by one.
  std::size_t pieces = 0;
};

Copied CopyOf(const std::string& bytes, TextLineReader::StopLine stop, std::string_view everyStopLineHolds = {}) {
  test::TempDir dir;
  dir.Write("T.TXT", bytes);
  TextLineReader reader(FileSlot::OpenForReading(dir.File("T.TXT")));
  Copied copied;
  const TextLineReader::Sink out = [&copied](std::string_view piece) {
    copied.written += piece;
    ++copied.pieces;
  };
  // The stop line is returned and not passed to the sink; an empty optional means the copy reached
  // the end without one.
  if (const std::optional<std::string_view> line = reader.CopyLinesUntil(stop, out, everyStopLineHolds)) {
    copied.stoppedAt = *line;
  }
  EXPECT_FALSE(reader.Failed());
  return copied;
}

bool AtBang(std::string_view line) { return line.starts_with('!'); }

TEST(TextLineReader, CopiesLinesWithCrLfAsTheyAreAndConvertsTheRest) {
  const Copied mixed = CopyOf("a\r\nb\nc\r\n\r\nd\re\r\n!stop\r\nafter\r\n", AtBang);
  EXPECT_EQ(mixed.written, "a\r\nb\r\nc\r\n\r\nd\re\r\n");
  EXPECT_EQ(mixed.stoppedAt, "!stop");
  // "a", then "b" converted (two pieces), then the rest in one block.
  EXPECT_EQ(mixed.pieces, 4u);

  const Copied toTheEnd = CopyOf("a\r\nlast\x1A", AtBang);
  // A last line without an end gets CR LF, and the Ctrl-Z behind it is dropped.
  EXPECT_EQ(toTheEnd.written, "a\r\nlast\r\n");
  EXPECT_EQ(toTheEnd.stoppedAt, std::nullopt);
  EXPECT_EQ(CopyOf("a\r\n\x1A", AtBang).written, "a\r\n");
  EXPECT_EQ(CopyOf("a\r\nb\r", AtBang).written, "a\r\nb\r\n");
  EXPECT_EQ(CopyOf("!first\r\n", AtBang).written, "");
}

TEST(TextLineReader, CopiesInBlocksAcrossTheBuffer) {
  // 1 MiB of short lines goes out in a few blocks, byte for byte.
  std::string lines;
  while (lines.size() < 1024 * 1024) lines += "`2a line of an area\r\n";
  // A line is 21 bytes, which does not divide 262144, so lines straddle the buffer's edges. 1 MiB
  // fills about four buffers, hence the small limit on pieces below.
  const Copied copied = CopyOf(lines + "!end\r\n", AtBang);
  EXPECT_EQ(copied.written, lines);
  EXPECT_EQ(copied.stoppedAt, "!end");
  EXPECT_LE(copied.pieces, 6u);
}

TEST(TextLineReader, LinesAcrossTheBufferAndLongerThanIt) {
  // The buffer holds 256 KiB: a CR LF split over its edge, then a line four
  // times its size, then short lines again.
  const std::string first(256 * 1024 - 1, 'a');
  const std::string longLine(1024 * 1024, 'b');
  // The 262143 letters leave one byte in the buffer: the CR takes it and the LF arrives with the
  // next read.
  const Lines lines = LinesOf(first + "\r\n" + longLine + "\r\nx\r\ny");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], longLine);
  EXPECT_EQ(lines[2], "x");
  EXPECT_EQ(lines[3], "y");
}

// Accepts "  @#B" but not "a @# b". A line of spaces alone finds no first character and must be
// refused before substr, which throws on npos.
bool AtMarker(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line.substr(first).starts_with("@#");
}

TEST(TextLineReader, PassingOverLinesWithoutTheStopTextCopiesTheSame) {
  const std::string filler(256 * 1024 - 7, 'f');
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"stop in the first line", "@#A\r\nx\r\n"},
      {"stop after text", "a\r\nb\r\n  @#B\r\nc\r\n"},
      {"the text inside a line that is no stop", "a @# b\r\nc\r\n@#\r\n"},
      {"a line ended by LF alone", "a\r\nb\nc\r\n@#\r\nd"},
      {"LF alone first", "\na\r\n@#\r\n"},
      {"CR without LF", "a\rb\r\n@#C\r\n"},
      {"no stop, last line without end", "a\r\nb"},
      {"no stop, Ctrl-Z at the end", "a\r\nb\r\n\x1A"},
      {"stop across the buffer's edge", filler + "\r\n@#D\r\nafter\r\n"},
      {"CR LF across the buffer's edge", std::string(256 * 1024 - 1, 'g') + "\r\nh\r\n@#\r\n"},
      {"LF alone beyond the buffer", filler + filler + "\nx\r\n@#E\r\n"},
  };
  // Lines ended by LF alone are looked for a block at a time: one at each
  // place in and around the first blocks, behind lines ended by CR LF.
  for (std::size_t at = 0; at < 200; ++at) {
    std::string bytes;
    while (bytes.size() < 300) bytes += "line\r\n";
    // The place in the six-byte "line\r\n" decides the case: at 0 a letter becomes an LF, at 4 the
    // CR does and leaves two bare LFs, and at 5 nothing changes.
    bytes[at] = '\n';
    cases.push_back({"LF alone in a run of CR LF lines", bytes + "@#F\r\n"});
  }
  for (const Case& c : cases) {
    const Copied lineByLine = CopyOf(c.bytes, AtMarker);
    // Passing "@#" promises that a line without it is no stop; AtMarker keeps that promise, so
    // both copies must agree.
    const Copied passedOver = CopyOf(c.bytes, AtMarker, "@#");
    EXPECT_EQ(passedOver.written, lineByLine.written) << c.name << ": " << c.bytes.substr(0, 60);
    EXPECT_EQ(passedOver.stoppedAt, lineByLine.stoppedAt) << c.name;
    // And to the end, where no line stops.
    test::TempDir dir;
    dir.Write("T.TXT", c.bytes);
    TextLineReader reader(FileSlot::OpenForReading(dir.File("T.TXT")));
    std::string whole;
    reader.CopyToEnd([&whole](std::string_view piece) { whole += piece; });
    // A predicate that is never true makes CopyLinesUntil run to the end, which is what CopyToEnd
    // must match.
    EXPECT_EQ(whole, CopyOf(c.bytes, [](std::string_view) { return false; }).written) << c.name;
  }
}

TEST(TextLineReader, AClosedSlotGivesNoLinesAndSaysSo) {
  TextLineReader reader{FileSlot()};
  EXPECT_FALSE(reader.Next());
  EXPECT_TRUE(reader.Failed());
}

}  // namespace
}  // namespace vyk

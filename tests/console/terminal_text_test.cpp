/*
 * Feeds strings to EscapedForTerminal and compares the results: control characters come out as
 * JSON-style escapes, bytes that form no valid UTF-8 as \x and two hex digits, other text
 * unchanged.
 */
#include "console/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vyk {
namespace {

TEST(TerminalTextTest, ControlCharactersAsJsonWritesThemAndBrokenUtf8AsItsBytes) {
  struct Case {
    // A std::string and not a char pointer, so that the row built with length 3 keeps its zero
    // byte and the b after it.
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"a\x1b[2Jb", "a\\u001b[2Jb"},
      {std::string("a\0b", 3), "a\\u0000b"},
      {"\x07\x1f", "\\u0007\\u001f"},
      {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
      {"a\x7f", "a\\u007f"},
      {"\xc2\x80\xc2\x9b\xc2\x9f", "\\u0080\\u009b\\u009f"},
      {"\xc2\xa0\xc3\xa9\xe2\x98\xba\xf0\x9f\x90\x89", "\xc2\xa0\xc3\xa9\xe2\x98\xba\xf0\x9f\x90\x89"},
      {"\xff\x80", "\\xff\\x80"},
      {"a\xc3", "a\\xc3"},
      {"\xc0\x80", "\\xc0\\x80"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      // Shown once more it stays as it is.
      {"a\\u001bb\\t", "a\\u001bb\\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapedForTerminal(c.text), c.shown) << c.shown;
    EXPECT_EQ(EscapedForTerminal(EscapedForTerminal(c.text)), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace vyk

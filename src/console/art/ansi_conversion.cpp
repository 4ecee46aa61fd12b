/*
 * Rewrites back-quote colour codes as ANSI escape sequences in one pass from left to right, where
 * an empty view from the selector lookup makes the loop fall back on the last sequence it
 * remembered.
 */
#include "console/art/ansi_conversion.h"

namespace vyk {

namespace {
constexpr char kBackQuote = '`';
}  // namespace

std::string_view AnsiSequenceOfSelector(char selector) {
  switch (selector) {
    case '1': return "\x1b[34m";
    case '2': return "\x1b[32m";
    case '3': return "\x1b[36m";
    case '4': return "\x1b[31m";
    case '5': return "\x1b[35m";
    case '6': return "\x1b[33m";
    case '7': return "\x1b[37m";
    case '8': return "\x1b[1;30m";
    case '9': return "\x1b[1;34m";
    case '0': return "\x1b[1;32m";
    case '!': return "\x1b[1;36m";
    case '@': return "\x1b[1;31m";
    case '#': return "\x1b[1;35m";
    case '$': return "\x1b[1;33m";
    case '%': return "\x1b[1;37m";
    // In the console device the clear also homes the cursor, so the move down ends on row 3.
    case 'c': return "\x1b[2J\x1b[2B";
    default: return {};
  }
}

std::string ColourCodesToAnsi(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  std::string_view lastSequence;
  std::size_t i = 0;
  while (i < text.size()) {
    // The end check keeps the text[i + 1] below in range.
    if (text[i] != kBackQuote || i + 1 == text.size()) {
      converted.push_back(text[i]);
      ++i;
      continue;
    }
    const std::string_view sequence = AnsiSequenceOfSelector(text[i + 1]);
    if (!sequence.empty()) lastSequence = sequence;
    // For example, "`1`)" gives the blue sequence twice.
    converted += lastSequence;
    // Both characters are used up; the next one is examined in its turn.
    i += 2;
  }
  return converted;
}

}  // namespace vyk

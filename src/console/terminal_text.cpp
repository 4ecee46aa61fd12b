/*
 * Rewrites a text so that control characters and malformed UTF-8 come out as visible escapes,
 * while other characters pass unchanged. Each turn of the loop takes one byte or one whole
 * sequence and moves on by just that much.
 */
#include "console/terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace vyk {

namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

// JSON's own escape of the control characters that have one, as a JSON
// text's dump writes them; nothing for any other byte.
const char* JsonShortEscape(std::uint8_t byte) {
  switch (byte) {
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: return nullptr;
  }
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t count = 0;
  std::uint32_t lowest = 0;
  std::uint32_t c = 0;
  // C0 and C1 could begin only overlong forms, and F5 upwards only values past U+10FFFF, so no
  // branch takes them.
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2, lowest = 0x80, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3, lowest = 0x800, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4, lowest = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  if (at + count > text.size()) return 0;
  for (std::size_t i = 1; i < count; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  // `lowest` catches overlong forms: E0 80 AF decodes to 0x2F, below the 0x800 that three bytes
  // must reach.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return count;
}

}  // namespace

std::string EscapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (const char* shortForm = JsonShortEscape(byte)) {
      out += shortForm;
      ++at;
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendEscape(out, "\\u%04x", byte);
      ++at;
    } else if (byte < 0x80) {
      out += text[at++];
    } else if (const std::size_t length = SequenceLength(text, at); length == 0) {
      // Only the lead byte is consumed, and the next one is judged afresh: E2 followed by 'A'
      // gives "\xe2A".
      AppendEscape(out, "\\x%02x", byte);
      ++at;
    } else if (length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) < 0xA0) {
      // U+0080 to U+009F, the C1 controls.
      AppendEscape(out, "\\u%04x", static_cast<std::uint8_t>(text[at + 1]));
      at += 2;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace vyk

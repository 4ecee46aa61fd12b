/*
 * Prepares pieces of the input for error messages: long text is cut before it is quoted, and a
 * member's name is cut and then escaped to extend a JSON pointer.
 */
#include "cli/kinds/import_report.h"

namespace vyk {

std::string QuotedInMessage(std::string_view text) {
  if (text.size() <= kLongestQuote) return std::string(text);
  // With a three-byte character at bytes 59 to 61, the cut moves back from 60 to 59.
  std::size_t cut = kLongestQuote;
  // Not inside a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\u2026";
}

std::string PointerOf(const std::string& parent, const std::string& member) {
  std::string escaped;
  // Cut before escaping, so the cut cannot split an escape; "a/b~c" becomes "a~1b~0c".
  for (const char c : QuotedInMessage(member)) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return parent + "/" + escaped;
}

}  // namespace vyk

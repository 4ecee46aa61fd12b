/*
 * Finds the first or last byte that is not a space and copies the text from or up to it; an empty
 * or all-space text has none and gives an empty string.
 */
#include "console/blanks.h"

namespace vyk {

std::string WithoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string WithoutSurroundingBlanks(std::string_view text) {
  return WithoutLeadingBlanks(WithoutTrailingBlanks(text));
}

}  // namespace vyk

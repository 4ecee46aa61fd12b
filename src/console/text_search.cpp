/*
 * Compares texts by what the player sees: both sides lose their colour codes and are folded to one
 * letter case before a plain substring search.
 */
#include "console/text_search.h"

#include "console/colour_text.h"
#include "console/keys.h"

namespace vyk {

namespace {

std::string Folded(std::string_view text) {
  std::string folded = WithoutColourCodes(text);
  for (char& c : folded) c = static_cast<char>(UpperKey(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

std::string WithoutColourCodes(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backtick that ends the text or precedes no known selector is kept as an ordinary
    // character.
    if (text[i] == '`' && i + 1 < text.size() && ColourOfSelector(text[i + 1]) >= 0) {
      ++i;
    } else {
      plain.push_back(text[i]);
    }
  }
  return plain;
}

bool ShownTextHolds(std::string_view text, std::string_view part) {
  // A part made only of colour codes folds to nothing, and so is found in every text.
  return Folded(text).find(Folded(part)) != std::string::npos;
}

}  // namespace vyk

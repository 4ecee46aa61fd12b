#pragma once

#include <string>
#include <string_view>

namespace vyk {

// The escape sequence that a back-quote code with this selector becomes for
// the console device; empty when the selector has none.
std::string_view AnsiSequenceOfSelector(char selector);

// A colour-coded text with every back-quote code replaced by its escape
// sequence. A back-quote before a character without a sequence (")" and a
// second back-quote among them) is replaced, with that character, by the
// sequence converted last in the text, or by nothing before the first one. A
// back-quote at the very end stays.
std::string ColourCodesToAnsi(std::string_view text);

}  // namespace vyk

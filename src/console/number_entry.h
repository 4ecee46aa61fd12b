#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyk {

// The number entry rules: an entry text becomes a signed number. The text is
// first cut to the rule's width (one more with a leading "-"); a text of full
// width above the rule's limit in character order becomes "0". What is left
// stays in the caller's text and is read as a decimal number (leading blanks,
// sign, digits, point and fraction, exponent; anything else ends it; no number
// reads 0), rounded half to even and clamped to the rule's range.
std::int16_t ApplyNumberRule16(std::string& text);
std::int32_t ApplyNumberRule32(std::string& text);

// The number at the start of a text, read as the rules read it but without
// their cutting, rounded half to even and clamped to [low, high]; a text that
// does not start with a number reads 0.
long long RoundedNumberAtStart(std::string_view text, long long low, long long high);

}  // namespace vyk

#pragma once

#include <string>
#include <string_view>

namespace vyk {

// Texts without their leading or trailing blanks (spaces only, as the game's
// texts and typed answers pad with spaces).
std::string WithoutLeadingBlanks(std::string_view text);
std::string WithoutTrailingBlanks(std::string_view text);
std::string WithoutSurroundingBlanks(std::string_view text);

}  // namespace vyk

#pragma once

#include <string>
#include <string_view>

namespace vyk::test {

// A parameterised test's name spelled from a text of its case, so that a run
// can pick it by name: letters and digits stay, a blank becomes "_", other
// characters their names ("_bq_" for the back-quote, "_esc_", "_x1A_").
// An empty text is "Empty".
std::string NameFromText(std::string_view text);

}  // namespace vyk::test

#pragma once

#include <string>
#include <string_view>

namespace vyk {

// A text for a message on the terminal: control characters (C0, DEL and the
// C1 range) as JSON writes them ("\t", "\u001b"), and bytes that are no
// UTF-8 as "\xNN", so that nothing from a file, an input or an argument can
// act on the terminal it is shown in, and a byte looks the same beside a
// JSON text as in it.
std::string EscapedForTerminal(std::string_view text);

}  // namespace vyk

#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace vyk {

// True when the first argument names a command of export and import.
bool IsDataCommand(std::string_view first);

// `vyk export players|monsters|texts [--game DIR]` and
// `vyk import players|monsters|texts FILE|- [--dry-run] [--game DIR]`: the
// game's data as JSON on `out`, or a JSON file applied to the game's files.
// Errors go to `err`; the exit status is 0 on success, 1 on any error.
int RunDataCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vyk

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyk::bench {

// One key of the script: what kind of key it is to the user, and the bytes a
// terminal sends for it.
struct ScriptKey {
  std::string_view kind;
  std::string bytes;
};

// The fixed walk through the program on the sample game: the main menu, the
// player editor's list, the field editor's page flips, account steps,
// toggles, typing with Backspace and Enter; then a field typed in each of the
// monster, chat, disease, secret code, dragon and looks editors, a load in
// the area builder, the settings, and out again with Esc.
const std::vector<ScriptKey>& KeyScript();

// The kinds in the order they first come, the start (no key) first.
std::vector<std::string_view> KindsOfKeys();

inline constexpr std::string_view kStartKind = "start";

}  // namespace vyk::bench

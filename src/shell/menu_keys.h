#pragma once

#include <span>
#include <string_view>

#include "console/keys.h"
#include "shell/run_state.h"
#include "shell/version_gate.h"

namespace vyk {

using MenuAction = void (*)(RunState& state);

// One key of the main menu: its picture file (shown first when present), its
// version gate, and what it does. An entry without an action goes straight
// back to the menu; that is where an editor not yet built sits. `name`,
// `what` and `file` are how VYK's own menu screen lists it.
struct MenuKey {
  Key key;
  std::string_view picture;
  VersionGate gate;
  MenuAction action;
  bool endsRun = false;
  std::string_view name{};
  std::string_view what{};
  std::string_view file{};
};

// In the order the menu screen lists them.
std::span<const MenuKey> MenuKeyTable();
// The entry of an upper-case key, or null for a key the menu ignores.
const MenuKey* FindMenuKey(Key key);

}  // namespace vyk

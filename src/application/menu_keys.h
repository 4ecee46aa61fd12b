#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "application/run_state.h"
#include "application/version_gate.h"
#include "console/keys.h"

namespace vyk {

using MenuAction = void (*)(RunState& state);

// One key of the main menu: its picture file (shown first when present), its
// version gate, and what it does. An entry without an action goes straight
// back to the menu; that is where an editor not yet built sits. Its name,
// `what` and `file` are how VYK's own menu screen and the manual list it.
struct MenuKey {
  Key key;
  std::string_view what;
  std::string_view file{};
  std::string_view picture{};
  VersionGate gate = VersionGate::kNone;
  MenuAction action = nullptr;
  bool endsRun = false;

  // How the menu screen names the key: "P", "Esc".
  constexpr std::string_view Name() const {
    constexpr std::string_view kPrintable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    if (key == kKeyEscape) return "Esc";
    if (key < ' ' || key > '~') return "?";
    return kPrintable.substr(static_cast<std::size_t>(key - ' '), 1);
  }
};

// The menu screen's two columns of eight rows.
inline constexpr std::size_t kMostMenuKeys = 16;

// In the order the menu screen lists them.
std::span<const MenuKey> MenuKeyTable();
// The entry of an upper-case key, or null for a key the menu ignores.
const MenuKey* FindMenuKey(Key key);

}  // namespace vyk

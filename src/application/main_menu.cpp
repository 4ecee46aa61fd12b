#include "application/main_menu.h"

#include "application/menu_keys.h"
#include "application/menu_screen.h"
#include "console/art/screen_files.h"
#include "console/colour_text.h"

namespace vyk {

namespace {

// Nothing else happens while the menu waits, so it sleeps until a key comes
// rather than polling.
Key NextMenuKey(Keyboard& keyboard) { return UpperKey(keyboard.WaitKey()); }

void ShowPictureWhenPresent(RunState& state, std::string_view picture) {
  if (picture.empty() || !IsFilePresent(std::string(picture))) return;
  // A picture too large to show is skipped whole: no line end, no key wait
  // before an empty screen.
  const std::string bytes = LoadScreenFile(std::string(picture));
  if (bytes.empty()) return;
  ShowScreenFile(state.device, bytes);
  state.console.keyboard.WaitKey();
}

}  // namespace

void DrawMainMenu(RunState& state) {
  // A sysop's own screen always wins; without one, VYK shows its own.
  ShowScreenFile(state.device, state.menuScreen.empty() ? OwnMenuScreen() : state.menuScreen);
  PrintNoticeLine(state.console.screen, kNoticeRow, kNoticeColumn);
}

void MainMenu(RunState& state) {
  DrawMainMenu(state);
  while (true) {
    const MenuKey* entry = FindMenuKey(NextMenuKey(state.console.keyboard));
    if (!entry) continue;
    if (entry->endsRun) return;
    ShowPictureWhenPresent(state, entry->picture);
    if (!PassesVersionGate(entry->gate, state.game.program, state.game.overlay)) {
      ShowVersionMessage(state.console);
    } else if (entry->action) {
      entry->action(state);
    }
    DrawMainMenu(state);
  }
}

}  // namespace vyk

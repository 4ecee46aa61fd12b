/*
 * Runs the program from start to exit: settings first, since they hold the path the game files are
 * opened from, then the game files, the menu and the shutdown. The phases share one RunState,
 * which Shutdown empties of its open files on both ways out.
 */
#include "shell/startup.h"

#include "console/console_device.h"
#include "console/screen_files.h"
#include "shell/ctrl_c_at_startup.h"
#include "shell/failure_message.h"
#include "shell/game_check.h"
#include "shell/main_menu.h"
#include "shell/run_state.h"
#include "shell/settings.h"

namespace vyk {

namespace {

// The user's own screen comes back with the terminal's alternate screen, so
// no screen image is kept; what is left is the cleared screen and the cursor.
void Shutdown(RunState& state) {
  Screen& screen = state.console.screen;
  screen.Clear();
  screen.MoveTo(24, 1);
  screen.ShowCursor();
  state.game = GameFiles{};
  state.settingsFile.Close();
}

void ReadSettings(RunState& state) {
  state.settingsFile = FileSlot::OpenWritableOrForReading(kSettingsFileName);
  ReportWriteFailures(state.settingsFile, state.console);
  state.gamePath = BlankGamePath();
  if (state.settingsFile.Length() == 0) {
    SettingsEditor(state.console, state.settingsFile, state.gamePath, SettingsVisit::kAtStartUp);
  } else {
    state.gamePath = ReadGamePath(state.settingsFile);
  }
  // Catches a path that is blank in the file as well as one left blank in the editor just above;
  // it asks once more, and OpenGameFiles deals with what is still wrong.
  if (TrimmedGamePath(state.gamePath).empty()) {
    SettingsEditor(state.console, state.settingsFile, state.gamePath, SettingsVisit::kAtStartUp);
  }
}

}  // namespace

int RunProgram(Console& console, TerminalHandover* handover) {
  ConsoleDevice device(console.screen);
  StartUpKeyboard keyboard(console.keyboard);
  Console runConsole{console.screen, keyboard};
  RunState state{.console = runConsole, .device = device, .handover = handover};
  try {
    ReadSettings(state);
    OpenGameFiles(state);
  } catch (const CtrlCAtStartUp&) {
    Shutdown(state);
    return kExitStatusAfterCtrlC;
  }
  // Start-up ends here, outside the try block: only the two calls above have their Ctrl-C turned
  // into an exit status.
  keyboard.EndStartUp();
  console.screen.HideCursor();
  state.menuScreen = LoadScreenFile("VYK.ANS");
  MainMenu(state);
  Shutdown(state);
  return 0;
}

}  // namespace vyk

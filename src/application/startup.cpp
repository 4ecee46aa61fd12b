#include "application/startup.h"

#include <optional>
#include <string>
#include <utility>

#include "application/ctrl_c_at_startup.h"
#include "application/game_check.h"
#include "application/main_menu.h"
#include "application/run_state.h"
#include "application/settings.h"
#include "console/art/screen_files.h"
#include "console/console_device.h"
#include "editing/failure_message.h"
#include "history/first_write_backup.h"
#include "history/unsaved_notice.h"
#include "platform/files/directory_entries.h"
#include "save/journal_rollback.h"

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

// False when VYK.CFG is there but cannot be read (reported): a settings file
// that cannot be read is no first run, and is never written over.
bool ReadSettings(RunState& state) {
  if (const std::optional<FoundJournal> found = RollBackInterruptedSave(kSettingsFileName)) {
    ShowFailureMessage(state.console, found->message, "Press a key.");
  }
  std::string error;
  state.settingsFile = FileSlot::OpenWritableOrForReading(kSettingsFileName, &error);
  ReportFileFailures(state.settingsFile, state.console);
  state.gamePath = BlankGamePath();
  std::optional<std::uint64_t> length = 0;
  if (state.settingsFile.IsOpen()) {
    length = state.settingsFile.LengthChecked();
  } else if (IsRegularDosFile(kSettingsFileName)) {
    ShowReadFailure(state.console, ResolveDosName(kSettingsFileName), error);
    return false;
  }
  if (!length) return false;
  if (*length == 0) {
    SettingsEditor(state.console, state.settingsFile, state.gamePath, SettingsVisit::kAtStartUp);
  } else {
    std::optional<std::string> stored = ReadGamePath(state.settingsFile);
    if (!stored) return false;
    state.gamePath = std::move(*stored);
  }
  if (TrimmedGamePath(state.gamePath).empty()) {
    SettingsEditor(state.console, state.settingsFile, state.gamePath, SettingsVisit::kAtStartUp);
  }
  return true;
}

// The menu then comes as it would have without them.
void TellUnsavedChangesKept(Console& console) {
  const Screen before = console.screen;
  for (const std::string& line : TakeUnsavedNotice(kBackupDirectory)) {
    ShowFailureMessage(console, line, "The last run ended before they were saved. Press a key.");
  }
  console.screen = before;
}

}  // namespace

int RunProgram(Console& console, TerminalHandover* handover) {
  ConsoleDevice device(console.screen);
  StartUpKeyboard keyboard(console.keyboard);
  Console runConsole{console.screen, keyboard};
  RunState state{.console = runConsole, .device = device, .handover = handover};
  // Until the menu, every name is looked up in the same two directories.
  std::optional<SharedListings> startUpListings(std::in_place);
  try {
    if (!ReadSettings(state)) {
      Shutdown(state);
      return 1;
    }
    OpenGameFiles(state);
    // A path that could not be stored has been reported by the slot; the run
    // goes on with it, and the next start asks for it again.
    static_cast<void>(StoreFirstRunGamePath(state.settingsFile, state.gamePath));
  } catch (const CtrlCAtStartUp&) {
    Shutdown(state);
    return kExitStatusAfterCtrlC;
  }
  TellUnsavedChangesKept(runConsole);
  keyboard.EndStartUp();
  EraseCtrlCNote(console.screen);
  console.screen.HideCursor();
  state.menuScreen = LoadScreenFile("VYK.ANS");
  startUpListings.reset();
  MainMenu(state);
  Shutdown(state);
  return 0;
}

}  // namespace vyk

/*
 * Opens the game's program, overlay, monster and player files from the directory in the settings,
 * and does not return until all four are open. Each failed try closes what it opened, tells the
 * user why, and hands the path to the settings editor before the next try.
 */
#include "shell/game_check.h"

#include <string>

#include "shell/failure_message.h"
#include "shell/settings.h"

namespace vyk {

namespace {

// Opens one game file; remembers the first one that could not be opened.
FileSlot OpenGameFile(const std::string& gamePath, const char* name, std::string& unopenable) {
  std::string error;
  FileSlot slot = FileSlot::Open(gamePath + name, &error);
  // Later failures do not replace the first, so the message names the file that failed earliest in
  // the try.
  if (!slot.IsOpen() && unopenable.empty()) unopenable = std::string(name) + ": " + error;
  return slot;
}

bool HasContent(const FileSlot& slot) { return slot.IsOpen() && slot.Length() > 0; }

// Closes an opened game program or overlay; deletes it when it is empty,
// which it is only when the open has just created it.
void CloseAndDeleteWhenEmpty(FileSlot& slot) {
  if (!slot.IsOpen()) return;
  // Length and path are read while the slot is still open.
  const bool empty = slot.Length() == 0;
  const std::string path = slot.Path();
  slot.Close();
  if (empty) DeleteDosFile(path);
}

void ShowNoGameMessage(Console& console, const std::string& unopenable) {
  Screen& screen = console.screen;
  screen.Clear();
  screen.PrintLine("The directory you specified does not");
  screen.PrintLine("contain a working copy of VORN...");
  if (!unopenable.empty()) {
    screen.LineEnd();
    screen.PrintLine("(" + unopenable + ")");
  }
  console.keyboard.WaitKey();
}

bool TryOpenGameFiles(RunState& state, std::string& unopenable) {
  const std::string path = TrimmedGamePath(state.gamePath);
  GameFiles& game = state.game;
  game.program = OpenGameFile(path, "VORN.EXE", unopenable);
  game.overlay = OpenGameFile(path, "VORN.OVR", unopenable);
  // The data files are opened only after both program files prove to have content, so a wrong
  // directory does not get them created in it.
  if (HasContent(game.program) && HasContent(game.overlay)) {
    game.monsters = OpenGameFile(path, "VENEMY.DAT", unopenable);
    game.players = OpenGameFile(path, "PLAYER.DAT", unopenable);
    if (game.monsters.IsOpen() && game.players.IsOpen()) return true;
  }
  game.monsters.Close();
  game.players.Close();
  CloseAndDeleteWhenEmpty(game.program);
  CloseAndDeleteWhenEmpty(game.overlay);
  return false;
}

}  // namespace

void OpenGameFiles(RunState& state) {
  std::string unopenable;
  while (!TryOpenGameFiles(state, unopenable)) {
    ShowNoGameMessage(state.console, unopenable);
    SettingsEditor(state.console, state.settingsFile, state.gamePath, SettingsVisit::kAtStartUp);
    // OpenGameFile keeps a reason already set, so without this the next message would repeat the
    // old one.
    unopenable.clear();
  }
  // Done after the loop because each try assigns new slots over the old ones.
  for (FileSlot* slot : {&state.game.program, &state.game.overlay, &state.game.monsters, &state.game.players}) {
    ReportWriteFailures(*slot, state.console);
  }
}

}  // namespace vyk

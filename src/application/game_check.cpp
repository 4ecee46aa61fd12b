#include "application/game_check.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "application/game_bytes_names.h"
#include "application/settings.h"
#include "console/line_entry.h"
#include "editing/failure_message.h"
#include "platform/files/path_parts.h"
#include "save/game_file_names.h"
#include "save/journal_rollback.h"

namespace vyk {

namespace {

// Opens one game file; remembers the first one that could not be opened.
FileSlot OpenGameFile(const std::string& gamePath, std::string_view name, std::string& unopenable) {
  std::string error;
  FileSlot slot = FileSlot::Open(gamePath + std::string(name), &error);
  if (!slot.IsOpen() && unopenable.empty()) unopenable = std::string(name) + ": " + error;
  return slot;
}

bool HasContent(const FileSlot& slot) {
  const std::optional<std::uint64_t> length = slot.IsOpen() ? slot.LengthChecked() : std::nullopt;
  return length.has_value() && *length > 0;
}

// Closes an opened game program or overlay; deletes it when it is empty,
// which it is only when the open has just created it.
void CloseAndDeleteWhenEmpty(FileSlot& slot) {
  if (!slot.IsOpen()) return;
  // Only a length known to be 0: a file that cannot tell its length is kept.
  const bool empty = slot.LengthChecked() == std::uint64_t{0};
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
  // A save that a crash cut short is undone before anything reads the files.
  // One left as it is stays named; a save into its file is refused while it
  // is there.
  NameGameBytesInRollBacks();
  for (const FoundJournal& found : RollBackInterruptedSaves(path)) ShowFailureMessage(state.console, found.message, "Press a key.");
  GameFiles& game = state.game;
  game.program = OpenGameFile(path, kProgramFileName, unopenable);
  game.overlay = OpenGameFile(path, kOverlayFileName, unopenable);
  if (HasContent(game.program) && HasContent(game.overlay)) {
    game.monsters = OpenGameFile(path, kMonsterFileName, unopenable);
    game.players = OpenGameFile(path, kPlayerFileName, unopenable);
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
    unopenable.clear();
  }
  for (FileSlot* slot : {&state.game.program, &state.game.overlay, &state.game.monsters, &state.game.players}) {
    ReportFileFailures(*slot, state.console);
  }
  AllowInclusionsFrom(DirectoryOf(state.game.players.Path()));
}

}  // namespace vyk

/*
 * Binds the main menu's keys to their actions in one constant table. A table entry holds a plain
 * function taking the run state, so small adapters stand in front of the editors and pass on the
 * console, the file already open and the editor's kept memory where it has one. FindMenuKey looks
 * a key up in the same table that MenuKeyTable hands out for listing, so an entry added here is
 * both found and listed.
 */
#include "shell/menu_keys.h"

#include <array>

#include "areas/area_builder.h"
#include "game_program/chat_editor.h"
#include "game_program/disease_editor.h"
#include "game_program/dragon_editor.h"
#include "game_program/looks_editor.h"
#include "game_program/secret_code_editor.h"
#include "monsters/monster_editor.h"
#include "players/player_editor.h"
#include "shell/advertisement.h"
#include "shell/menu_programs.h"
#include "shell/settings.h"

namespace vyk {

namespace {

void RunAreaBuilder(RunState& state) { AreaBuilder(state.console, state.device); }
// The visit argument stays at its default, kFromMenu, so the screen carries no note on Ctrl-C. A
// new path changes the run state, while the game files already open stay open.
void RunSettingsEditor(RunState& state) { SettingsEditor(state.console, state.settingsFile, state.gamePath); }
void RunPlayerEditor(RunState& state) { PlayerEditor(state.console, state.game.players, state.session.players); }
void RunMonsterEditor(RunState& state) { MonsterEditor(state.console, state.game.monsters, state.session.monsters); }
// The chat editor's hidden C opens the settings editor within the visit.
void RunChatEditor(RunState& state) {
  ChatEditor(state.console, state.game.program, [&state] { RunSettingsEditor(state); });
}
void RunDiseaseEditor(RunState& state) { DiseaseEditor(state.console, state.game.program, state.session.disease); }
void RunDragonEditor(RunState& state) { DragonEditor(state.console, state.game.program, state.session.dragon); }
void RunSecretCodeEditor(RunState& state) {
  SecretCodeEditor(state.console, state.game.program, state.session.secretCodes);
}
void RunLooksEditor(RunState& state) { LooksEditor(state.console, state.game.overlay, state.session.looks); }
void RunExport(RunState& state) { RunMenuProgram(state, "Export.exe"); }
void RunImport(RunState& state) { RunMenuProgram(state, "Import.exe"); }
void RunAdvertisement(RunState& state) { AdvertisementScreen(state.console); }

// The gate names the file that the entry's editor works on: L checks the overlay, while C, D, J
// and V check the program file. Esc is the one entry with endsRun set, and it has no action to
// call.
constexpr std::array<MenuKey, 13> kMenuKeys = {{
    {'P', "PLAYER.ANS", VersionGate::kNone, RunPlayerEditor, false, "P", "Player accounts", "PLAYER.DAT"},
    {'M', "MONSTER.ANS", VersionGate::kNone, RunMonsterEditor, false, "M", "Monsters", "VENEMY.DAT"},
    {'C', "CHAT.ANS", VersionGate::kProgramFile, RunChatEditor, false, "C", "Chat texts", "VORN.EXE"},
    {'D', "DRAGON.ANS", VersionGate::kProgramFile, RunDragonEditor, false, "D", "Dragon", "VORN.EXE"},
    {'J', "REZEVO.ANS", VersionGate::kProgramFile, RunSecretCodeEditor, false, "J", "Secret codes", "VORN.EXE"},
    {'V', "DISEASE.ANS", VersionGate::kProgramFile, RunDiseaseEditor, false, "V", "Disease texts", "VORN.EXE"},
    {'L', "LOOKS.ANS", VersionGate::kOverlayFile, RunLooksEditor, false, "L", "Looks texts", "VORN.OVR"},
    {'B', "", VersionGate::kNone, RunAreaBuilder, false, "B", "Area builder", "text files"},
    {'E', "", VersionGate::kNone, RunExport, false, "E", "Run Export.exe"},
    {'I', "", VersionGate::kNone, RunImport, false, "I", "Run Import.exe"},
    {'O', "", VersionGate::kNone, RunSettingsEditor, false, "O", "Settings", "VYK.CFG"},
    {'U', "", VersionGate::kNone, RunAdvertisement, false, "U", "About the practice game"},
    {kKeyEscape, "", VersionGate::kNone, nullptr, true, "Esc", "Quit VYK"},
}};

}  // namespace

std::span<const MenuKey> MenuKeyTable() { return kMenuKeys; }

const MenuKey* FindMenuKey(Key key) {
  for (const MenuKey& entry : kMenuKeys) {
    // The comparison is exact, so 'P' finds the player editor and 'p' finds nothing. The pointer
    // leads into the constant table and stays valid for the whole run.
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace vyk

#include "shell/menu_keys.h"

#include <array>

#include "game_program/looks_editor.h"
#include "game_program/secret_code_editor.h"
#include "players/player_editor.h"
#include "shell/advertisement.h"
#include "shell/menu_programs.h"
#include "shell/settings.h"

namespace vyk {

namespace {

void RunSettingsEditor(RunState& state) { SettingsEditor(state.console, state.settingsFile, state.gamePath); }
void RunPlayerEditor(RunState& state) { PlayerEditor(state.console, state.game.players, state.session.players); }
void RunSecretCodeEditor(RunState& state) {
  SecretCodeEditor(state.console, state.game.program, state.session.secretCodes);
}
void RunLooksEditor(RunState& state) { LooksEditor(state.console, state.game.overlay, state.session.looks); }
void RunExport(RunState& state) { RunMenuProgram(state, "Export.exe"); }
void RunImport(RunState& state) { RunMenuProgram(state, "Import.exe"); }
void RunAdvertisement(RunState& state) { AdvertisementScreen(state.console); }

constexpr std::array<MenuKey, 13> kMenuKeys = {{
    {'B', "", VersionGate::kNone, nullptr},
    {'C', "CHAT.ANS", VersionGate::kProgramFile, nullptr},
    {'D', "DRAGON.ANS", VersionGate::kProgramFile, nullptr},
    {'E', "", VersionGate::kNone, RunExport},
    {'I', "", VersionGate::kNone, RunImport},
    {'J', "REZEVO.ANS", VersionGate::kProgramFile, RunSecretCodeEditor},
    {'V', "DISEASE.ANS", VersionGate::kProgramFile, nullptr},
    {'L', "LOOKS.ANS", VersionGate::kOverlayFile, RunLooksEditor},
    {'M', "MONSTER.ANS", VersionGate::kNone, nullptr},
    {'O', "", VersionGate::kNone, RunSettingsEditor},
    {'P', "PLAYER.ANS", VersionGate::kNone, RunPlayerEditor},
    {'U', "", VersionGate::kNone, RunAdvertisement},
    {kKeyEscape, "", VersionGate::kNone, nullptr, true},
}};

}  // namespace

std::span<const MenuKey> MenuKeyTable() { return kMenuKeys; }

const MenuKey* FindMenuKey(Key key) {
  for (const MenuKey& entry : kMenuKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace vyk

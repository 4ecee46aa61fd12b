#include "shell/menu_keys.h"

#include <array>

#include "monsters/monster_editor.h"
#include "players/player_editor.h"
#include "shell/advertisement.h"
#include "shell/menu_programs.h"
#include "shell/settings.h"

namespace vyk {

namespace {

void RunSettingsEditor(RunState& state) { SettingsEditor(state.console, state.settingsFile, state.gamePath); }
void RunPlayerEditor(RunState& state) { PlayerEditor(state.console, state.game.players, state.session.players); }
void RunMonsterEditor(RunState& state) { MonsterEditor(state.console, state.game.monsters, state.session.monsters); }
void RunExport(RunState& state) { RunMenuProgram(state, "Export.exe"); }
void RunImport(RunState& state) { RunMenuProgram(state, "Import.exe"); }
void RunAdvertisement(RunState& state) { AdvertisementScreen(state.console); }

constexpr std::array<MenuKey, 13> kMenuKeys = {{
    {'B', "", VersionGate::kNone, nullptr},
    {'C', "CHAT.ANS", VersionGate::kProgramFile, nullptr},
    {'D', "DRAGON.ANS", VersionGate::kProgramFile, nullptr},
    {'E', "", VersionGate::kNone, RunExport},
    {'I', "", VersionGate::kNone, RunImport},
    {'J', "REZEVO.ANS", VersionGate::kProgramFile, nullptr},
    {'V', "DISEASE.ANS", VersionGate::kProgramFile, nullptr},
    {'L', "LOOKS.ANS", VersionGate::kOverlayFile, nullptr},
    {'M', "MONSTER.ANS", VersionGate::kNone, RunMonsterEditor},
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

/*
 * Holds the main menu as one constant table, with a small adapter for each action that picks from
 * RunState what the editor behind it needs. The menu loop finds a row with FindMenuKey, checks its
 * version gate and calls its action, while the menu screen lists the same rows through
 * MenuKeyTable. One table therefore decides both what is shown and what a key does. Mistakes in
 * it, such as too many rows, a text too wide or a key used twice, stop the build.
 */
#include "application/menu_keys.h"

#include <algorithm>
#include <array>

#include "application/menu_programs.h"
#include "application/practice_game_screen.h"
#include "application/settings.h"
#include "areas/area_builder.h"
#include "console/art/ansi_art.h"
#include "game_program/chat_editor.h"
#include "game_program/disease_editor.h"
#include "game_program/dragon_editor.h"
#include "game_program/looks_editor.h"
#include "game_program/secret_code_editor.h"
#include "monsters/monster_editor.h"
#include "players/player_editor.h"
#include "save/game_file_names.h"

namespace vyk {

namespace {

void RunAreaBuilder(RunState& state) { AreaBuilder(state.console, state.device); }
// Leaves out the kind of visit, which the game check at start-up passes as kAtStartUp.
void RunSettingsEditor(RunState& state) { SettingsEditor(state.console, state.settingsFile, state.gamePath); }
void RunPlayerEditor(RunState& state) { PlayerEditor(state.console, state.game.players, state.session.players); }
void RunMonsterEditor(RunState& state) { MonsterEditor(state.console, state.game.monsters, state.session.monsters); }
// The chat editor's hidden C opens the settings editor within the visit.
void RunChatEditor(RunState& state) {
  // The callback holds `state` by reference, so it works on the same settings file and game path
  // as the menu's own settings key.
  ChatEditor(state.console, state.game.program, [&state] { RunSettingsEditor(state); });
}
void RunDiseaseEditor(RunState& state) { DiseaseEditor(state.console, state.game.program, state.session.disease); }
void RunDragonEditor(RunState& state) { DragonEditor(state.console, state.game.program, state.session.dragon); }
void RunSecretCodeEditor(RunState& state) {
  SecretCodeEditor(state.console, state.game.program, state.session.secretCodes);
}
// This editor works on the overlay, unlike the other text editors here, so its row has the
// overlay's gate. A row's gate has to match the file its adapter passes on, since the adapter
// itself checks nothing.
void RunLooksEditor(RunState& state) { LooksEditor(state.console, state.game.overlay, state.session.looks); }
void RunExport(RunState& state) { RunMenuProgram(state, "Export.exe"); }
void RunImport(RunState& state) { RunMenuProgram(state, "Import.exe"); }
void RunPracticeGameScreen(RunState& state) { PracticeGameScreen(state.console, SourceTreeHere()); }

using enum VersionGate;

// To add a key: one row here, in the order the menu screen lists them (key,
// its text, its file, picture, version gate, the function above that runs
// it); doc/vyk.1 and the README list the keys as a test prints them.
constexpr auto kMenuKeys = std::to_array<MenuKey>({
    {.key = 'P', .what = "Player accounts", .file = kPlayerFileName, .picture = "PLAYER.ANS",
     .action = RunPlayerEditor},
    {.key = 'M', .what = "Monsters", .file = kMonsterFileName, .picture = "MONSTER.ANS", .action = RunMonsterEditor},
    {.key = 'C', .what = "Chat texts", .file = kProgramFileName, .picture = "CHAT.ANS", .gate = kProgramFile,
     .action = RunChatEditor},
    {.key = 'D', .what = "Dragon", .file = kProgramFileName, .picture = "DRAGON.ANS", .gate = kProgramFile,
     .action = RunDragonEditor},
    {.key = 'J', .what = "Secret codes", .file = kProgramFileName, .picture = "REZEVO.ANS", .gate = kProgramFile,
     .action = RunSecretCodeEditor},
    {.key = 'V', .what = "Disease texts", .file = kProgramFileName, .picture = "DISEASE.ANS", .gate = kProgramFile,
     .action = RunDiseaseEditor},
    {.key = 'L', .what = "Looks texts", .file = kOverlayFileName, .picture = "LOOKS.ANS", .gate = kOverlayFile,
     .action = RunLooksEditor},
    {.key = 'B', .what = "Area builder", .file = "text files", .action = RunAreaBuilder},
    {.key = 'E', .what = "Run Export.exe", .action = RunExport},
    {.key = 'I', .what = "Run Import.exe", .action = RunImport},
    {.key = 'O', .what = "Settings", .file = kSettingsFileName, .action = RunSettingsEditor},
    {.key = 'U', .what = "About the practice game", .action = RunPracticeGameScreen},
    {.key = kKeyEscape, .what = "Quit VYK", .endsRun = true},
});

// The table has 13 rows and the screen takes 16, so three more fit before the layout has to
// change.
static_assert(kMenuKeys.size() <= kMostMenuKeys, "the menu screen has room for no more keys");
static_assert(std::ranges::all_of(kMenuKeys,
                                  [](const MenuKey& entry) {
                                    // The same three texts are handed to the drawing code in
                                    // MenuScreenArt, so what is measured here is what is drawn.
                                    return FitsKeyColumn({entry.Name(), entry.what, entry.file});
                                  }),
              "every key's text fits its column of the menu screen");
static_assert(std::ranges::none_of(kMenuKeys,
                                   [](const MenuKey& entry) {
                                     // Each row counts itself once, so a count above 1 means a
                                     // second row with that key. FindMenuKey stops at the first
                                     // match and would never reach that second row.
                                     return std::ranges::count(kMenuKeys, entry.key, &MenuKey::key) > 1;
                                   }),
              "no key is in the menu twice");

}  // namespace

// The span points into a constant that lasts for the whole run, so callers may keep it.
std::span<const MenuKey> MenuKeyTable() { return kMenuKeys; }

const MenuKey* FindMenuKey(Key key) {
  for (const MenuKey& entry : kMenuKeys) {
    // The comparison is exact: 'p' finds nothing, which is why the menu loop passes the key
    // through UpperKey first.
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace vyk

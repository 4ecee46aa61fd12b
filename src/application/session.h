#pragma once

#include "game_program/disease_editor.h"
#include "game_program/dragon_editor.h"
#include "game_program/looks_editor.h"
#include "game_program/secret_code_editor.h"
#include "monsters/monster_editor.h"
#include "players/player_editor.h"

namespace vyk {

// What the editors keep for the whole run (their kept entries, the page or
// text they were left on), each editor's own state side by side.
struct Session {
  PlayerEditorMemory players;
  MonsterEditorMemory monsters;
  DiseaseEditorMemory disease;
  SecretCodeEditorMemory secretCodes;
  DragonEditorMemory dragon;
  LooksEditorMemory looks;
};

}  // namespace vyk

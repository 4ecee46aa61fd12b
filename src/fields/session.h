#pragma once

#include <string>

namespace vyk {

// What the editors keep from one visit to the next, for the whole run: their
// kept entries (texts that an empty line entry applies again) and the page or
// text they were left on. Plain data, so the run state can hold it without
// knowing any editor.

struct PlayerEditorMemory {
  // Every numeric field and the Delete answer share it.
  std::string sharedNumberText;
};

struct MonsterEditorMemory {
  std::string strengthEntry;  // S
  std::string goldEntry;      // G
  std::string expEntry;       // E
  std::string hpEntry;        // H
};

struct DiseaseEditorMemory {
  // One entry for all thirteen texts.
  std::string entry;
  int page = 1;
};

struct SecretCodeEditorMemory {
  std::string effectEntry;  // E
  std::string fourFieldEntry;  // F
};

struct DragonEditorMemory {
  std::string strengthEntry;
  std::string hpEntry;
};

struct LooksEditorMemory {
  int textNumber = 0;
};

struct Session {
  PlayerEditorMemory players;
  MonsterEditorMemory monsters;
  DiseaseEditorMemory disease;
  SecretCodeEditorMemory secretCodes;
  DragonEditorMemory dragon;
  LooksEditorMemory looks;
};

}  // namespace vyk

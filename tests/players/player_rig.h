#pragma once

#include <string>

#include "console/console.h"
#include "platform/files/file_slot.h"
#include "sample_game/sample_players.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk::test {

// A screen with a scripted keyboard, and a PLAYER.DAT in a fresh directory
// opened in a slot as the shell would hold it.
struct PlayerRig {
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
  TempDir dir;
  FileSlot file;

  explicit PlayerRig(const std::string& bytes) {
    dir.Write("PLAYER.DAT", bytes);
    file = FileSlot::Open(dir.File("PLAYER.DAT"));
  }
  static PlayerRig WithSample(int accounts) { return PlayerRig(SampleBytes(accounts)); }

  std::string FileBytes() const { return dir.Read("PLAYER.DAT"); }

  static std::string SampleBytes(int accounts) {
    const Bytes bytes = sample::SamplePlayerFile(accounts);
    return std::string(bytes.begin(), bytes.end());
  }
};

}  // namespace vyk::test

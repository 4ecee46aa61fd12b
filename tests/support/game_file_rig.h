#pragma once

#include <string>

#include "console/console.h"
#include "platform/file_slot.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk::test {

// A game file with known bytes in a fresh directory, opened in a slot as the
// shell holds it, and a screen with a scripted keyboard for the editor that
// changes it.
struct GameFileRig {
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
  TempDir dir;
  std::string name;
  FileSlot file;

  GameFileRig(std::string fileName, const Bytes& bytes) : name(std::move(fileName)) {
    dir.Write(name, std::string(bytes.begin(), bytes.end()));
    file = FileSlot::Open(dir.File(name));
  }

  Bytes FileBytes() const {
    const std::string bytes = dir.Read(name);
    return Bytes(bytes.begin(), bytes.end());
  }
  // The screen as it was when the script's key number `index` (from 0) was
  // read: what the user saw before pressing it.
  const Screen& Before(std::size_t index) const { return keys.Frames().at(index); }
};

// What a screen shows: each row's text, then the colours of its cells with
// blanks as '.', since a blank looks the same in any foreground colour.
std::string Look(const Screen& screen);

// "" when the two files are the same; otherwise their lengths or the first
// few offsets where they differ, readable in a failure message.
std::string Differences(const Bytes& actual, const Bytes& expected);

}  // namespace vyk::test

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "editing/failure_message.h"
#include "platform/files/file_slot.h"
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
  // Types `script` (every character a key: "\r" is Enter, "\x1b" Esc) and
  // runs the editor, which must use all of it.
  void Run(std::string_view script, const std::function<void()>& editor);

  // Failures reported on the screen as the shell has them, on a slot where
  // every read fails (it is closed) or every write (it may only be read).
  void BreakReads() {
    file.Close();
    ReportFileFailures(file, console);
  }
  void BreakWrites() {
    file = FileSlot::OpenForReading(dir.File(name));
    ReportFileFailures(file, console);
  }
  // The screen at the last key wait but `back`.
  const Screen& FromEnd(std::size_t back) const { return keys.Frames().at(keys.Frames().size() - 1 - back); }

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

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "application/session.h"
#include "console/console.h"
#include "monsters/monster_editor.h"
#include "monsters/monster_record.h"
#include "platform/files/file_slot.h"
#include "sample_game/sample_monsters.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk::test {

// The test name of a parameterised case: its `name` field.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// The sample game's VENEMY.DAT as a string of bytes.
inline std::string SampleMonsterBytes() {
  const Bytes bytes = sample::SampleMonsterFile();
  return std::string(bytes.begin(), bytes.end());
}

inline MonsterRecord RecordIn(const std::string& file, int number) {
  MonsterRecord record{};
  const std::size_t first = static_cast<std::size_t>(MonsterRecordOffset(number));
  for (std::size_t i = 0; i < kMonsterRecordSize && first + i < file.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(file[first + i]);
  }
  return record;
}

// The file with record `number` replaced (the file grows to hold it).
inline std::string WithRecord(std::string file, int number, const MonsterRecord& record) {
  const std::size_t first = static_cast<std::size_t>(MonsterRecordOffset(number));
  if (file.size() < first + kMonsterRecordSize) file.resize(first + kMonsterRecordSize, '\0');
  std::copy(record.begin(), record.end(), file.begin() + static_cast<std::ptrdiff_t>(first));
  return file;
}

// A screen with a scripted keyboard, a VENEMY.DAT in a fresh directory opened
// in a slot as the shell holds it, and the run-long memory of the editor.
struct MonsterRig {
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
  TempDir dir;
  FileSlot file;
  MonsterEditorMemory memory;

  explicit MonsterRig(const std::string& bytes = SampleMonsterBytes()) {
    dir.Write("VENEMY.DAT", bytes);
    file = FileSlot::Open(dir.File("VENEMY.DAT"));
  }

  // One visit of the editor; every queued key must be used.
  void Run() {
    try {
      MonsterEditor(console, file, memory);
    } catch (const ScriptExhausted& exhausted) {
      ADD_FAILURE() << exhausted.what();
    }
    EXPECT_EQ(keys.Remaining(), 0u) << "the editor ended before the script did";
  }

  std::string FileBytes() const { return dir.Read("VENEMY.DAT"); }
  const Screen& Frame(std::size_t index) const { return keys.Frames().at(index); }
  // The screen as it stood when the save question was asked.
  const Screen& Last() const { return keys.LastFrame(); }
};

}  // namespace vyk::test

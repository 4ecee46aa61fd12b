#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/colour_text.h"
#include "console/console.h"
#include "editing/failure_message.h"
#include "editing/field_kinds.h"
#include "game_program/patch_positions.h"
#include "game_program/program_texts.h"
#include "platform/files/file_slot.h"
#include "sample_game/sample_program.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk::test {

// The sample VORN.EXE in a fresh directory, open in a slot as start-up holds
// it (failures reported on the screen), with a screen and scripted keys.
// Every byte outside the fields is the sample's known filler.
struct ProgramRig {
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
  TempDir dir;
  Bytes original = sample::SampleProgramFile();
  FileSlot file;

  ProgramRig() {
    WriteFile(original);
    file = FileSlot::Open(dir.File("VORN.EXE"));
    ReportFileFailures(file, console);
  }

  void WriteFile(const Bytes& bytes) const { dir.Write("VORN.EXE", std::string(bytes.begin(), bytes.end())); }
  Bytes FileBytes() const {
    const std::string bytes = dir.Read("VORN.EXE");
    return Bytes(bytes.begin(), bytes.end());
  }
  // Changes the file before a visit, so that a test starts from values of
  // its own; `original` follows.
  template <class F>
  void Prepare(F change) {
    change(original);
    WriteFile(original);
  }
  // The slot made read-only: every write fails and is reported.
  void RefuseWrites() {
    file = FileSlot::OpenForReading(dir.File("VORN.EXE"));
    ReportFileFailures(file, console);
  }

  const Screen& Frame(std::size_t index) const { return keys.Frames().at(index); }
  // Runs `visit`; a script that runs out fails the test instead of hanging.
  template <class F>
  void Run(F visit) {
    try {
      visit();
    } catch (const ScriptExhausted& exhausted) {
      FAIL() << exhausted.what();
    }
    EXPECT_EQ(keys.Remaining(), 0u) << "the editor ended before the script did";
  }
};

// The frame's rules and the notice line, as every editor's screen has them.
inline const std::string kRule = RepeatText("-=", 40);
inline std::string NoticeRow() {
  Screen screen;
  PrintNoticeLine(screen, kNoticeRow, kNoticeColumn);
  return screen.Row(25);
}

// The bytes of the value the editor's table names so; the name must exist.
inline Field FieldOf(ProgramEditor editor, std::string_view name) {
  const TableField* row = FindTableField(TextPartOf(editor).fields, name);
  if (!row) throw std::logic_error("no text named " + std::string(name));
  return row->screen.field;
}

// Whether two files hold the same bytes; when not, the first few offsets
// where they differ.
inline ::testing::AssertionResult SameBytes(const Bytes& got, const Bytes& expected) {
  if (got.size() != expected.size()) {
    return ::testing::AssertionFailure() << "the length is " << got.size() << ", not " << expected.size();
  }
  std::string offsets;
  int shown = 0;
  for (std::size_t at = 0; at < got.size() && shown < 8; ++at) {
    if (got[at] != expected[at]) {
      offsets += " " + std::to_string(at);
      ++shown;
    }
  }
  if (offsets.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the bytes differ at" << offsets;
}

}  // namespace vyk::test

#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "application/session.h"
#include "game_program/program_rig.h"
#include "game_program/secret_code_editor.h"
#include "support/game_file_rig.h"
#include "sample_game/sample_program.h"

namespace vyk::test {

using Texts = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// The bytes of a secret code field, whatever its kind.
inline FixedTextField BytesOf(std::string_view name) {
  const FieldExtent extent = ExtentOf(FieldOf(ProgramEditor::kSecretCodes, name));
  return {extent.first, extent.size};
}

// Puts `text` into the field as a file would hold it: cut or blank-filled to
// its width, nothing else changed.
inline void Put(Bytes& program, std::string_view name, std::string_view text) {
  const FixedTextField field = BytesOf(name);
  WriteFixedText(program, field, FitToWidth(text, field.width));
}

inline std::string Stored(const Bytes& program, std::string_view name) {
  return ReadFixedText(program, BytesOf(name));
}

// The sample VORN.EXE (known bytes everywhere) with texts of these tests in
// every field of the secret code editor, and `changes` on top.
inline Bytes KnownProgram(Texts changes = {}) {
  static constexpr std::array<std::string_view, 10> kCodes = {"OWLS", "MOSS", "TARN", "FERN", "GLIM",
                                                              "RUNE", "WISP", "HAZE", "DUSK", "KELP"};
  Bytes program = sample::SampleProgramFile();
  Put(program, "Header 1", "`%Old Maggra's Riddle Hut");
  Put(program, "Header 2", "`2Speak the word");
  for (int code = 1; code <= 11; ++code) {
    const std::string number = std::to_string(code);
    if (code <= 10) Put(program, "Kode " + number, kCodes[static_cast<std::size_t>(code - 1)]);
    Put(program, "Effect " + number, "`0Effect " + number);
  }
  Put(program, "Fx 2 (code 5)", "`2Fx 2 of code 5");
  Put(program, "Female (code 7)", "`2Female of code 7");
  Put(program, "Fx 2 (code 11)", "`2Fx 2 of code 11");
  Put(program, "Wrong (M)", "`4Wrong, young man");
  Put(program, "Wrong (F)", "`@Wrong, young lady");
  for (const auto& [name, text] : changes) Put(program, name, text);
  return program;
}

// VORN.EXE of known bytes and the run-long memory of the editor, visited as
// often as a test likes.
struct SecretCodeRun {
  explicit SecretCodeRun(Texts texts = {}) : before(KnownProgram(texts)), rig("VORN.EXE", before) {}

  // Visits once with these keys; all of them must be used.
  void VisitWith(std::string_view keys) {
    rig.Run(keys, [&] { SecretCodeEditor(rig.console, rig.file, memory); });
  }
  // The file as it should be: as before the run, with `changes`.
  Bytes Expected(Texts changes) const {
    Bytes program = before;
    for (const auto& [name, text] : changes) Put(program, name, text);
    return program;
  }
  const Screen& Before(std::size_t key) const { return rig.Before(key); }

  Bytes before;
  GameFileRig rig;
  SecretCodeEditorMemory memory;
};

}  // namespace vyk::test

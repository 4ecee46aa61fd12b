// Every write of a save of each editor of the game program's texts fails in
// turn: the editors write every one of their fields, so every field is edited
// here, and each must be written whole or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "application/session.h"
#include "game_program/chat_editor.h"
#include "game_program/disease_editor.h"
#include "game_program/dragon_editor.h"
#include "game_program/looks_editor.h"
#include "game_program/looks_screen.h"
#include "game_program/program_texts.h"
#include "game_program/secret_code_editor.h"
#include "game_program/secret_code_pages.h"
#include "support/game_file_rig.h"
#include "support/save_faults.h"
#include "sample_game/sample_overlay.h"
#include "sample_game/sample_program.h"

namespace vyk {
namespace {

using test::GameFileRig;

// Every value of the editor, where it lies in VORN.EXE.
std::vector<FieldExtent> FieldsOf(ProgramEditor editor) {
  std::vector<FieldExtent> fields;
  for (const TableField& row : TextPartOf(editor).fields) fields.push_back(ExtentOf(row.screen.field));
  return fields;
}

// One line entry as the script types it: the closing Enter matters, because without it the next
// command keys would become part of the text.
std::string Line(std::string_view text) { return std::string(text) + "\r"; }

std::string ChatEdits() { return "B" + Line("`2Faulty chat begins") + "E" + Line("`2Faulty chat ends") + "I" + Line("1") + "H" + Line("#!"); }

// Goes through three pages with 5, 4 and 4 numbered fields, choosing each by its digit and leaving
// each page with "]". The length of the script so far goes into each text, so no two are alike:
// the first entry is "`4Faulty 0", and since that step adds 12 keys, the second is "`4Faulty 12".
std::string DiseaseEdits() {
  std::string keys;
  for (const int count : {5, 4, 4}) {
    for (int key = 1; key <= count; ++key) keys += std::to_string(key) + Line("`4Faulty " + std::to_string(keys.size()));
    keys += "]";
  }
  return keys;
}

std::string SecretCodeEdits() {
  std::string keys;
  for (const SecretCodePage& page : SecretCodePages()) {
    for (const FieldRow& row : page.rows) {
      keys += static_cast<char>(row.key);
      // A code holds four characters, so K gets a short entry: "Z" and a remainder below 100 make
      // three at most. The key is already in the script here, so the first text ends in 1, not 0.
      keys += Line(row.key == 'K' ? "Z" + std::to_string(keys.size() % 100) : "`3Faulty " + std::to_string(keys.size()));
    }
    keys += "]";
  }
  return keys;
}

std::string DragonEdits() {
  std::string keys;
  for (const char key : std::string_view("EANWD")) keys += std::string(1, key) + Line("Faulty " + std::string(1, key));
  return keys + "S" + Line("1234") + "H" + Line("4321");
}

// The same key S edits whichever text is current, so "]" has to follow every entry to bring up the
// next one.
std::string LooksEdits() {
  std::string keys;
  for (int k = 0; k < kLooksTextCount; ++k) keys += "S" + Line("Faulty " + std::to_string(k)) + "]";
  return keys;
}

// These extents come from rows built out of the overlay's own bytes, not from the program's table
// that FieldsOf reads.
std::vector<FieldExtent> LooksTexts() {
  std::vector<FieldExtent> texts;
  for (const FieldRow& row : LooksTextRows(sample::SampleOverlayFile())) texts.push_back(ExtentOf(row.field));
  return texts;
}

// The sample, edits and fields are held as functions, so building the parameter list makes no file
// and no script; the test body calls them.
struct EditorCase {
  std::string name;
  std::string fileName;
  std::function<Bytes()> sample;
  std::function<std::string()> edits;
  std::function<std::vector<FieldExtent>()> fields;
  std::function<void(Console&, FileSlot&, Session&)> editor;
};

class ProgramSaveFaults : public ::testing::TestWithParam<EditorCase> {};

TEST_P(ProgramSaveFaults, EachFailedWriteLeavesTheFileAsItWasAndTheRetryWritesItAll) {
  const EditorCase& editorCase = GetParam();
  const Bytes before = editorCase.sample();
  // Every call starts over with a new rig holding `before` and a new session, so neither edits nor
  // remembered entries pass from one failing write to the next. The same number goes to the save
  // keys and to the fault, which must agree for the script to fit the visit.
  const auto visit = [&](int failing) {
    GameFileRig rig(editorCase.fileName, before);
    Session session;
    rig.keys.Type(editorCase.edits() + test::SaveKeys(failing));
    return test::VisitWithFailingWrite(rig.screen, rig.keys, rig.file, [&rig] { return rig.FileBytes(); }, failing,
                                       [&](Console& console) { editorCase.editor(console, rig.file, session); });
  };
  test::ExpectEachFailedWriteToLeaveTheFileAsItWas(before, editorCase.fields(), visit);
}

// Four editors work on VORN.EXE and Looks on VORN.OVR, so file name, sample and fields must be
// changed together. Chat takes no session memory, just a callback that does nothing here. The
// names become parts of test names: they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Editors, ProgramSaveFaults,
    ::testing::Values(
        EditorCase{"Chat", "VORN.EXE", sample::SampleProgramFile, ChatEdits, [] { return FieldsOf(ProgramEditor::kChat); },
                   [](Console& console, FileSlot& file, Session&) { ChatEditor(console, file, [] {}); }},
        EditorCase{"Disease", "VORN.EXE", sample::SampleProgramFile, DiseaseEdits,
                   [] { return FieldsOf(ProgramEditor::kDisease); },
                   [](Console& console, FileSlot& file, Session& session) { DiseaseEditor(console, file, session.disease); }},
        EditorCase{"SecretCodes", "VORN.EXE", sample::SampleProgramFile, SecretCodeEdits,
                   [] { return FieldsOf(ProgramEditor::kSecretCodes); },
                   [](Console& console, FileSlot& file, Session& session) {
                     SecretCodeEditor(console, file, session.secretCodes);
                   }},
        EditorCase{"Dragon", "VORN.EXE", sample::SampleProgramFile, DragonEdits,
                   [] { return FieldsOf(ProgramEditor::kDragon); },
                   [](Console& console, FileSlot& file, Session& session) { DragonEditor(console, file, session.dragon); }},
        EditorCase{"Looks", "VORN.OVR", sample::SampleOverlayFile, LooksEdits, LooksTexts,
                   [](Console& console, FileSlot& file, Session& session) { LooksEditor(console, file, session.looks); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vyk

// The five editors of the game program's texts, played with any keys on any
// bytes. The input: a byte choosing the editor, one choosing the file's
// length (the bytes as they are, or repeated to the length of the release),
// the keys up to the first line feed, then the file's bytes. When the keys
// run out, Enter, Q and Y follow until the editor has left.
// Whatever the keys, the file keeps its length, and no byte changes outside
// the editor's own fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "application/session.h"
#include "fuzz/fuzz_support.h"
#include "game_program/chat_editor.h"
#include "game_program/disease_editor.h"
#include "game_program/dragon_editor.h"
#include "game_program/looks_editor.h"
#include "game_program/looks_screen.h"
#include "game_program/program_texts.h"
#include "game_program/secret_code_editor.h"
#include "application/game_release.h"

using vyk::fuzz::Fail;

namespace {

constexpr const char* kFileName = "GAME.BIN";
constexpr std::size_t kChoices = 2;
constexpr int kLooksEditor = 4;
constexpr int kEditorCount = 5;
// Rounds of Enter, Q and Y after the keys; an editor still open then is stuck.
constexpr int kRoundsToLeave = 8;

// Plays its keys, then Enter, Q and Y in turn for a while.
class KeysThenLeave : public vyk::Keyboard {
 public:
  explicit KeysThenLeave(std::string_view keys) : keys_(keys) {}
  vyk::Key WaitKey() override {
    if (next_ < keys_.size()) return static_cast<unsigned char>(keys_[next_++]);
    static constexpr std::string_view kLeave = "\rQY";
    if (leaving_ == kLeave.size() * kRoundsToLeave) throw vyk::fuzz::KeysRanOut{};
    return static_cast<unsigned char>(kLeave[leaving_++ % kLeave.size()]);
  }
  std::optional<vyk::Key> PollKey() override { return WaitKey(); }

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
  std::size_t leaving_ = 0;
};

// Editors 0 to 3 are those of VORN.EXE, in the order of ProgramEditor; 4 is
// the looks editor. Where the editor may write: every field it has.
std::vector<vyk::FieldExtent> FieldsOf(int editor, const std::string& file) {
  std::vector<vyk::FieldExtent> fields;
  if (editor == kLooksEditor) {
    const vyk::ByteView bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    for (const vyk::FieldRow& row : vyk::LooksTextRows(bytes)) fields.push_back(vyk::ExtentOf(row.field));
    return fields;
  }
  for (const vyk::TableField& row : vyk::TextPartOf(static_cast<vyk::ProgramEditor>(editor)).fields) {
    fields.push_back(vyk::ExtentOf(row.screen.field));
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kChoices) return -1;
  const int editor = data[0] % kEditorCount;
  const std::string_view input(reinterpret_cast<const char*>(data) + kChoices, size - kChoices);
  const std::size_t lineFeed = std::min(input.find('\n'), input.size());
  const std::string_view keys = input.substr(0, lineFeed);
  const std::string_view bytes = input.substr(std::min(lineFeed + 1, input.size()));
  const std::size_t releaseLength = editor == kLooksEditor ? vyk::kReleaseOverlayLength : vyk::kReleaseProgramLength;
  // Kept from input to input, so that their memory is not allocated anew.
  static std::string before;
  static std::string after;
  vyk::fuzz::TileInto(bytes, (data[1] & 1) ? releaseLength : bytes.size(), before);
  vyk::FileSlot file = vyk::fuzz::FileInMemory(kFileName, before);
  vyk::Screen screen;
  KeysThenLeave keyboard(keys);
  vyk::Console console{screen, keyboard};
  vyk::Session session;
  try {
    switch (static_cast<vyk::ProgramEditor>(editor)) {
      case vyk::ProgramEditor::kChat: vyk::ChatEditor(console, file, [] {}); break;
      case vyk::ProgramEditor::kDisease: vyk::DiseaseEditor(console, file, session.disease); break;
      case vyk::ProgramEditor::kSecretCodes: vyk::SecretCodeEditor(console, file, session.secretCodes); break;
      case vyk::ProgramEditor::kDragon: vyk::DragonEditor(console, file, session.dragon); break;
      case vyk::ProgramEditor::kLooks: vyk::LooksEditor(console, file, session.looks); break;
    }
  } catch (const vyk::fuzz::KeysRanOut&) {
    Fail("the editor did not leave after Enter, Q and Y");
  }

  vyk::fuzz::ReadWholeFileInto(file, after);
  if (after.size() != before.size()) Fail("the editor changed the file's length");
  if (!vyk::fuzz::SameOutside(FieldsOf(editor, before), after, before)) Fail("the editor changed a byte outside its fields");
  return 0;
}

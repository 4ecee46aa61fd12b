/*
 * Runs a visit as a key loop over two copies of the program's bytes: edits go into one, while the
 * other stays as it was read, so that the two can be compared for unsaved changes and for the
 * save. Each key that passes the loop's filter is acted on and the page is then drawn again from
 * the visit. Q ends the visit whatever comes of the save, and only the kept entries of E and F
 * live on in the caller's memory.
 */
#include "game_program/secret_code_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "editing/editor_table_load.h"
#include "editing/save_question.h"
#include "game_program/patch_fields.h"
#include "game_program/secret_code_screen.h"

namespace vyk {

namespace {

constexpr std::string_view kKeysThatRedraw = "12MFKEP[]";
constexpr int kSaveRow = 18;

constexpr std::array<std::string_view, 3> kPurposeHelp = {
    "      This is not actually editable, it just gives you info on the",
    "      actual effect the code will have no matter what you type in.",
    "             This is to keep people from getting confused.",
};
constexpr std::string_view kPermanentCodeRefusal = "Can't change this code!!!";

void ShowAndWait(Console& console, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) console.screen.PrintLine(line);
  console.keyboard.WaitKey();
}

// Lends the kept entries to the change as one array, indexed by the entry each row names, then
// takes back those of E and F. The entry of K is let go, since it is set from the image each time.
void ChangeRow(Console& console, SecretCodeVisit& visit, SecretCodeEditorMemory& memory, const FieldRow& row) {
  std::array<std::string, kSecretCodeEntryCount> entries;
  entries[kEffectEntry] = memory.effectEntry;
  entries[kFourFieldEntry] = memory.fourFieldEntry;
  // An empty answer to K keeps the code.
  entries[kCodeEntry] = ShownAsText(visit.image, row.field);
  ChangeField(console, row, visit.image, entries);
  memory.effectEntry = entries[kEffectEntry];
  memory.fourFieldEntry = entries[kFourFieldEntry];
  // Without this the next drawing would show the text kept from before the change.
  visit.Changed(row);
}

// Acts on one key of the table; a key that does nothing on this page (M on a
// code page) acts all the same by drawing the page again.
void ActOnKey(Console& console, SecretCodeVisit& visit, SecretCodeEditorMemory& memory, Key key) {
  switch (key) {
    case ']': visit.page = (visit.page + 1) % kSecretCodePageCount; return;
    // The page count is added first so that the remainder can't be negative: from page 0, (0 + 13
    // - 1) % 13 gives 12, the last page.
    case '[': visit.page = (visit.page + kSecretCodePageCount - 1) % kSecretCodePageCount; return;
    case 'P': ShowAndWait(console, kPurposeHelp); return;
    default: break;
  }
  // The table has no K row for this page, so without this check K would only draw the page again.
  if (key == 'K' && visit.Page().permanentCode) {
    ShowAndWait(console, std::span(&kPermanentCodeRefusal, 1));
    return;
  }
  if (const FieldRow* row = FindFieldRow(visit.Page().rows, key)) ChangeRow(console, visit, memory, *row);
}

bool Save(Console& console, FileSlot& programFile, const SecretCodeVisit& visit) {
  // The colour stays as the page's values left it.
  const SaveQuestion question{kSaveRow, 1, console.screen.Colour()};
  return SaveProgramFields(console, ProgramEditor::kSecretCodes, programFile, question, visit.loaded, visit.image, SecretCodeSaveOrder());
}

}  // namespace

void SecretCodeEditor(Console& console, FileSlot& programFile, SecretCodeEditorMemory& memory) {
  Result<ProgramImage> image = LoadForEditor(console, programFile, ReadProgramImage);
  if (!image) return;
  // Members are initialised in the order written, so the bytes are copied into `loaded` before the
  // move takes them.
  SecretCodeVisit visit{.loaded = *image, .image = std::move(*image)};
  // Declared after the visit its function refers to, so it is destroyed first.
  const OpenVisit unsaved([&visit] { return UnsavedTextsOf(ProgramEditor::kSecretCodes, visit.loaded, visit.image); });
  DrawSecretCodeScreen(console.screen, visit);
  for (;;) {
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (key == 'Q') {
      if (Save(console, programFile, visit)) console.screen.Clear();
      return;
    }
    if (key == 'V') {
      ShowUnsavedChanges(console, UnsavedTextsOf(ProgramEditor::kSecretCodes, visit.loaded, visit.image));
      continue;
    }
    // The range is checked before the cast, which could otherwise cut a larger key down to a
    // listed one: 0x150 would become 0x50, 'P'.
    if (key < 0 || key > 0xFF || kKeysThatRedraw.find(static_cast<char>(key)) == std::string_view::npos) continue;
    ActOnKey(console, visit, memory, key);
    DrawSecretCodeScreen(console.screen, visit);
  }
}

}  // namespace vyk

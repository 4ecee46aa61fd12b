/*
 * Steps through the looks texts one at a time and changes the one shown. The rows are made once,
 * from the image as read, and serve drawing, changing and saving alike. Edits to different texts
 * gather in memory, so Q offers them in a single save.
 */
#include "game_program/looks_editor.h"

#include <vector>

#include "editing/editor_table_load.h"
#include "editing/save_question.h"
#include "game_program/patch_fields.h"
#include "game_program/looks_screen.h"
#include "game_program/patch_positions.h"
#include "game_program/program_image.h"

namespace vyk {

namespace {

constexpr SaveQuestion kSaveQuestion{15, 3, 10};

bool Save(Console& console, FileSlot& overlayFile, const ProgramImage& loaded, const ProgramImage& image,
          const std::vector<FieldRow>& texts) {
  std::vector<FieldExtent> extents;
  for (const FieldRow& text : texts) extents.push_back(ExtentOf(text.field));
  // Passing extents instead of rows picks the overload that takes them as given.
  return SaveProgramFields(console, ProgramEditor::kLooks, overlayFile, kSaveQuestion, loaded, image, extents);
}

}  // namespace

void LooksEditor(Console& console, FileSlot& overlayFile, LooksEditorMemory& memory) {
  Result<ProgramImage> image = LoadForEditor(console, overlayFile, ReadProgramImage);
  if (!image) return;
  const ProgramImage loaded = *image;
  const std::vector<FieldRow> texts = LooksTextRows(*image);
  const OpenVisit visit([&] { return UnsavedTextsOf(ProgramEditor::kLooks, loaded, *image); });
  // A reference into the caller's memory, so each step is kept for the next visit. It must be in
  // range before it indexes `texts`.
  int& k = memory.textNumber;
  if (k < 0 || k >= kLooksTextCount) k = 0;
  for (;;) {
    const FieldRow& text = texts[static_cast<std::size_t>(k)];
    DrawLooksScreen(console.screen, text, *image, k);
    switch (UpperKey(console.keyboard.WaitKey())) {
      case 'S': ChangeField(console, text, *image, {}); break;
      case 'V': ShowUnsavedChanges(console, UnsavedTextsOf(ProgramEditor::kLooks, loaded, *image)); break;
      case ']': k = (k + 1) % kLooksTextCount; break;
      // Adding 100 instead of taking 1 away wraps 0 to 100 without a negative remainder.
      case '[': k = (k + kLooksTextCount - 1) % kLooksTextCount; break;
      case 'Q': Save(console, overlayFile, loaded, *image, texts); return;
      default: break;
    }
  }
}

}  // namespace vyk

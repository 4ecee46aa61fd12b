#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "editing/change_list_screen.h"
#include "editing/field_row.h"
#include "editing/field_rules.h"
#include "editing/save_question.h"
#include "game_program/program_image.h"
#include "game_program/program_texts.h"
#include "history/unsaved_changes.h"
#include "platform/files/file_slot.h"

namespace vyk {

// What the editors of the game program's fixed places share beyond the field
// toolkit: their number rows, where a field lies by its name, and the save
// that writes exactly their fields.

// An integer field shown as the program shows numbers: " 5 " or "-5 ".
std::string ShownAsPlainNumber(ByteView bytes, const Field& field);
// The 16-bit number entry rule, shown as a plain number.
extern const FieldRule kPlainNumber16;

// The chat Indenture, the Header's length byte. Its answer is the
// one-character Indenture text, which the rule turns into "0", "1" or "2",
// whatever was typed.
extern const FieldRule kIndentureRule;

// The bytes a save writes for the field: a counted text's length byte and
// its text as it stands now (the slot's bytes behind it stay as the file has
// them); every other kind's whole extent.
FieldExtent WrittenExtentOf(ByteView image, const Field& field);
// The same for each of the rows, in the rows' order.
std::vector<FieldExtent> WrittenExtents(std::span<const FieldRow> rows, ByteView image);

// The row drawn from `column` of its own row (the cursor's row when it has
// none), with the value as the renderer has it.
void DrawFieldRowAt(Screen& screen, const FieldRow& row, int column, ByteView bytes);

// The save question; unless it is answered N, the image's bytes of each
// extent that the visit edited (that differs from `loaded`, what the visit
// read) are written at their offsets in the order given, and a failed write
// (reported by the slot) asks again. True once written.
// The editor's part names the changes in the change log.
bool SaveProgramFields(Console& console, ProgramEditor editor, FileSlot& file, const SaveQuestion& question,
                       ByteView loaded, ByteView image, std::span<const FieldExtent> extents);
// The same with the written extents of the rows' fields.
bool SaveProgramFields(Console& console, ProgramEditor editor, FileSlot& file, const SaveQuestion& question,
                       ByteView loaded, ByteView image, std::span<const FieldRow> rows);

// The visit's changes to the editor's texts, what the visit read beside the
// image as it stands.
UnsavedChanges UnsavedTextsOf(ProgramEditor editor, ByteView loaded, ByteView image);

}  // namespace vyk

/*
 * Turns a visit's edits into the bytes and the log record of one save. The rows give the extents
 * their fields take up now, EditedExtents drops those whose bytes are as loaded, and
 * FieldChangesOf compares the same two images for the log. AskToSave then drives the write. The
 * number rules convert between a field's bytes and the text shown or typed.
 */
#include "game_program/patch_fields.h"

#include <algorithm>

#include "console/number_entry.h"
#include "save/game_file_names.h"
#include "history/change_lines.h"
#include "game_program/program_image.h"

namespace vyk {

namespace {

void ApplyPlainNumber16(ByteSpan bytes, const Field& field, std::string& answer) {
  SetInteger(bytes, field, ApplyNumberRule16(answer));
}

void ApplyIndenture(ByteSpan bytes, const Field& field, std::string& answer) {
  // An empty answer counts as 0. The clamp goes by character code, so a blank gives 0 and both "7"
  // and "x" give 2; unsigned keeps codes above 127 from counting as negative.
  const auto first = static_cast<unsigned char>(answer.empty() ? '0' : answer.front());
  const char digit = static_cast<char>(std::clamp<unsigned char>(first, '0', '2'));
  answer.assign(1, digit);
  SetInteger(bytes, field, digit - '0');
}

}  // namespace

std::string ShownAsPlainNumber(ByteView bytes, const Field& field) { return PlainNumber(IntegerValue(bytes, field)); }

const FieldRule kPlainNumber16{ShownAsPlainNumber, true, ApplyPlainNumber16};

const FieldRule kIndentureRule{ShownAsPlainNumber, true, ApplyIndenture,
                                "the first character: 0, 1 or 2 (higher: 2)"};

FieldExtent WrittenExtentOf(ByteView image, const Field& field) {
  const FieldExtent whole = ExtentOf(field);
  if (const auto* counted = std::get_if<CountedTextField>(&field)) {
    const std::size_t length = counted->lengthOffset < image.size() ? image[counted->lengthOffset] : 0;
    // The 1 is the length byte: a text of 12 in a slot of 28 gives 13 bytes. The cap keeps an
    // overlong length byte from reaching past the slot.
    return {whole.first, 1 + std::min(length, counted->capacity)};
  }
  return whole;
}

std::vector<FieldExtent> WrittenExtents(std::span<const FieldRow> rows, ByteView image) {
  std::vector<FieldExtent> extents;
  extents.reserve(rows.size());
  for (const FieldRow& row : rows) extents.push_back(WrittenExtentOf(image, row.field));
  return extents;
}

void DrawFieldRowAt(Screen& screen, const FieldRow& row, int column, ByteView bytes) {
  if (row.row > 0) screen.MoveTo(row.row, column);
  // Row 0 keeps DrawFieldRow from moving the cursor off the column just set.
  FieldRow atCursor = row;
  atCursor.row = 0;
  DrawFieldRow(screen, atCursor, bytes, ValueEnd::kAsRendered);
}

bool SaveProgramFields(Console& console, ProgramEditor editor, FileSlot& file, const SaveQuestion& question,
                       ByteView loaded, ByteView image, std::span<const FieldExtent> extents) {
  const std::vector<FieldExtent> edited = EditedExtents(loaded, image, extents);
  const TextPart& part = TextPartOf(editor);
  std::vector<LoggedChange> logged;
  for (FieldChange& change : FieldChangesOf(part.name, 0, "", part.fields, loaded, image)) {
    logged.push_back({std::string(part.inOverlay ? kOverlayFileName : kProgramFileName), std::move(change)});
  }
  // Made once, before the question, so a write repeated after a failure logs the same changes.
  const SaveRecord record{std::string(part.name), ChangesIn(logged)};
  return AskToSave(console, question, file, [&] { return WriteProgramBytes(file, image, edited, &record); });
}

bool SaveProgramFields(Console& console, ProgramEditor editor, FileSlot& file, const SaveQuestion& question,
                       ByteView loaded, ByteView image, std::span<const FieldRow> rows) {
  // Measured on the edited image, so a counted text that grew is written to its new end.
  return SaveProgramFields(console, editor, file, question, loaded, image, WrittenExtents(rows, image));
}

// The result holds views of both images, which must outlive it.
UnsavedChanges UnsavedTextsOf(ProgramEditor editor, ByteView loaded, ByteView image) {
  const TextPart& part = TextPartOf(editor);
  return {.kind = "texts", .records = {{.record = part.name, .fields = part.fields, .inFile = loaded, .now = image}}};
}

}  // namespace vyk

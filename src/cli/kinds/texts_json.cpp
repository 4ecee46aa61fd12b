/*
 * Moves the texts held in the two program images out to JSON and back. Export walks the table of
 * text parts and takes each part from the image it lives in. An import starts with equal before
 * and after images; Take changes the after image alone, and NoteChanges and Ranges then compare
 * the two, so a field set to the value it already had is neither counted nor written. An error
 * does not undo fields already applied, so the report must be looked at before the ranges are
 * used.
 */
#include "cli/kinds/texts_json.h"

#include <algorithm>
#include <ostream>

#include "cli/kinds/record_import.h"
#include "game_program/program_texts.h"
#include "save/game_file_names.h"

namespace vyk {

namespace {

void NoteChange(ImportReport& report, const TextPart& part, std::string_view name, const ProgramImage& before,
                const ProgramImage& after, const Field& field) {
  if (!ExtentDiffers(before, after, ExtentOf(field))) return;
  ++report.fieldsChanged;
  // A text part stands in the record's place, with number 0 and no record name, since it has
  // neither.
  FieldChange change{std::string(part.name), 0, "", std::string(name), JsonOfField(before, field),
                     JsonOfField(after, field)};
  // The line is worded before the change is moved into the logged list below; in the other order
  // it would read a moved-from change.
  if (report.listChanges) report.changes.push_back(ChangeLineText(change));
  report.logged.push_back({std::string(part.inOverlay ? kOverlayFileName : kProgramFileName), std::move(change)});
}

// Each range gets its own copy of the bytes, so later changes to the image do not reach it. An
// extent with first 100 and size 8 yields bytes 100 to 107, to be written at offset 100.
void AppendRanges(std::vector<FileRange>& ranges, FileSlot* file, const ProgramImage& image,
                  const std::vector<FieldExtent>& extents) {
  for (const FieldExtent& extent : extents) {
    const auto first = image.begin() + static_cast<std::ptrdiff_t>(extent.first);
    ranges.push_back({file, extent.first, Bytes(first, first + static_cast<std::ptrdiff_t>(extent.size))});
  }
}

// The result points into the table of parts, not to a copy, and is null for an unknown name.
const TextPart* FindTextPart(std::string_view name) {
  const std::span<const TextPart> parts = ProgramTextParts();
  const auto found = std::find_if(parts.begin(), parts.end(), [&](const TextPart& p) { return p.name == name; });
  return found == parts.end() ? nullptr : &*found;
}

std::vector<FieldExtent> ChangedTextExtents(bool inOverlay, const ProgramImage& before, const ProgramImage& after) {
  std::vector<FieldExtent> extents;
  for (const TextPart& part : ProgramTextParts()) {
    if (part.inOverlay != inOverlay) continue;
    for (const TableField& row : part.fields) {
      // The extent is found in the old image and used on both, so the comparison covers the same
      // bytes on each side.
      const FieldExtent extent = row.ExtentIn(before);
      if (ExtentDiffers(before, after, extent)) extents.push_back(extent);
    }
  }
  // The parts are walked in table order, which need not be the order of the file, so the extents
  // are sorted by their first byte. Neighbouring ones are not merged.
  std::sort(extents.begin(), extents.end(), [](const FieldExtent& a, const FieldExtent& b) { return a.first < b.first; });
  return extents;
}

}  // namespace

Json ExportTexts(const GameTexts& texts) {
  Json all = Json::object();
  for (const TextPart& part : ProgramTextParts()) {
    const std::optional<ProgramImage>& image = part.inOverlay ? texts.overlay : texts.program;
    if (!image) continue;
    Json fields = Json::object();
    for (const TableField& row : part.fields) fields[std::string(row.name)] = JsonOfField(*image, row.FieldIn(*image));
    all[std::string(part.name)] = std::move(fields);
  }
  return all;
}

bool WriteTexts(const GameTexts& texts, std::ostream& out, bool lines) {
  const Json all = ExportTexts(texts);
  if (!lines) {
    out << all.dump(2) << "\n";
  } else {
    // Each line is a whole object with a single member, such as {"chat":{...}}, so it can be read
    // without the others.
    for (const auto& [name, part] : all.items()) out << Json{{name, part}}.dump() << "\n";
  }
  // Flushing first lets a failure to write buffered output show in the stream state tested next.
  out.flush();
  return static_cast<bool>(out);
}

void TextsImport::Take(const JsonRecord& record, ImportReport& report) {
  const TextPart* part = FindTextPart(record.key);
  if (!part) {
    report.Error(record.Self(), "no such part (the parts are chat, disease, codes, dragon and looks)");
    return;
  }
  if (!record.members) {
    report.Error(record.Self(), "an object of fields is wanted, not " + JsonTypeName(record.notAnObject));
    return;
  }
  std::optional<ProgramImage>& image = part->inOverlay ? after_.overlay : after_.program;
  if (!image) {
    report.Error(record.Self(), std::string(part->inOverlay ? kOverlayFileName : kProgramFileName) +
                                    " is not the file of VORN 3.26a; its texts are not changed");
    return;
  }
  for (const JsonMember& member : *record.members) {
    // The set outlives the call, so a field repeated in a later object is found too. The first
    // value stands and the repeat is skipped. The part's name is in the key because two parts may
    // use the same field name.
    if (!given_.insert(record.key + "/" + member.name).second) {
      report.Error(record.At(member.name), "given twice");
      continue;
    }
    const TableField* row = FindTableField(part->fields, member.name);
    if (!row) {
      report.Error(record.At(member.name), part->editor == ProgramEditor::kLooks ? "the looks texts are numbered 0 to 100"
                                                                                 : "no field of this part has this name");
      continue;
    }
    // A refused member does not end the loop, so one run reports every bad member of the object.
    if (const std::optional<std::string> why = ApplyMember(*image, *row, member)) {
      report.Error(record.At(member.name), *why);
    }
  }
}

void TextsImport::NoteChanges(ImportReport& report) const {
  for (const TextPart& part : ProgramTextParts()) {
    const std::optional<ProgramImage>& before = part.inOverlay ? before_.overlay : before_.program;
    const std::optional<ProgramImage>& after = part.inOverlay ? after_.overlay : after_.program;
    if (!before || !after) continue;
    // The count before the part's fields tells whether any of them changed: three changed fields
    // add 3 to fieldsChanged but only 1 to recordsChanged. Calling this twice on one report would
    // count everything twice.
    const std::size_t fieldsBefore = report.fieldsChanged;
    for (const TableField& row : part.fields) NoteChange(report, part, row.name, *before, *after, row.FieldIn(*before));
    if (report.fieldsChanged != fieldsBefore) ++report.recordsChanged;
  }
}

std::vector<FileRange> TextsImport::Ranges(FileSlot* program, FileSlot* overlay) const {
  std::vector<FileRange> ranges;
  // Testing after_ alone is enough to read before_ as well: both start as copies of the same
  // texts, and Take never adds or drops an image.
  if (after_.program) AppendRanges(ranges, program, *after_.program, ChangedProgramExtents(*before_.program, *after_.program));
  if (after_.overlay) AppendRanges(ranges, overlay, *after_.overlay, ChangedOverlayExtents(*before_.overlay, *after_.overlay));
  return ranges;
}

std::vector<FieldExtent> ChangedProgramExtents(const ProgramImage& before, const ProgramImage& after) {
  return ChangedTextExtents(false, before, after);
}

std::vector<FieldExtent> ChangedOverlayExtents(const ProgramImage& before, const ProgramImage& after) {
  return ChangedTextExtents(true, before, after);
}

}  // namespace vyk

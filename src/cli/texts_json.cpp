/*
 * Moves the texts of the game program and its overlay to JSON and back. ExportTexts and WriteTexts
 * go from images to JSON. For an import, Take applies one part at a time to the after_ images, and
 * NoteChanges and Ranges then compare these with before_ to report the changes and to collect the
 * bytes to save. Program fields come from the patch position table, while looks fields are worked
 * out from the overlay's own bytes.
 */
#include "cli/texts_json.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "game_program/looks_screen.h"
#include "game_program/patch_positions.h"

namespace vyk {

namespace {

struct PartName {
  ProgramEditor editor;
  std::string_view name;
};

// These parts live in the program image. The looks part is kept apart because its texts lie in the
// overlay and go by number instead of by name.
constexpr std::array<PartName, 4> kProgramParts = {{
    {ProgramEditor::kChat, "chat"},
    {ProgramEditor::kDisease, "disease"},
    {ProgramEditor::kSecretCodes, "codes"},
    {ProgramEditor::kDragon, "dragon"},
}};
constexpr std::string_view kLooksPart = "looks";

}  // namespace

// Looks text k: a fixed text as wide as its own length byte, as the looks
// editor has it. The length bytes are never written, so the fields of an
// overlay stay what they were.
std::vector<Field> LooksFields(ByteView overlay) {
  std::vector<Field> fields;
  for (const FieldRow& row : LooksTextRows(overlay)) fields.push_back(row.field);
  return fields;
}

namespace {

std::optional<int> LooksNumberOf(const std::string& name) {
  if (name.empty() || name.size() > 3 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // A leading zero is refused so that each text has one spelling. Otherwise "7" and "07" would
  // name the same text and get past the check for members given twice.
  if (name.size() > 1 && name[0] == '0') return std::nullopt;
  // At most three digits are left here, so the conversion cannot overflow.
  const int number = std::stoi(name);
  if (number >= kLooksTextCount) return std::nullopt;
  return number;
}

void NoteChange(ImportReport& report, std::string_view part, std::string_view name, const ProgramImage& before,
                const ProgramImage& after, const Field& field) {
  if (!ExtentDiffers(before, after, ExtentOf(field))) return;
  ++report.fieldsChanged;
  if (!report.listChanges) return;
  report.changes.push_back(std::string(part) + ": " + std::string(name) + " " + JsonOfField(before, field).dump() +
                           " -> " + JsonOfField(after, field).dump());
}

void ApplyTextMember(ImportReport& report, const JsonRecord& record, const JsonMember& member, ProgramImage& image,
                     const Field& field) {
  // A value that does not fit becomes an error at its member, and the caller goes on with the next
  // one, so that one run reports all the bad values.
  if (const std::optional<std::string> why = ApplyJsonToField(image, field, member.value)) {
    report.Error(record.At(member.name), *why);
  }
}

void AppendRanges(std::vector<FileRange>& ranges, FileSlot* file, const ProgramImage& image,
                  const std::vector<FieldExtent>& extents) {
  // The bytes are copied out of the image, so the ranges do not depend on it afterwards. An
  // extent's position in the image is also its position in the file.
  for (const FieldExtent& extent : extents) {
    const auto first = image.begin() + static_cast<std::ptrdiff_t>(extent.first);
    ranges.push_back({file, extent.first, Bytes(first, first + static_cast<std::ptrdiff_t>(extent.size))});
  }
}

}  // namespace

Json ExportTexts(const GameTexts& texts) {
  Json all = Json::object();
  if (texts.program) {
    for (const PartName& part : kProgramParts) {
      Json fields = Json::object();
      // The table mixes the positions of several editors, so each part picks out its own.
      for (const PatchPosition& position : ProgramPatchPositions()) {
        if (position.editor == part.editor) fields[std::string(position.name)] = JsonOfField(*texts.program, position.field);
      }
      all[std::string(part.name)] = std::move(fields);
    }
  }
  if (texts.overlay) {
    Json looks = Json::object();
    const std::vector<Field> fields = LooksFields(*texts.overlay);
    for (int number = 0; number < kLooksTextCount; ++number) {
      looks[std::to_string(number)] = JsonOfField(*texts.overlay, fields[static_cast<std::size_t>(number)]);
    }
    all[std::string(kLooksPart)] = std::move(looks);
  }
  return all;
}

bool WriteTexts(const GameTexts& texts, std::ostream& out, bool lines) {
  const Json all = ExportTexts(texts);
  if (!lines) {
    out << all.dump(2) << "\n";
  } else {
    // Each line is a complete object with a single part in it, such as {"chat": {...}}.
    for (const auto& [name, part] : all.items()) out << Json{{name, part}}.dump() << "\n";
  }
  // Flushing first lets a write error that was still hidden in the buffer show in the result.
  out.flush();
  return static_cast<bool>(out);
}

void TextsImport::Take(const JsonRecord& record, ImportReport& report) {
  // For the looks part this search ends at end(), so known may be followed only after the looks
  // branch below has been left.
  const auto known = std::find_if(kProgramParts.begin(), kProgramParts.end(),
                                  [&](const PartName& p) { return p.name == record.key; });
  const bool looks = record.key == kLooksPart;
  if (known == kProgramParts.end() && !looks) {
    report.Error(record.Self(), "no such part (the parts are chat, disease, codes, dragon and looks)");
    return;
  }
  if (!record.members) {
    report.Error(record.Self(), "an object of fields is wanted, not " + JsonTypeName(record.notAnObject));
    return;
  }
  // A reference, so that the members below change the import's own image and not a copy.
  std::optional<ProgramImage>& image = looks ? after_.overlay : after_.program;
  if (!image) {
    report.Error(record.Self(), std::string(looks ? "VORN.OVR" : "VORN.EXE") +
                                    " is not the file of VORN 3.26a; its texts are not changed");
    return;
  }
  for (const JsonMember& member : *record.members) {
    // The key joins part and member, as in "chat/NAME", and the set outlives this call, so a
    // member repeated in a later record of the same part is caught as well. The first value given
    // is the one applied.
    if (!given_.insert(record.key + "/" + member.name).second) {
      report.Error(record.At(member.name), "given twice");
      continue;
    }
    if (looks) {
      const std::optional<int> number = LooksNumberOf(member.name);
      if (!number) {
        report.Error(record.At(member.name), "the looks texts are numbered 0 to 100");
        continue;
      }
      ApplyTextMember(report, record, member, *image, looksFields_[static_cast<std::size_t>(*number)]);
      continue;
    }
    const PatchPosition* position = FindProgramPatchPosition(known->editor, member.name);
    if (!position) {
      report.Error(record.At(member.name), "no field of this part has this name");
      continue;
    }
    ApplyTextMember(report, record, member, *image, position->field);
  }
}

// Here a "record" is a whole part: it counts once when at least one of its fields changed, which
// shows as a higher fieldsChanged. An image present in after_ must be present in before_ too.
void TextsImport::NoteChanges(ImportReport& report) const {
  if (after_.program) {
    for (const PartName& part : kProgramParts) {
      const std::size_t partBefore = report.fieldsChanged;
      for (const PatchPosition& position : ProgramPatchPositions()) {
        if (position.editor == part.editor)
          NoteChange(report, part.name, position.name, *before_.program, *after_.program, position.field);
      }
      if (report.fieldsChanged != partBefore) ++report.recordsChanged;
    }
  }
  if (after_.overlay) {
    const std::size_t partBefore = report.fieldsChanged;
    for (int number = 0; number < kLooksTextCount; ++number) {
      NoteChange(report, kLooksPart, std::to_string(number), *before_.overlay, *after_.overlay,
                 looksFields_[static_cast<std::size_t>(number)]);
    }
    if (report.fieldsChanged != partBefore) ++report.recordsChanged;
  }
}

// Each image is compared only with its own earlier state, and an image that is absent adds no
// range, so its slot is not used.
std::vector<FileRange> TextsImport::Ranges(FileSlot* program, FileSlot* overlay) const {
  std::vector<FileRange> ranges;
  if (after_.program) AppendRanges(ranges, program, *after_.program, ChangedProgramExtents(*before_.program, *after_.program));
  if (after_.overlay) AppendRanges(ranges, overlay, *after_.overlay, ChangedOverlayExtents(*before_.overlay, *after_.overlay));
  return ranges;
}

std::vector<FieldExtent> ChangedProgramExtents(const ProgramImage& before, const ProgramImage& after) {
  std::vector<FieldExtent> extents;
  for (const PatchPosition& position : ProgramPatchPositions()) {
    const FieldExtent extent = ExtentOf(position.field);
    if (ExtentDiffers(before, after, extent)) extents.push_back(extent);
  }
  // The table is grouped for the editors and need not follow the file, so the extents are put in
  // file order here.
  std::sort(extents.begin(), extents.end(), [](const FieldExtent& a, const FieldExtent& b) { return a.first < b.first; });
  return extents;
}

std::vector<FieldExtent> ChangedOverlayExtents(const ProgramImage& before, const ProgramImage& after) {
  // The widths come from the length bytes of the earlier image, and one list of fields serves for
  // both images.
  const std::vector<Field> fields = LooksFields(before);
  std::vector<FieldExtent> extents;
  for (int number = 0; number < kLooksTextCount; ++number) {
    const FieldExtent extent = ExtentOf(fields[static_cast<std::size_t>(number)]);
    if (ExtentDiffers(before, after, extent)) extents.push_back(extent);
  }
  return extents;
}

}  // namespace vyk

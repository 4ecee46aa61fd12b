#include "cli/texts_json.h"

#include <algorithm>

#include "game_program/program_texts.h"

namespace vyk {

namespace {

void NoteChange(ImportReport& report, std::string_view part, std::string_view name, const ProgramImage& before,
                const ProgramImage& after, const Field& field) {
  if (!ExtentDiffers(before, after, ExtentOf(field))) return;
  report.changes.push_back(std::string(part) + ": " + std::string(name) + " " + JsonOfField(before, field).dump() +
                           " -> " + JsonOfField(after, field).dump());
}

void ImportPart(ImportReport& report, const TextPart& part, const std::string& where, const Json& fields,
                ProgramImage& image) {
  for (const auto& [name, value] : fields.items()) {
    const TableField* row = FindTableField(part.fields, name);
    if (!row) {
      report.Error(PointerOf(where, name), part.editor == ProgramEditor::kLooks ? "the looks texts are numbered 0 to 100"
                                                                                : "no field of this part has this name");
      continue;
    }
    if (const std::optional<std::string> why = ApplyJsonToField(image, row->FieldIn(image), value)) {
      report.Error(PointerOf(where, name), *why);
    }
  }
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

ImportReport ImportTexts(GameTexts& texts, const Json& input) {
  ImportReport report;
  if (!input.is_object()) {
    report.Error("/", "an object of parts (chat, disease, codes, dragon, looks) is wanted, not " + JsonTypeName(input));
    return report;
  }
  std::optional<ProgramImage> program = texts.program;
  std::optional<ProgramImage> overlay = texts.overlay;
  for (const auto& [name, part] : input.items()) {
    const std::string where = PointerOf("", name);
    const auto parts = ProgramTextParts();
    const auto known = std::find_if(parts.begin(), parts.end(), [&](const TextPart& p) { return p.name == name; });
    if (known == parts.end()) {
      report.Error(where, "no such part (the parts are chat, disease, codes, dragon and looks)");
      continue;
    }
    if (!part.is_object()) {
      report.Error(where, "an object of fields is wanted, not " + JsonTypeName(part));
      continue;
    }
    std::optional<ProgramImage>& image = known->inOverlay ? overlay : program;
    if (!image) {
      report.Error(where, std::string(known->inOverlay ? "VORN.OVR" : "VORN.EXE") +
                              " is not the file of VORN 3.26a; its texts are not changed");
      continue;
    }
    ImportPart(report, *known, where, part, *image);
  }
  if (!report.errors.empty()) return report;
  for (const TextPart& part : ProgramTextParts()) {
    const std::optional<ProgramImage>& before = part.inOverlay ? texts.overlay : texts.program;
    const std::optional<ProgramImage>& after = part.inOverlay ? overlay : program;
    if (!before || !after) continue;
    for (const TableField& row : part.fields) {
      NoteChange(report, part.name, row.name, *before, *after, row.FieldIn(*after));
    }
  }
  texts.program = std::move(program);
  texts.overlay = std::move(overlay);
  return report;
}

namespace {

std::vector<FieldExtent> ChangedExtents(bool inOverlay, const ProgramImage& before, const ProgramImage& after) {
  std::vector<FieldExtent> extents;
  for (const TextPart& part : ProgramTextParts()) {
    if (part.inOverlay != inOverlay) continue;
    for (const TableField& row : part.fields) {
      const FieldExtent extent = ExtentOf(row.FieldIn(before));
      if (ExtentDiffers(before, after, extent)) extents.push_back(extent);
    }
  }
  std::sort(extents.begin(), extents.end(), [](const FieldExtent& a, const FieldExtent& b) { return a.first < b.first; });
  return extents;
}

}  // namespace

std::vector<FieldExtent> ChangedProgramExtents(const ProgramImage& before, const ProgramImage& after) {
  return ChangedExtents(false, before, after);
}

std::vector<FieldExtent> ChangedOverlayExtents(const ProgramImage& before, const ProgramImage& after) {
  return ChangedExtents(true, before, after);
}

}  // namespace vyk

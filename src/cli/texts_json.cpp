#include "cli/texts_json.h"

#include <algorithm>
#include <array>

#include "game_program/looks_screen.h"
#include "game_program/patch_positions.h"

namespace vyk {

namespace {

struct PartName {
  ProgramEditor editor;
  std::string_view name;
};

constexpr std::array<PartName, 4> kProgramParts = {{
    {ProgramEditor::kChat, "chat"},
    {ProgramEditor::kDisease, "disease"},
    {ProgramEditor::kSecretCodes, "codes"},
    {ProgramEditor::kDragon, "dragon"},
}};
constexpr std::string_view kLooksPart = "looks";

// Looks text k: a fixed text as wide as its own length byte, as the looks
// editor has it.
Field LooksField(ByteView overlay, int number) { return LooksTextRows(overlay)[static_cast<std::size_t>(number)].field; }

std::optional<int> LooksNumberOf(const std::string& name) {
  if (name.empty() || name.size() > 3 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  if (name.size() > 1 && name[0] == '0') return std::nullopt;
  const int number = std::stoi(name);
  if (number >= kLooksTextCount) return std::nullopt;
  return number;
}

void NoteChange(ImportReport& report, std::string_view part, std::string_view name, const ProgramImage& before,
                const ProgramImage& after, const Field& field) {
  if (!ExtentDiffers(before, after, ExtentOf(field))) return;
  report.changes.push_back(std::string(part) + ": " + std::string(name) + " " + JsonOfField(before, field).dump() +
                           " -> " + JsonOfField(after, field).dump());
}

void ImportProgramPart(ImportReport& report, ProgramEditor editor, const std::string& where, const Json& part,
                       ProgramImage& image) {
  for (const auto& [name, value] : part.items()) {
    const PatchPosition* position = FindProgramPatchPosition(editor, name);
    if (!position) {
      report.Error(PointerOf(where, name), "no field of this part has this name");
      continue;
    }
    if (const std::optional<std::string> why = ApplyJsonToField(image, position->field, value)) {
      report.Error(PointerOf(where, name), *why);
    }
  }
}

void ImportLooks(ImportReport& report, const std::string& where, const Json& part, ProgramImage& image) {
  for (const auto& [name, value] : part.items()) {
    const std::optional<int> number = LooksNumberOf(name);
    if (!number) {
      report.Error(PointerOf(where, name), "the looks texts are numbered 0 to 100");
      continue;
    }
    if (const std::optional<std::string> why = ApplyJsonToField(image, LooksField(image, *number), value)) {
      report.Error(PointerOf(where, name), *why);
    }
  }
}

}  // namespace

Json ExportTexts(const GameTexts& texts) {
  Json all = Json::object();
  if (texts.program) {
    for (const PartName& part : kProgramParts) {
      Json fields = Json::object();
      for (const PatchPosition& position : ProgramPatchPositions()) {
        if (position.editor == part.editor) fields[std::string(position.name)] = JsonOfField(*texts.program, position.field);
      }
      all[std::string(part.name)] = std::move(fields);
    }
  }
  if (texts.overlay) {
    Json looks = Json::object();
    for (int number = 0; number < kLooksTextCount; ++number) {
      looks[std::to_string(number)] = JsonOfField(*texts.overlay, LooksField(*texts.overlay, number));
    }
    all[std::string(kLooksPart)] = std::move(looks);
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
    const auto known = std::find_if(kProgramParts.begin(), kProgramParts.end(),
                                    [&](const PartName& p) { return p.name == name; });
    const bool looks = name == kLooksPart;
    if (known == kProgramParts.end() && !looks) {
      report.Error(where, "no such part (the parts are chat, disease, codes, dragon and looks)");
      continue;
    }
    if (!part.is_object()) {
      report.Error(where, "an object of fields is wanted, not " + JsonTypeName(part));
      continue;
    }
    std::optional<ProgramImage>& image = looks ? overlay : program;
    if (!image) {
      report.Error(where, std::string(looks ? "VORN.OVR" : "VORN.EXE") + " is not the file of VORN 3.26a; its texts are not changed");
      continue;
    }
    if (looks) {
      ImportLooks(report, where, part, *image);
    } else {
      ImportProgramPart(report, known->editor, where, part, *image);
    }
  }
  if (!report.errors.empty()) return report;
  if (program) {
    for (const PartName& part : kProgramParts) {
      for (const PatchPosition& position : ProgramPatchPositions()) {
        if (position.editor == part.editor) NoteChange(report, part.name, position.name, *texts.program, *program, position.field);
      }
    }
  }
  if (overlay) {
    for (int number = 0; number < kLooksTextCount; ++number) {
      NoteChange(report, kLooksPart, std::to_string(number), *texts.overlay, *overlay, LooksField(*overlay, number));
    }
  }
  texts.program = std::move(program);
  texts.overlay = std::move(overlay);
  return report;
}

std::vector<FieldExtent> ChangedProgramExtents(const ProgramImage& before, const ProgramImage& after) {
  std::vector<FieldExtent> extents;
  for (const PatchPosition& position : ProgramPatchPositions()) {
    const FieldExtent extent = ExtentOf(position.field);
    if (ExtentDiffers(before, after, extent)) extents.push_back(extent);
  }
  std::sort(extents.begin(), extents.end(), [](const FieldExtent& a, const FieldExtent& b) { return a.first < b.first; });
  return extents;
}

std::vector<FieldExtent> ChangedOverlayExtents(const ProgramImage& before, const ProgramImage& after) {
  std::vector<FieldExtent> extents;
  for (int number = 0; number < kLooksTextCount; ++number) {
    const FieldExtent extent = ExtentOf(LooksField(before, number));
    if (ExtentDiffers(before, after, extent)) extents.push_back(extent);
  }
  return extents;
}

}  // namespace vyk

#pragma once

#include <optional>

#include "cli/import_report.h"
#include "cli/json_field.h"
#include "game_program/program_image.h"

namespace vyk {

// The game program and its overlay as the text editors see them; either is
// missing when its file is not that of release 3.26a (the version gate).
struct GameTexts {
  std::optional<ProgramImage> program;  // VORN.EXE
  std::optional<ProgramImage> overlay;  // VORN.OVR
};

// {"chat": {...}, "disease": {...}, "codes": {...}, "dragon": {...},
// "looks": {"0": ..., "100": ...}}: every field by its name, the looks texts
// by number. A part whose file failed the version gate is left out.
Json ExportTexts(const GameTexts& texts);

// Applies such an object to the images: only the fields given change, each by
// the editors' rule. A part whose file failed the gate is an error. Any error
// leaves the images as they were.
ImportReport ImportTexts(GameTexts& texts, const Json& input);

// The bytes of each image that differ between `before` and `after`, in file
// order, one extent per changed field, so that a save writes only those.
std::vector<FieldExtent> ChangedProgramExtents(const ProgramImage& before, const ProgramImage& after);
std::vector<FieldExtent> ChangedOverlayExtents(const ProgramImage& before, const ProgramImage& after);

}  // namespace vyk

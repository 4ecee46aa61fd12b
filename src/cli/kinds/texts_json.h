#pragma once

#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/json/json_field.h"
#include "cli/json/json_records.h"
#include "cli/kinds/import_report.h"
#include "game_program/program_image.h"
#include "save/game_file_writer.h"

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

// Writes ExportTexts as one document, or one line per part; false when the
// output could not be written.
bool WriteTexts(const GameTexts& texts, std::ostream& out, bool lines);

// An import into the images: only the fields given change, each by the
// editors' rule. A part whose file failed the gate is an error, and so is a
// field given twice (also in two objects of JSON Lines).
class TextsImport {
 public:
  explicit TextsImport(const GameTexts& texts) : before_(texts), after_(texts) {}

  void Take(const JsonRecord& record, ImportReport& report);
  static JsonShape Shape() {
    return {JsonLayout::kObjectOfParts, "an object of parts (chat, disease, codes, dragon, looks)"};
  }

  // The writes of every change to both files, VORN.EXE first.
  std::vector<FileRange> Ranges(FileSlot* program, FileSlot* overlay) const;
  // Counts the changes in the report and, when it lists them, words them.
  void NoteChanges(ImportReport& report) const;
  const GameTexts& After() const { return after_; }

 private:
  const GameTexts before_;
  GameTexts after_;
  std::set<std::string> given_;
};

// The bytes of each image that differ between `before` and `after`, in file
// order, one extent per changed field, so that a save writes only those.
std::vector<FieldExtent> ChangedProgramExtents(const ProgramImage& before, const ProgramImage& after);
std::vector<FieldExtent> ChangedOverlayExtents(const ProgramImage& before, const ProgramImage& after);

}  // namespace vyk

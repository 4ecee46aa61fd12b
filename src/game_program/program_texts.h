#pragma once

#include <span>
#include <string_view>

#include "editing/field_table.h"

namespace vyk {

// The editors of the game program's texts: four of VORN.EXE, the looks
// editor of VORN.OVR.
enum class ProgramEditor { kChat, kDisease, kSecretCodes, kDragon, kLooks };

// One editor's values as a table: their names (export and import name them
// by part and name), their places in the file, the values the editor can
// give them and their places on its screen, in file order.
struct TextPart {
  ProgramEditor editor;
  std::string_view name;  // "chat", "disease", "codes", "dragon", "looks"
  // VORN.OVR rather than VORN.EXE.
  bool inOverlay;
  std::span<const TableField> fields;
};

// The five parts, in the order export writes them.
std::span<const TextPart> ProgramTextParts();
const TextPart& TextPartOf(ProgramEditor editor);

// The row of the part whose bytes are `field`'s; the field must be one of
// the part's.
const TableField& TextRowOf(ProgramEditor editor, const Field& field);

}  // namespace vyk

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fields/field_kinds.h"

namespace vyk {

// The editors whose values live at fixed places in VORN.EXE.
enum class ProgramEditor { kChat, kDisease, kSecretCodes, kDragon };

// One value of release 3.26a's VORN.EXE: which editor owns it, its name, and
// where it lies (offsets from the start of the file).
struct PatchPosition {
  ProgramEditor editor;
  std::string_view name;
  Field field;
};

// Every value the editors read and write in VORN.EXE, in file order within
// each editor. The one table of these offsets: the editors and the sample
// game take them from here.
std::span<const PatchPosition> ProgramPatchPositions();
// The position of `name` in `editor`'s part of the table, if there is one.
const PatchPosition* FindProgramPatchPosition(ProgramEditor editor, std::string_view name);
// The same for a name that must exist.
const PatchPosition& ProgramPatchPosition(ProgramEditor editor, std::string_view name);

// The looks texts of VORN.OVR, numbered 0 to 100: the offset of each one's
// length byte; its characters follow.
inline constexpr int kLooksTextCount = 101;
extern const std::array<std::uint32_t, kLooksTextCount> kLooksTextOffsets;

}  // namespace vyk

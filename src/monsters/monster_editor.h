#pragma once

#include <string>
#include <span>

#include "console/console.h"
#include "editing/field_row.h"
#include "platform/files/file_slot.h"

namespace vyk {

// What the editor keeps from one visit to the next, for the whole run.
struct MonsterEditorMemory {
  std::string strengthEntry;  // S
  std::string goldEntry;      // G
  std::string expEntry;       // E
  std::string hpEntry;        // H
};

// The full-screen editor of VENEMY.DAT: loads records 1 to 131 afresh, opens
// on level 1, monster 1, changes one monster at a time in memory, and on Q
// writes back what changed unless the save question is answered N. The kept
// entries of S, G, E and H live in `memory` for the whole run. When the table
// cannot be read (the slot has reported why), it returns at once.
void MonsterEditor(Console& console, FileSlot& monsterFile, MonsterEditorMemory& memory);

// The editor's fields, in the order of their rows.
std::span<const FieldRow> MonsterFieldRows();

}  // namespace vyk

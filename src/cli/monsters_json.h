#pragma once

#include "cli/import_report.h"
#include "cli/json_field.h"
#include "monsters/monster_table.h"

namespace vyk {

// A list of one object per monster: "record" (1 to 131), "level", "monster"
// (its number on the level), then every field by its name.
Json ExportMonsters(const MonsterTable& table);

// Applies a list of such objects: only the fields given change, each by the
// editor's rule; "level" and "monster", when given, must match the record.
// Any error leaves the table as it was.
ImportReport ImportMonsters(MonsterTable& table, const Json& input);

}  // namespace vyk

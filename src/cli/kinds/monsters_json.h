#pragma once

#include <array>
#include <iosfwd>
#include <span>
#include <vector>

#include "cli/json/json_field.h"
#include "cli/json/json_records.h"
#include "cli/kinds/import_report.h"
#include "cli/kinds/record_import.h"
#include "history/changed_fields.h"
#include "monsters/monster_table.h"
#include "save/game_file_writer.h"

namespace vyk {

// One object per monster: "record" (1 to 131), "level", "monster" (its
// number on the level), then every field by its name. False when the output
// could not be written.
bool ExportMonsters(const MonsterTable& table, std::ostream& out, bool lines);

// An import into the monsters: only the fields given change; "level" and
// "monster", when given, must match the record; a record given twice is an
// error.
class MonstersImport {
 public:
  explicit MonstersImport(const MonsterTable& table) : before_(table), after_(table) {}

  void Take(const JsonRecord& record, ImportReport& report);
  static JsonShape Shape() { return {JsonLayout::kRecordList, "a list of monsters"}; }

  // The writes of every change taken, in file order, as the editor's save
  // makes them (a changed record that the file does not hold whole is
  // written whole); with `overwritten`, as for accounts.
  std::vector<FileRange> Ranges(FileSlot& file) const;
  const MonsterTable& After() const { return after_; }

 private:
  const MonsterTable before_;
  MonsterTable after_;
  std::array<bool, kMonsterCount + 1> given_{};
  std::array<bool, kMonsterCount + 1> changed_{};
};

}  // namespace vyk

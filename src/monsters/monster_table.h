#pragma once

#include <optional>
#include <vector>

#include "monsters/monster_record.h"
#include "platform/file_slot.h"

namespace vyk {

// Records 1 to 131 of VENEMY.DAT in memory, together with what the file held
// for each when they were loaded, so that a save can leave alone every record
// the user did not change.
class MonsterTable {
 public:
  MonsterTable() : records_(kMonsterCount), loaded_(kMonsterCount) {}

  // `number` counts from 1 to 131.
  MonsterRecord& Record(int number) { return records_[Index(number)]; }
  const MonsterRecord& Record(int number) const { return records_[Index(number)]; }

 private:
  friend std::optional<MonsterTable> LoadMonsterTable(const FileSlot& file);
  friend bool SaveMonsterTable(MonsterTable& table, FileSlot& file);

  static std::size_t Index(int number) { return static_cast<std::size_t>(number - 1); }

  std::vector<MonsterRecord> records_;
  std::vector<MonsterRecord> loaded_;
};

// Records 1 to 131; bytes the file lacks at its end read as zero. Nothing
// when the read failed (the slot has reported it), so that an editor never
// starts on bytes read in part.
std::optional<MonsterTable> LoadMonsterTable(const FileSlot& file);

// Writes each record that differs from what was loaded as one write of 239
// bytes at its offset, in record order. A record the user did not change keeps
// whatever the file holds now (the game may have written it meanwhile), and a
// file shorter than 131 records grows only as far as the end of a changed
// record that lies beyond it. Stops at the first failed write (the slot
// reports it) and returns false; the records written so far count as saved.
bool SaveMonsterTable(MonsterTable& table, FileSlot& file);

}  // namespace vyk

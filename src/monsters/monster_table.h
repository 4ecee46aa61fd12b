#pragma once

#include <optional>
#include <vector>

#include "history/changed_fields.h"
#include "history/unsaved_changes.h"
#include "monsters/monster_record.h"
#include "platform/files/file_slot.h"
#include "save/game_file_writer.h"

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

  // The monster as the file held it when the table was loaded or last saved.
  const MonsterRecord& AsInFile(int number) const { return loaded_[Index(number)]; }
  // Undoes every change made to the monster since: it is AsInFile again.
  void PutBack(int number) { records_[Index(number)] = loaded_[Index(number)]; }

 private:
  friend std::optional<MonsterTable> LoadMonsterTable(const FileSlot& file);
  friend bool SaveMonsterTable(MonsterTable& table, FileSlot& file, std::vector<OverwrittenField>* overwritten);

  static std::size_t Index(int number) { return static_cast<std::size_t>(number - 1); }

  std::vector<MonsterRecord> records_;
  std::vector<MonsterRecord> loaded_;
};

// Records 1 to 131; bytes the file lacks at its end read as zero. Nothing
// when the read failed (the slot has reported it), so that an editor never
// starts on bytes read in part.
std::optional<MonsterTable> LoadMonsterTable(const FileSlot& file);

// Writes, in one WriteGameFileRanges and in record order, the changed fields
// of each record that differs from what was loaded; a changed record that
// the file does not hold whole is written whole. A field the user did not
// change keeps whatever the file holds now (the game may have written it
// meanwhile), also inside a changed record, and a file shorter than 131
// records grows only as far as the end of a changed record that lies beyond
// it. `overwritten`, when given, is set to the changed fields that the file
// changed too meanwhile (the user's value is written). False when a write
// failed (the slot reports it); nothing counts as saved then.
bool SaveMonsterTable(MonsterTable& table, FileSlot& file, std::vector<OverwrittenField>* overwritten = nullptr);

// The monsters that differ from what the file holds, in record order.
UnsavedChanges UnsavedChangesOf(const MonsterTable& table);

// The writes of one changed record, as a save makes them: its changed
// fields, or the whole record where the file (`length` bytes long) does not
// hold it whole.
void AddChangedMonsterRanges(std::vector<FileRange>& ranges, FileSlot& file, std::uint64_t length, int number,
                             const MonsterRecord& loaded, const MonsterRecord& now);

}  // namespace vyk

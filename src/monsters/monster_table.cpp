/*
 * Keeps two copies of the monster records, the one being edited and the one last known to be in
 * the file, and works by comparing them byte for byte. Loading fills both copies alike, so a fresh
 * table shows no differences. A save turns each differing record into log entries and byte ranges,
 * hands them over in a single write, and makes the copies equal again only once that has
 * succeeded.
 */
#include "monsters/monster_table.h"

#include <algorithm>

#include "save/game_file_names.h"
#include "history/change_lines.h"
#include "save/game_file_writer.h"
#include "monsters/monster_fields.h"

namespace vyk {

UnsavedChanges UnsavedChangesOf(const MonsterTable& table) {
  UnsavedChanges changes{.kind = "monsters", .records = {}};
  for (int number = 1; number <= kMonsterCount; ++number) {
    if (table.Record(number) == table.AsInFile(number)) continue;
    // The name comes from the copy as in the file, so a monster renamed in the editor is still
    // listed under its old name.
    changes.records.push_back({.record = "monster",
                               .number = static_cast<std::uint64_t>(number),
                               .name = RecordNameText(table.AsInFile(number), monster_fields::Name),
                               .fields = MonsterFieldTable(),
                               .inFile = table.AsInFile(number),
                               .now = table.Record(number)});
  }
  return changes;
}

std::optional<MonsterTable> LoadMonsterTable(const FileSlot& file) {
  const std::optional<Bytes> bytes = file.ReadChecked(0, kMonsterCount * kMonsterRecordSize);
  if (!bytes) return std::nullopt;
  MonsterTable table;
  for (int number = 1; number <= kMonsterCount; ++number) {
    const auto first = bytes->begin() + static_cast<std::ptrdiff_t>(MonsterRecordOffset(number));
    std::copy_n(first, kMonsterRecordSize, table.Record(number).begin());
  }
  table.loaded_ = table.records_;
  return table;
}

bool SaveMonsterTable(MonsterTable& table, FileSlot& file, std::vector<OverwrittenField>* overwritten) {
  if (overwritten) overwritten->clear();
  // Taken once, before anything is written, so each record is measured against the same length
  // even when an earlier range will make the file grow.
  const std::uint64_t length = file.Length();
  std::vector<FileRange> ranges;
  std::vector<LoggedChange> logged;
  for (int number = 1; number <= kMonsterCount; ++number) {
    const std::size_t k = MonsterTable::Index(number);
    const MonsterRecord& record = table.records_[k];
    if (record == table.loaded_[k]) continue;
    for (FieldChange& change : FieldChangesOf("monster", static_cast<std::uint64_t>(number),
                                              RecordNameText(table.loaded_[k], monster_fields::Name),
                                              MonsterFieldTable(), table.loaded_[k], record)) {
      logged.push_back({std::string(kMonsterFileName), std::move(change)});
    }
    AddChangedMonsterRanges(ranges, file, length, number, table.loaded_[k], record);
  }
  const SaveRecord changes{"monsters", ChangesIn(logged)};
  SaveFindings findings;
  // Leaving here keeps the two copies different, so the changes still count as unsaved and a later
  // save gathers them again.
  if (!WriteGameFileRanges(ranges, &changes, &findings)) return false;
  if (overwritten) *overwritten = std::move(findings.overwritten);
  table.loaded_ = table.records_;
  return true;
}

void AddChangedMonsterRanges(std::vector<FileRange>& ranges, FileSlot& file, std::uint64_t length, int number,
                             const MonsterRecord& loaded, const MonsterRecord& now) {
  const std::uint64_t offset = MonsterRecordOffset(number);
  const RangeRecord record{"monster", static_cast<std::uint64_t>(number), offset, kMonsterRecordSize};
  // Only a whole record is a monster to the game: one the file cuts short
  // or lacks is written whole, so that none is left with only some fields.
  if (offset + kMonsterRecordSize > length) {
    // With a file of 500 bytes, record 3 starts at 478 and would end at 717, so all its 239 bytes
    // go out, changed or not.
    ranges.push_back({&file, offset, Bytes(now.begin(), now.end()), record, {}});
    return;
  }
  AddChangedFieldRanges(ranges, file, {"monster", static_cast<std::uint64_t>(number), offset, loaded, now}, MonsterFieldTable());
}

}  // namespace vyk

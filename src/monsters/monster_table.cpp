#include "monsters/monster_table.h"

#include <algorithm>

#include "fields/game_file_writer.h"

namespace vyk {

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

bool SaveMonsterTable(MonsterTable& table, FileSlot& file) {
  std::vector<FileRange> ranges;
  for (int number = 1; number <= kMonsterCount; ++number) {
    const std::size_t k = MonsterTable::Index(number);
    if (table.records_[k] == table.loaded_[k]) continue;
    ranges.push_back({&file, MonsterRecordOffset(number), Bytes(table.records_[k].begin(), table.records_[k].end())});
  }
  if (!WriteGameFileRanges(ranges)) return false;
  table.loaded_ = table.records_;
  return true;
}

}  // namespace vyk

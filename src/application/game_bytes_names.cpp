/*
 * Turns positions in the account and monster files into readable names. The position is divided by
 * the record size: the quotient gives the record's number, the remainder is looked up in that
 * file's field table. NameGameBytesInRollBacks registers this naming with the roll-back code, so
 * it has to be called before the roll-back whose messages should use it.
 */
#include "application/game_bytes_names.h"

#include "editing/field_kinds.h"
#include "editing/field_table.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_record.h"
#include "platform/files/file_slot.h"
#include "players/player_fields.h"
#include "players/player_record.h"
#include "save/game_file_names.h"
#include "save/journal_undo.h"

namespace vyk {

namespace {

struct RecordFile {
  std::string_view file;
  std::string_view word;
  std::uint64_t size;
  // The number of the record at offset 0: accounts count from 0, monsters from 1.
  std::uint64_t firstNumber;
  std::span<const TableField> (*table)();
};

constexpr RecordFile kRecordFiles[] = {
    {kPlayerFileName, "account", kPlayerRecordSize, 0, PlayerFieldTable},
    {kMonsterFileName, "monster", kMonsterRecordSize, 1, MonsterFieldTable},
};

// The table's field that holds byte `at` of a record, as the table lays it
// out at its widest.
const TableField* FieldAt(std::span<const TableField> table, std::uint64_t at) {
  for (const TableField& row : table) {
    const FieldExtent extent = ExtentOf(row.screen.field);
    // The end is exclusive: a field at 10 of size 4 holds bytes 10 to 13. Where extents overlap,
    // the earlier row wins.
    if (at >= extent.first && at < extent.first + extent.size) return &row;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> NamesOfGameBytes(std::string_view file, std::uint64_t offset, std::span<const std::uint8_t> changed) {
  const RecordFile* kind = nullptr;
  for (const RecordFile& known : kRecordFiles) {
    if (SameDosName(known.file, file)) kind = &known;
  }
  if (kind == nullptr) return {};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (!changed[i]) continue;
    // For the monster file, an offset of one record size plus 5 gives quotient 1 and so monster 2,
    // with byte 5 left to look up.
    const std::uint64_t number = (offset + i) / kind->size + kind->firstNumber;
    const std::uint64_t at = (offset + i) % kind->size;
    const TableField* field = FieldAt(kind->table(), at);
    std::string name = std::string(kind->word) + " " + std::to_string(number) + " " +
                       (field ? std::string(field->name) : "byte " + std::to_string(at));
    // Neighbouring bytes of one field give the same name, so comparing with the last one is enough
    // to merge them.
    if (names.empty() || names.back() != name) names.push_back(std::move(name));
  }
  return names;
}

void NameGameBytesInRollBacks() { NameGameBytesWith(NamesOfGameBytes); }

}  // namespace vyk

#include "monsters/monster_fields.h"

#include <array>

#include "monsters/monster_record.h"

namespace vyk {

namespace {

namespace m = monster_fields;
namespace v = value_rules;

// An empty answer for a text leaves it exactly as it was.
constexpr TableField Text(std::string_view name, Key key, std::string_view label, BlockTextField field, int row) {
  return TableRow(name, v::Text(field.capacity), 0,
                  {key, label, field, &field_rules::kBlockText, AnswerFrom::kField, 0, row});
}

// Each number key works on its own kept entry, which the editor hands to
// ChangeField as the only one.
constexpr TableField Number(std::string_view name, Key key, std::string_view label, Int32Field field, int row) {
  return TableRow(name, v::kNumber32, 0, {key, label, field, &field_rules::kNumber32, AnswerFrom::kKeptEntry, 0, row});
}

const auto kTable = std::to_array<TableField>({
    Text("Name", 'N', "  `2(`5N`2)ame    :", m::Name, 6),
    Number("Strength", 'S', "  `2(`5S`2)trength:", m::Strength, 7),
    Number("Gold", 'G', "  `2(`5G`2)old    :", m::Gold, 8),
    Text("Weapon", 'W', "  `2(`5W`2)eapon  :", m::Weapon, 9),
    Number("Exp", 'E', "  `2(`5E`2)xp     :", m::Exp, 10),
    Number("Hp", 'H', "  `2(`5H`2)p      :", m::Hp, 11),
    Text("Death", 'D', "  `2(`5D`2)eath   :", m::Death, 12),
});

}  // namespace

std::span<const TableField> MonsterFieldTable() { return kTable; }

}  // namespace vyk

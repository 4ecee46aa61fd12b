#include "monsters/monster_fields.h"

#include <algorithm>
#include <array>
#include <string>

#include "monsters/monster_record.h"

namespace vyk {

namespace {

namespace m = monster_fields;
namespace v = value_rules;

// The room of a name's letters behind its key: "  (N)ame    :".
constexpr std::size_t kRestOfNameWidth = 7;

// One field as it is written down once: its key is the first letter of its
// name, and the label is made from the name.
struct MonsterField {
  std::string_view name;
  Field field;
  int row;
};

// To add a field: its place in monster_record.h (namespace monster_fields),
// then one row here, in file order (a test holds the rows to it): the name,
// whose first letter is its key, the place, the screen row.
constexpr auto kMonsterFields = std::to_array<MonsterField>({
    {"Name", m::Name, 6},
    {"Strength", m::Strength, 7},
    {"Gold", m::Gold, 8},
    {"Weapon", m::Weapon, 9},
    {"Exp", m::Exp, 10},
    {"Hp", m::Hp, 11},
    {"Death", m::Death, 12},
});

// Each row fits the editor; a fault stops the build with its own message.
constexpr bool StartsWithItsKey(const MonsterField& row) {
  return !row.name.empty() && row.name[0] >= 'A' && row.name[0] <= 'Z';
}
constexpr bool NameFits(const MonsterField& row) { return row.name.size() <= 1 + kRestOfNameWidth; }
constexpr bool KeyIsItsOnly(const MonsterField& row) {
  return std::ranges::count_if(kMonsterFields, [&](const MonsterField& other) {
           return !other.name.empty() && other.name[0] == row.name[0];
         }) == 1;
}
static_assert(std::ranges::all_of(kMonsterFields, StartsWithItsKey),
              "a name that does not start with its key, a capital letter");
static_assert(std::ranges::all_of(kMonsterFields, NameFits), "a name too wide for its label");
static_assert(std::ranges::all_of(kMonsterFields, KeyIsItsOnly), "a key twice on the page");

std::string LabelOf(const MonsterField& row) {
  std::string rest(row.name.substr(1));
  rest.resize(kRestOfNameWidth, ' ');
  return "  `2(`5" + std::string(1, row.name[0]) + "`2)" + rest + ":";
}

// A text answers from nothing: an empty answer leaves it exactly as it was.
// Each number key works on its own kept entry, which the editor hands to
// ChangeField as the only one.
TableField RowOf(const MonsterField& row, std::string_view label) {
  const Key key = row.name[0];
  if (const auto* text = std::get_if<BlockTextField>(&row.field)) {
    return TableRow(row.name, v::Text(text->capacity), 0,
                    {key, label, row.field, &field_rules::kBlockText, AnswerFrom::kField, 0, row.row});
  }
  return TableRow(row.name, v::kNumber32, 0,
                  {key, label, row.field, &field_rules::kNumber32, AnswerFrom::kKeptEntry, 0, row.row});
}

}  // namespace

std::span<const TableField> MonsterFieldTable() {
  static const std::array<std::string, kMonsterFields.size()> labels = [] {
    std::array<std::string, kMonsterFields.size()> made;
    for (std::size_t k = 0; k < made.size(); ++k) made[k] = LabelOf(kMonsterFields[k]);
    return made;
  }();
  static const std::array<TableField, kMonsterFields.size()> table = [] {
    std::array<TableField, kMonsterFields.size()> rows;
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = RowOf(kMonsterFields[k], labels[k]);
    return rows;
  }();
  return table;
}

}  // namespace vyk

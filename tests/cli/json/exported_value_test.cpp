#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/json/json_field.h"
#include "editing/cp437_utf8.h"
#include "editing/field_json.h"
#include "editing/field_table.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_record.h"
#include "players/player_fields.h"
#include "players/player_record.h"

namespace vyk {
namespace {

// Records whose texts are plain, odd, padded, empty or cut short by their
// length byte, so that every path of the quick look is taken.
std::vector<std::vector<std::uint8_t>> Records(std::size_t size) {
  std::vector<std::vector<std::uint8_t>> records;
  for (const std::uint8_t fill : {std::uint8_t{' '}, std::uint8_t{'a'}, std::uint8_t{0}, std::uint8_t{0xB0}}) {
    for (const std::uint32_t seed : {1u, 77u}) {
      std::vector<std::uint8_t> bytes(size, fill);
      std::uint32_t x = seed;
      for (std::size_t i = 0; i < size; i += 3) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>(0x20 + (x >> 16) % 0x60);
      }
      records.push_back(bytes);
    }
  }
  return records;
}

// Values a member may give a field: the exported one and its near misses.
std::vector<Json> Candidates(ByteView bytes, const Field& field) {
  const Json exported = JsonOfField(bytes, field);
  std::vector<Json> values = {exported, Json(nullptr), Json(true), Json("X"), Json(0), Json(-1), Json(256)};
  if (exported.is_number_integer()) {
    const long long number = exported.get<long long>();
    values.push_back(number + 1);
    values.push_back(static_cast<double>(number));
    if (number >= 0) values.push_back(static_cast<std::int64_t>(number));
    values.push_back(std::to_string(number));
  } else {
    const std::string text = exported.get<std::string>();
    values.push_back(text + " ");
    values.push_back(text + "!");
    if (!text.empty()) values.push_back(text.substr(1));
  }
  return values;
}

// A value the quick look takes for the field's own is one the full apply
// leaves as it is, without a word; and the quick look knows the common
// values (every whole number, every text of printable ASCII) of the fields
// of an account and of a monster.
TEST(ExportedValueTest, AValueToldAsTheFieldsOwnIsNoChange) {
  const auto quoted = [] { return std::string("v"); };
  for (const auto& [table, size] : {std::pair{PlayerFieldTable(), kPlayerRecordSize}, std::pair{MonsterFieldTable(), kMonsterRecordSize}}) {
    for (const std::vector<std::uint8_t>& record : Records(size)) {
      for (const TableField& row : table) {
        const Field field = row.FieldIn(record);
        for (const Json& value : Candidates(record, field)) {
          if (!IsExportedValue(record, field, value)) continue;
          std::vector<std::uint8_t> applied = record;
          EXPECT_EQ(ApplyJsonToField(applied, field, value, quoted), std::nullopt) << row.name << " " << value.dump();
          EXPECT_EQ(applied, record) << row.name << " " << value.dump();
        }
        const Json exported = JsonOfField(record, field);
        const bool plain = exported.is_number_integer() ||
                           (exported.is_string() && Utf8OfCp437(ExportedText(record, field)) == exported.get<std::string>() &&
                            std::all_of(exported.get_ref<const std::string&>().begin(), exported.get_ref<const std::string&>().end(),
                                        [](char c) { return c >= 0x20 && c < 0x7F; }));
        if (plain && (IsIntegerKind(field) || ExportedCharacters(record, field))) {
          EXPECT_TRUE(IsExportedValue(record, field, exported)) << row.name << " " << exported.dump();
        }
      }
    }
  }
}

}  // namespace
}  // namespace vyk

/*
 * Exports the monster table as a list of JSON objects and imports such a list in two passes. The
 * first applies every object to copies of the records and gathers the errors; the second runs only
 * when there are none, lists the fields that differ and puts the copies into the table. A
 * monster's level and its place there are worked out from the record number on both ways.
 */
#include "cli/monsters_json.h"

#include <array>
#include <map>
#include <string_view>

#include "monsters/monster_fields.h"

namespace vyk {

namespace {

// "level" and "monster" say where a record is; they are checked, never set.
void CheckPlace(ImportReport& report, const std::string& where, const Json& value, const char* name, int expected) {
  // The type is tested first because get throws on a value that is no number. A 3.0 is refused
  // too, as it is not an integer in JSON terms.
  if (!value.is_number_integer() || value.get<long long>() != expected) {
    report.Error(PointerOf(where, name), "this record's " + std::string(name) + " is " + std::to_string(expected) +
                                             ", not " + value.dump() + " (a monster's place follows from its record)");
  }
}

// Fields accepted before or after a bad one stay changed in the record, so it must be a copy that
// can be thrown away.
void ImportMonster(ImportReport& report, const std::string& where, const Json& object, int number,
                   MonsterRecord& record) {
  for (const auto& [name, value] : object.items()) {
    const std::string at = PointerOf(where, name);
    // The caller has already checked this number and used it to choose the record.
    if (name == "record") continue;
    if (name == "level") {
      CheckPlace(report, where, value, "level", LevelOfRecord(number));
      continue;
    }
    if (name == "monster") {
      CheckPlace(report, where, value, "monster", MonsterOnLevel(number));
      continue;
    }
    const TableField* named = FindTableField(MonsterFieldTable(), name);
    if (!named) {
      report.Error(at, "no field of a monster has this name");
      continue;
    }
    if (const std::optional<std::string> why = ApplyJsonToField(record, named->screen.field, value)) report.Error(at, *why);
  }
}

}  // namespace

Json ExportMonsters(const MonsterTable& table) {
  Json monsters = Json::array();
  // Records are numbered from 1, so the last one is kMonsterCount itself.
  for (int number = 1; number <= kMonsterCount; ++number) {
    const MonsterRecord& record = table.Record(number);
    Json object = Json::object();
    object["record"] = number;
    object["level"] = LevelOfRecord(number);
    object["monster"] = MonsterOnLevel(number);
    for (const TableField& named : MonsterFieldTable()) object[std::string(named.name)] = JsonOfField(record, named.screen.field);
    monsters.push_back(std::move(object));
  }
  return monsters;
}

ImportReport ImportMonsters(MonsterTable& table, const Json& input) {
  ImportReport report;
  if (!input.is_array()) {
    report.Error("/", "a list of monsters is wanted, not " + JsonTypeName(input));
    return report;
  }
  // Keyed by record number, so changes are listed in ascending order whatever the order of the
  // input.
  std::map<int, MonsterRecord> changed;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const std::string where = "/" + std::to_string(i);
    const Json& object = input[i];
    if (!object.is_object()) {
      report.Error(where, "a monster object is wanted, not " + JsonTypeName(object));
      continue;
    }
    const auto number = object.find("record");
    if (number == object.end()) {
      report.Error(where, "the record number (\"record\") is missing");
      continue;
    }
    // The range is tested in long long before the number is narrowed to int: 4294967297 is refused
    // here, where a 32-bit int would turn it into 1. Both 1 and kMonsterCount pass.
    if (!number->is_number_integer() || number->get<long long>() < 1 || number->get<long long>() > kMonsterCount) {
      report.Error(PointerOf(where, "record"), "no such monster: " + number->dump() + " (the records are 1 to 131)");
      continue;
    }
    const int record = number->get<int>();
    // try_emplace copies from the table only the first time a record appears. A second object for
    // the same record builds on the first one's changes, and where both give a field the later
    // value wins.
    MonsterRecord& copy = changed.try_emplace(record, table.Record(record)).first->second;
    ImportMonster(report, where, object, record, copy);
  }
  // The table is still untouched at this point, so returning drops every change along with the
  // copies.
  if (!report.errors.empty()) return report;
  for (auto& [number, record] : changed) {
    const std::string prefix = "monster " + std::to_string(number) + ": ";
    for (const TableField& named : MonsterFieldTable()) {
      // The bytes are compared, so a field given its old value again is not listed.
      if (!ExtentDiffers(table.Record(number), record, ExtentOf(named.screen.field))) continue;
      report.changes.push_back(prefix + std::string(named.name) + " " +
                               JsonOfField(table.Record(number), named.screen.field).dump() + " -> " +
                               JsonOfField(record, named.screen.field).dump());
    }
    // This must follow the loop above, which still reads the old values from the table.
    table.Record(number) = record;
  }
  return report;
}

}  // namespace vyk

/*
 * Turns the monster table into a list of JSON objects, and takes such objects back as changes to a
 * second copy of the table. An import keeps the table as loaded beside the changed one; comparing
 * the two yields both the report and the ranges to write. Errors are added to the report without
 * ending the import, so one run can tell several. The records must be taken before the ranges are
 * asked for.
 */
#include "cli/kinds/monsters_json.h"

#include <algorithm>
#include <string_view>

#include "cli/json/json_list_writer.h"
#include "monsters/monster_fields.h"
#include "save/game_file_names.h"

namespace vyk {

namespace {

// "level" and "monster" say where a record is; they are checked, never set.
void CheckPlace(ImportReport& report, const JsonRecord& record, const JsonMember& given, const char* name,
                int expected) {
  // Only a JSON integer passes: 5.0 or "5" is refused even where 5 is expected.
  if (!given.value.is_number_integer() || given.value.get<long long>() != expected) {
    report.Error(record.At(name), "this record's " + std::string(name) + " is " + std::to_string(expected) + ", not " +
                                      given.Quoted() + " (a monster's place follows from its record)");
  }
}

}  // namespace

bool ExportMonsters(const MonsterTable& table, std::ostream& out, bool lines) {
  JsonListWriter writer(out, lines);
  for (int number = 1; number <= kMonsterCount; ++number) {
    const MonsterRecord& record = table.Record(number);
    writer.BeginObject();
    writer.Integer("record", number);
    writer.Integer("level", LevelOfRecord(number));
    writer.Integer("monster", MonsterOnLevel(number));
    for (const TableField& named : MonsterFieldTable()) WriteFieldMember(writer, named, record);
    writer.EndObject();
  }
  return writer.Finish();
}

void MonstersImport::Take(const JsonRecord& record, ImportReport& report) {
  const JsonMember* found = RecordNumberOf(record, "record", "a monster object", "the record number", report);
  if (!found) return;
  const Json& value = found->value;
  // The type is checked first, as get throws on a text. An unsigned value too big for long long
  // turns negative in the conversion and so fails the lower bound.
  if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > kMonsterCount) {
    report.Error(record.At("record"), "no such monster: " + found->Quoted() + " (the records are 1 to 131)");
    return;
  }
  const int number = value.get<int>();
  if (given_[static_cast<std::size_t>(number)]) {
    report.Error(record.At("record"), "monster " + std::to_string(number) + " is given twice");
    return;
  }
  // Set before the fields are checked, so a second object for this record is told as a repeat even
  // when the first had errors. Slot 0 stays unused, as records count from 1.
  given_[static_cast<std::size_t>(number)] = true;
  MonsterRecord& after = after_.Record(number);
  TableFieldsInOrder fields(MonsterFieldTable());
  for (const JsonMember& member : *record.members) {
    // Sizes first: most members are fields, and none is named as these.
    const std::string_view name = member.name;
    if (name == "record") continue;
    if (name == "level") {
      CheckPlace(report, record, member, "level", LevelOfRecord(number));
      continue;
    }
    if (name == "monster") {
      CheckPlace(report, record, member, "monster", MonsterOnLevel(number));
      continue;
    }
    const TableField* named = fields.Find(name);
    if (!named) {
      report.Error(record.At(member.name), "no field of a monster has this name");
      continue;
    }
    if (const std::optional<std::string> why = ApplyMember(after, *named, member)) {
      report.Error(record.At(member.name), *why);
    }
  }
  // Compares with the record as loaded, so a member that repeats the present value sets no bit,
  // and a record without bits is left out of the ranges.
  const FieldMask changed = ChangedFields(MonsterFieldTable(), before_.Record(number), after);
  changed_[static_cast<std::size_t>(number)] = changed != 0;
  NoteChangedRecord(report, kMonsterFileName, "monster", static_cast<std::uint64_t>(number),
                    RecordNameText(before_.Record(number), monster_fields::Name), MonsterFieldTable(), changed,
                    before_.Record(number), after);
}

std::vector<FileRange> MonstersImport::Ranges(FileSlot& file) const {
  std::vector<FileRange> ranges;
  const std::uint64_t length = file.Length();
  // Goes by record number, not by the order of the input: records given as 9, 2 are added as 2, 9.
  for (int number = 1; number <= kMonsterCount; ++number) {
    if (!changed_[static_cast<std::size_t>(number)]) continue;
    AddChangedMonsterRanges(ranges, file, length, number, before_.Record(number), after_.Record(number));
  }
  return ranges;
}

}  // namespace vyk

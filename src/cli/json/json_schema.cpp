/*
 * Turns the field tables into JSON Schema documents, built anew on each call with no state kept
 * between calls. JsonSchemaText picks a builder by kind. For accounts and monsters the builder
 * starts with the members that say where a record is, and an object helper adds one property per
 * table row; texts are built part by part in the same way. FieldSchema turns a row's facts into
 * keywords, and Document puts the draft and title around the result.
 */
#include "cli/json/json_schema.h"

#include "editing/cp437_utf8.h"

#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_record.h"
#include "players/player_fields.h"

namespace vyk {

namespace {

constexpr std::string_view kDraft = "https://json-schema.org/draft/2020-12/schema";

Json FieldSchema(const SchemaFacts& facts, std::string description) {
  Json schema = Json::object();
  schema["type"] = facts.type;
  if (!facts.enumValues.empty()) schema["enum"] = facts.enumValues;
  // Tests whether a bound is there, not its value, so a minimum of 0 is still written.
  if (facts.minimum) schema["minimum"] = *facts.minimum;
  if (facts.maximum) schema["maximum"] = *facts.maximum;
  // JSON Schema counts characters here, not UTF-8 bytes: a glyph of three bytes counts as one.
  if (facts.maxLength) schema["maxLength"] = *facts.maxLength;
  // Only what CP437 can store: the import refuses any other character.
  if (facts.type == "string") schema["pattern"] = Cp437TextPattern();
  schema["description"] = std::move(description);
  return schema;
}

Json FieldSchema(const TableField& row) { return FieldSchema(row.Schema(), row.AllowedValues()); }

// What the field's bytes can hold, for a record no key set.
Json StoredFieldSchema(const TableField& row) {
  return FieldSchema(SchemaFactsOf(row.Stored()), "as stored: " + AllowedValuesText(row.Stored()));
}

Json Integer(long long lowest, long long highest, std::string_view description) {
  return {{"type", "integer"}, {"minimum", lowest}, {"maximum", highest}, {"description", description}};
}

// An object of the table's fields, after the members that say where it is.
Json RecordObject(Json properties, std::span<const TableField> table, std::string_view required) {
  // Assigned by name, so a row named like one of the place members would replace that member's
  // schema.
  for (const TableField& row : table) properties[std::string(row.name)] = FieldSchema(row);
  return {{"type", "object"},
          {"properties", std::move(properties)},
          {"required", Json::array({required})},
          {"additionalProperties", false}};
}

// An empty account holds what was there before it was emptied or added, any
// value its bytes can hold; every other account's fields follow the editor.
Json AccountObject(Json properties, std::span<const TableField> table) {
  Json byEditor = Json::object();
  for (const TableField& row : table) {
    properties[std::string(row.name)] = StoredFieldSchema(row);
    byEditor[std::string(row.name)] = FieldSchema(row);
  }
  // The condition requires "empty" because a missing member satisfies "properties": without that,
  // {"account": 3} would count as empty and escape the editor's limits. The stored limits apply to
  // every account, and "else" can only narrow them. Each field must also stand in the outer
  // "properties", since "additionalProperties" does not look inside "else".
  return {{"type", "object"},
          {"properties", std::move(properties)},
          {"required", Json::array({"account"})},
          {"additionalProperties", false},
          {"if", {{"properties", {{"empty", {{"const", true}}}}}, {"required", Json::array({"empty"})}}},
          {"else", {{"properties", std::move(byEditor)}}}};
}

// `body` must be an object; its members are moved up beside the title, and one of the same name
// would replace it.
Json Document(std::string_view title, Json body) {
  Json schema = {{"$schema", kDraft}, {"title", title}};
  for (auto& [key, value] : body.items()) schema[key] = std::move(value);
  return schema;
}

}  // namespace

Json PlayersSchema() {
  Json where = Json::object();
  where["account"] = {{"type", "integer"}, {"minimum", 0}, {"description", "the account's number, from 0"}};
  where["empty"] = {{"type", "boolean"}, {"description", "true: the account is empty (its names are \"X\")"}};
  // Describes the single-document form, an array; a lone line of JSON Lines is an object and does
  // not match it.
  return Document("VYK players: the accounts of PLAYER.DAT",
                  {{"type", "array"}, {"items", AccountObject(std::move(where), PlayerFieldTable())}});
}

Json MonstersSchema() {
  Json where = Json::object();
  where["record"] = Integer(1, kMonsterCount, "the monster's record, 1 to 131");
  where["level"] = Integer(1, 12, "its level, as its record gives it");
  where["monster"] = Integer(1, kMonstersPerLevel, "its number on the level, as its record gives it");
  Json monster = RecordObject(std::move(where), MonsterFieldTable(), "record");
  // A monster's level and number follow from its record: the import refuses
  // any other, so the schema names them record by record.
  Json places = Json::array();
  for (int number = 1; number <= kMonsterCount; ++number) {
    places.push_back({{"if", {{"properties", {{"record", {{"const", number}}}}},
                              {"required", Json::array({"record"})}}},
                      {"then", {{"properties", {{"level", {{"const", LevelOfRecord(number)}}},
                                                {"monster", {{"const", MonsterOnLevel(number)}}}}}}}});
  }
  // All entries must hold, yet only the one whose number equals the record has an effect: an "if"
  // that fails, with no "else", accepts anything. "then" requires nothing, so level and monster
  // may be left out and are checked only when given.
  monster["allOf"] = std::move(places);
  return Document("VYK monsters: the monsters of VENEMY.DAT", {{"type", "array"}, {"items", std::move(monster)}});
}

Json TextsSchema() {
  Json parts = Json::object();
  for (const TextPart& part : ProgramTextParts()) {
    // No "required" at either level: a part, or a field in it, may be left out.
    Json fields = Json::object();
    for (const TableField& row : part.fields) fields[std::string(row.name)] = FieldSchema(row);
    parts[std::string(part.name)] = {{"type", "object"}, {"properties", std::move(fields)}, {"additionalProperties", false}};
  }
  return Document("VYK texts: the texts of VORN.EXE and VORN.OVR by part",
                  {{"type", "object"}, {"properties", std::move(parts)}, {"additionalProperties", false}});
}

// Kinds match exactly, case included.
std::optional<std::string> JsonSchemaText(std::string_view kind) {
  if (kind == "players") return PlayersSchema().dump(2);
  if (kind == "monsters") return MonstersSchema().dump(2);
  if (kind == "texts") return TextsSchema().dump(2);
  return std::nullopt;
}

}  // namespace vyk

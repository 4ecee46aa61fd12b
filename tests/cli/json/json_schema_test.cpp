/*
 * Holds the schema text that JsonSchemaText gives for a kind against real exports. A practice game
 * is written into a temporary folder and exported through RunCommandLine, and SchemaValidator
 * judges the parsed output. The first test wants no error at all, the second changes one member of
 * a valid export at a time and wants exactly the error it names, and the third compares the text
 * pattern with Cp437OfUtf8 character by character. The tests share no state, so they can run in
 * any order.
 */
#include "cli/json/json_schema.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "editing/cp437_utf8.h"
#include "cli/command_line.h"
#include "cli/commands/export_command.h"
#include "console/cp437.h"
#include "json_schema_validator.h"
#include "support/temp_dir.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

// The practice game's export of one kind.
Json ExportOf(const test::TempDir& dir, const std::string& kind) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // An ASSERT cannot stand in a function that returns a value, so a failed export is only noted
  // here, with its error output, and the parse below still runs.
  EXPECT_EQ(RunCommandLine(std::vector<std::string>{"export", kind, "--game", dir.File("game/")}, in, out, err), 0)
      << err.str();
  return Json::parse(out.str());
}

// value() throws for a kind that has no schema, so a misspelt kind ends the test instead of
// passing unseen.
Json SchemaOf(const std::string& kind) { return Json::parse(JsonSchemaText(kind).value()); }

TEST(JsonSchemaTest, EveryExportOfThePracticeGameIsValid) {
  test::TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  test::SchemaValidator validator;
  for (const char* kind : {"players", "monsters", "texts"}) {
    const Json schema = SchemaOf(kind);
    EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
    EXPECT_EQ(validator.Errors(schema, ExportOf(dir, kind)), std::vector<std::string>{}) << kind;
  }
  EXPECT_FALSE(JsonSchemaText("areas"));
}

// Each case breaks one rule of an export that is valid: the schema must say
// where.
TEST(JsonSchemaTest, RefusesWhatNoKeyOfTheEditorCanGive) {
  test::TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const Json players = ExportOf(dir, "players");
  const Json monsters = ExportOf(dir, "monsters");
  const Json texts = ExportOf(dir, "texts");
  struct Case {
    const char* kind;
    // Refers to one of the three exports above, which outlive the cases, so the rows do not each
    // hold a copy.
    const Json& valid;
    const char* pointer;
    Json value;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"players", players, "/0/Class", 200, "/0/Class: 200 not in [1,2,3]"},
      {"players", players, "/1/Sex", 7, "/1/Sex: 7 not in [0,5]"},
      {"players", players, "/2/FighterPoints", 41, "/2/FighterPoints: 41 above 40"},
      {"players", players, "/0/SeenMaster", 3, "/0/SeenMaster: 3 not in [0,5]"},
      {"players", players, "/0/HasHorse", 5, "/0/HasHorse: 5 not in [0,1]"},
      {"players", players, "/0/Gems", 32768, "/0/Gems: 32768 above 32767"},
      {"players", players, "/0/PlayerName", std::string(21, 'x'), "/0/PlayerName: too long"},
      {"players", players, "/0/Gold", 5, "/0/Gold: not allowed"},
      {"players", players, "/0/empty", 1, "/0/empty: not of type boolean"},
      {"monsters", monsters, "/4/Gold", 2147483648LL, "/4/Gold: 2147483648 above 2147483647"},
      {"monsters", monsters, "/4/Name", 3, "/4/Name: not of type string"},
      {"monsters", monsters, "/0/record", 132, "/0/record: 132 above 131"},
      {"monsters", monsters, "/11/level", 1, "/11/level: 1 is not 2"},
      {"monsters", monsters, "/130/monster", 11, "/130/monster: 11 is not 10"},
      {"texts", texts, "/chat/Indenture", 3, "/chat/Indenture: 3 above 2"},
      {"texts", texts, "/codes/Kode 1", "\u20ac", "/codes/Kode 1: does not match " + Cp437TextPattern()},
      {"monsters", monsters, "/3/Name", "Troll\n", "/3/Name: does not match " + Cp437TextPattern()},
      {"texts", texts, "/looks/7", std::string(76, 'a'), "/looks/7: too long"},
      {"texts", texts, "/dragon/Strength", -32769, "/dragon/Strength: -32769 below -32768"},
      {"texts", texts, "/songs", Json::object(), "/songs: not allowed"},
  };
  test::SchemaValidator validator;
  for (const Case& c : cases) {
    Json broken = c.valid;
    // The change is made in a copy, as the next case needs the valid export again. A pointer to a
    // member that is missing, such as /0/Gold or /songs, creates it, which is how the "not
    // allowed" cases come about.
    broken[Json::json_pointer(c.pointer)] = c.value;
    // The whole list is compared, so a change that breaks a second rule fails too.
    EXPECT_EQ(validator.Errors(SchemaOf(c.kind), broken), std::vector<std::string>{c.error}) << c.pointer;
  }
  // An empty account holds what its bytes hold: no key set it.
  Json empty = players;
  // The two checks below mean something only on an empty account, so the test stops if the fifth
  // one is in use.
  ASSERT_EQ(empty[4]["empty"], true);
  // Where /0/Class refuses 200, an empty account may hold whatever fits a byte: 255 passes and 256
  // is one too many.
  empty[4]["Class"] = 255;
  EXPECT_EQ(validator.Errors(SchemaOf("players"), empty), std::vector<std::string>{});
  empty[4]["Class"] = 256;
  EXPECT_EQ(validator.Errors(SchemaOf("players"), empty), std::vector<std::string>{"/4/Class: 256 above 255"});
  Json noNumber = players;
  noNumber[0].erase("account");
  // A missing member has no place of its own, so the error points at the object that lacks it.
  EXPECT_EQ(validator.Errors(SchemaOf("players"), noNumber), std::vector<std::string>{"/0: account missing"});
}

// The schema's texts hold exactly the characters the import can store: the
// pattern and Cp437OfUtf8 agree on every character, and on a line feed at
// the end (which "$" would let through).
TEST(JsonSchemaTest, TheTextPatternTakesExactlyWhatCp437Stores) {
  const std::wregex pattern(test::SchemaValidator::Wide(Cp437TextPattern()));
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;  // no character of its own
    std::string text;
    AppendUtf8(text, c);
    std::string error;
    const bool stored = Cp437OfUtf8(text, error).has_value();
    EXPECT_EQ(std::regex_search(std::wstring(1, static_cast<wchar_t>(c)), pattern), stored) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(std::regex_search(std::wstring(L"Troll \u263a"), pattern));
  EXPECT_FALSE(std::regex_search(std::wstring(L"Troll\n"), pattern));
  // The loop ends at 0xFFFF; this one character stands for those above it.
  EXPECT_FALSE(std::regex_search(std::wstring(L"\U0001F600"), pattern));
}

}  // namespace
}  // namespace vyk

/*
 * Runs the export and import commands against a sample game and checks exit status, printed output
 * and the bytes left in the game files. Most tests that import take rig.GameFiles() before a run
 * and compare it afterwards, which is how a refused, dry or empty import is shown to write
 * nothing. rig.out and rig.err hold the latest Run alone, so an export is copied before it is fed
 * back to an import. Status 0 means done, 1 a failure over data or files, 2 a mistake in the
 * command line. Two tests make the same change through an editor with scripted keys and expect
 * equal files.
 */
#include "cli/command_line.h"
#include "cli/commands/export_command.h"
#include "cli/commands/import_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_rig.h"
#include "cli/json/json_field.h"
#include "editing/cp437_utf8.h"
#include "monsters/monster_editor.h"
#include "monsters/monster_record.h"
#include "platform/files/directory_entries.h"
#include "players/player_editor.h"
#include "players/player_fields.h"
#include "sample_game/sample_game.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

TEST(DataCommandTest, ExportThenImportOfTheOutputChangesNoByte) {
  for (const char* what : {"players", "monsters", "texts"}) {
    CliRig rig;
    const std::string before = rig.GameFiles();
    ASSERT_EQ(rig.Run({"export", what}), 0) << rig.err;
    // Copied because the next Run replaces rig.out.
    const std::string exported = rig.out;
    // The dry run shows that the import finds no difference at all; the real import after it could
    // rewrite equal bytes and still pass the comparison of the files.
    EXPECT_EQ(rig.Run({"import", what, "-", "--dry-run"}, exported), 0) << rig.err;
    EXPECT_EQ(rig.out, "no changes\n") << what;
    EXPECT_EQ(rig.Run({"import", what, "-"}, exported), 0) << rig.err;
    EXPECT_EQ(rig.GameFiles(), before) << what;
  }
}

// On a 32-bit board built without large-file support every listing of a
// directory failed, and a lower-case name was taken for a missing file.
TEST(DataCommandTest, AnImportFileIsFoundUnderItsOwnLowerCaseNameAndAnUnlistableDirectoryIsNamed) {
  CliRig rig;
  rig.dir.Write("e.json", R"([{"account": 1, "Gems": 12}])");
  // The first two spellings below are relative, so they resolve only while the rig's directory is
  // the current one.
  const test::ScopedCurrentDirectory here(rig.dir.Path());
  const std::string before = rig.GameFiles();
  // Only the status is checked for each spelling: the first import sets the gems to 12, and the
  // later two find that value already there.
  for (const std::string& name : {std::string("e.json"), std::string("./e.json"), rig.dir.File("e.json")}) {
    EXPECT_EQ(rig.Run({"import", "players", name}), 0) << name << ": " << rig.err;
  }
  EXPECT_NE(rig.GameFiles(), before);

  const std::string changed = rig.GameFiles();
  // The file was written as e.json and is asked for as E.JSON, so where names are case-sensitive
  // only a listing of the directory can match them. With the listing failing, the error must name
  // the directory and the reason instead of calling the file missing.
  directory_faults::FailListingsOf(rig.dir.Path(), EOVERFLOW);
  // The status is kept in a variable so that the fault is disarmed before any check runs or reads
  // files.
  const int status = rig.Run({"import", "players", rig.dir.File("E.JSON")});
  directory_faults::Disarm();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(rig.err, "vyk: cannot open " + rig.dir.File("E.JSON") + ": cannot read the directory " + rig.dir.Path() +
                         ": Value too large for defined data type\n");
  EXPECT_EQ(rig.GameFiles(), changed);

  // A journal of a save cut short may be there under any case: not knowing
  // is no reason to read the file as if there were none.
  directory_faults::FailListingsOf(rig.game, EOVERFLOW);
  const int exported = rig.Run({"export", "players"});
  directory_faults::Disarm();
  EXPECT_EQ(exported, 1);
  // Nothing may reach the output when the journal's state is unknown, or a script could take
  // possibly half-saved accounts for good ones.
  EXPECT_EQ(rig.out, "");
  EXPECT_NE(rig.err.find("Could not look for a journal of PLAYER.DAT: cannot read the directory " + rig.game +
                         ": Value too large for defined data type"),
            std::string::npos)
      << rig.err;
}

TEST(DataCommandTest, ExportNamesEveryFieldAndTextsReadAsUtf8) {
  CliRig rig;
  ASSERT_EQ(rig.Run({"export", "players"}), 0);
  const Json players = Json::parse(rig.out);
  ASSERT_EQ(players.size(), 8u);
  EXPECT_EQ(players[0]["account"], 0);
  EXPECT_EQ(players[0]["empty"], false);
  EXPECT_TRUE(players[3].contains("FlirtedWithPlayer"));
  // The two extra keys are "account" and "empty", which are not entries of the field table; a
  // field the export forgot, or one name used twice, would make the count fall short.
  EXPECT_EQ(players[0].size(), PlayerFieldTable().size() + 2) << "account, empty and every field";
  ASSERT_EQ(rig.Run({"export", "texts"}), 0);
  const Json texts = Json::parse(rig.out);
  for (const char* part : {"chat", "disease", "codes", "dragon", "looks"}) EXPECT_TRUE(texts.contains(part)) << part;
  EXPECT_EQ(texts["looks"].size(), 101u);
  EXPECT_EQ(texts["dragon"]["Strength"], 2400);
  // Bytes below 0x20 and 0xFF have printable forms in code page 437, so 0x01 becomes a face and
  // 0xFF a no-break space rather than passing through as control bytes.
  EXPECT_EQ(Utf8OfCp437("\x01\xC9\xFF"), "\u263A\u2554\u00A0");
}

TEST(DataCommandTest, EveryByteTravelsAsUtf8AndBack) {
  std::string all;
  // Byte 0 comes first, so a conversion that stopped at a NUL would return an empty text and fail
  // the comparison below.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string error;
  EXPECT_EQ(Cp437OfUtf8(Utf8OfCp437(all), error), all);
  // C0 80 spells NUL in two bytes where one is enough; E2 82 is the start of a three-byte
  // character, such as E2 82 AC, with its last byte gone.
  EXPECT_EQ(Cp437OfUtf8("\xC0\x80", error), std::nullopt) << "an overlong form is refused";
  EXPECT_EQ(Cp437OfUtf8("\xE2\x82", error), std::nullopt) << "a cut character is refused";
}

// One refused import: `what` is the kind given to the command, `json` its input and `message` a
// part of the error that must appear. `name` becomes the test's suffix, so it must be unique and
// hold no blanks or punctuation.
struct BadInput {
  const char* name;
  const char* what;
  const char* json;
  const char* message;
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, IsRefusedWithWhereAndWhyAndWritesNothing) {
  const BadInput& bad = GetParam();
  CliRig rig;
  const std::string before = rig.GameFiles();
  std::string json = bad.json;
  // A "%s" in the input stands for a text of 101 characters, one more than the 100 that the long
  // Death case is told it may hold. Inputs without it go through unchanged.
  if (const std::size_t hole = json.find("%s"); hole != std::string::npos) json.replace(hole, 2, std::string(101, 'x'));
  EXPECT_EQ(rig.Run({"import", bad.what, "-"}, json), 1);
  EXPECT_NE(rig.err.find(bad.message), std::string::npos) << rig.err;
  EXPECT_NE(rig.err.find("nothing was written"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.GameFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"UnknownField", "players", R"([{"account": 1, "Gems": 5, "Diamonds": 5}])",
                 "/0/Diamonds: no field of an account has this name"},
        BadInput{"TextTooLong", "players", R"([{"account": 1, "PlayerName": "A name far too long for it"}])",
                 "/0/PlayerName: the text is 26 characters long; the field holds at most 20"},
        BadInput{"NumberOutOfRange", "players", R"([{"account": 2, "Gems": 40000}])",
                 "/0/Gems: 40000 is out of range (-32768 to 32767)"},
        BadInput{"WrongType", "players", R"([{"account": 2, "Gems": "many"}])",
                 "/0/Gems: a whole number is wanted, not a text"},
        BadInput{"Fraction", "players", R"([{"account": 2, "Gems": 1.5}])", "a whole number is wanted"},
        BadInput{"MalformedJson", "players", "[{\"account\": 1,\n  \"Gems\": }]", "line 2, column 11: not valid JSON"},
        BadInput{"AccountPastTheEnd", "players", R"([{"account": 8, "Gems": 1}])",
                 "/0/account: no such account: 8 (the accounts are 0 to 7)"},
        BadInput{"NoAccountNumber", "players", R"([{"Gems": 1}])", "/0: the account number (\"account\") is missing"},
        BadInput{"LaterErrorKeepsEarlierChangeOut", "players", R"([{"account": 0, "Gems": 1}, {"account": 1, "Gems": []}])",
                 "/1/Gems: a whole number is wanted, not a list"},
        BadInput{"NotInCp437", "texts", R"({"dragon": {"Name": "Sm\u00e9g \u20ac"}})", "U+20AC has no place"},
        BadInput{"UnknownPart", "texts", R"({"village": {}})", "/village: no such part"},
        BadInput{"CountedTextTooLong", "texts", R"({"dragon": {"Name": "Skarnveth the Terrible"}})",
                 "/dragon/Name: the text is 22 characters long; the field holds at most 18"},
        BadInput{"MonsterPastTheEnd", "monsters", R"([{"record": 132, "Gold": 1}])",
                 "/0/record: no such monster: 132 (the records are 1 to 131)"},
        BadInput{"MonsterMoved", "monsters", R"([{"record": 12, "level": 1, "Gold": 1}])",
                 "/0/level: this record's level is 2, not 1"},
        BadInput{"MonsterDeathTooLong", "monsters", R"([{"record": 1, "Death": "%s"}])", "holds at most 100"},
        BadInput{"LooksNumber", "texts", R"({"looks": {"101": "tall"}})", "/looks/101: the looks texts are numbered 0 to 100"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// A text the editors pad to its width exports without the padding, so that
// jq's select(.Name == "...") finds it; the file holds it padded, and the
// export imported again changes no byte. A counted text keeps its blanks.
TEST(DataCommandTest, PaddedTextsTravelWithoutTheirPaddingAndCountedTextsExactly) {
  CliRig rig;
  ASSERT_EQ(rig.Run({"import", "monsters", "-"}, R"([{"record":1,"Name":"Meadow Troll King"}])"), 0) << rig.err;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":2,"PlayerName":"Bob"}])"), 0) << rig.err;
  ASSERT_EQ(rig.Run({"import", "texts", "-"}, R"({"dragon":{"Name":"Smeg  "},"codes":{"Effect 1":"Hi"}})"), 0)
      << rig.err;
  const std::string monsters = rig.dir.Read("game/VENEMY.DAT");
  // The first byte is the text's length, 0x3C or 60: the name's 17 characters and 43 blanks. The
  // length covers the padding too, and with the length byte the stretch is 61 bytes.
  EXPECT_EQ(monsters.substr(MonsterRecordOffset(1), 61), "\x3C" "Meadow Troll King" + std::string(43, ' '));

  // Pointers index the exported list from 0, so /0 is monster record 1, whose numbering starts at
  // 1, while /2 is account 2. "Smeg  " must come back with both blanks because it is a counted
  // text.
  const struct {
    const char* kind;
    const char* pointer;
    const char* exported;
  } cases[] = {
      {"monsters", "/0/Name", "Meadow Troll King"},
      {"players", "/2/PlayerName", "Bob"},
      {"texts", "/dragon/Name", "Smeg  "},
      {"texts", "/codes/Effect 1", "Hi"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(rig.Run({"export", c.kind}), 0) << rig.err;
    EXPECT_EQ(Json::parse(rig.out)[Json::json_pointer(c.pointer)], c.exported) << c.pointer;
  }
  // Taken after the three imports, so the round trip below starts from short, freshly padded texts
  // and not from the sample's own.
  const std::string before = rig.GameFiles();
  for (const char* kind : {"monsters", "players", "texts"}) {
    ASSERT_EQ(rig.Run({"export", kind}), 0) << rig.err;
    const std::string exported = rig.out;
    EXPECT_EQ(rig.Run({"import", kind, "-", "--dry-run"}, exported), 0) << rig.err;
    EXPECT_EQ(rig.out, "no changes\n") << kind;
    EXPECT_EQ(rig.Run({"import", kind, "-"}, exported), 0) << rig.err;
  }
  // Blanks at the end of a padded text are no change either.
  EXPECT_EQ(rig.Run({"import", "monsters", "-", "--dry-run"}, R"([{"record":1,"Name":"Meadow Troll King   "}])"), 0);
  EXPECT_EQ(rig.out, "no changes\n");
  EXPECT_EQ(rig.GameFiles(), before);
}

TEST(DataCommandTest, MonstersCarryTheirPlaceAndFields) {
  CliRig rig;
  ASSERT_EQ(rig.Run({"export", "monsters"}), 0) << rig.err;
  const Json monsters = Json::parse(rig.out);
  ASSERT_EQ(monsters.size(), 131u);
  // Records count from 1, so index 121 is record 122. With eleven monsters to a level, 11 * 11 + 1
  // = 122 is the first monster of level 12.
  EXPECT_EQ(monsters[121]["record"], 122);
  EXPECT_EQ(monsters[121]["level"], 12);
  EXPECT_EQ(monsters[121]["monster"], 1);
  for (const char* field : {"Name", "Strength", "Gold", "Weapon", "Exp", "Hp", "Death"}) {
    EXPECT_TRUE(monsters[0].contains(field)) << field;
  }
}

TEST(DataCommandTest, DryRunListsTheChangesAndWritesNothing) {
  CliRig rig;
  const std::string before = rig.GameFiles();
  EXPECT_EQ(rig.Run({"import", "players", "-", "--dry-run"}, R"([{"account": 3, "Gems": 500}])"), 0) << rig.err;
  // A change is listed with the account's number and name, the field, and its old and new value.
  EXPECT_NE(rig.out.find("account 3 (`@Red Vask): Gems 3 -> 500\n"), std::string::npos) << rig.out;
  EXPECT_NE(rig.out.find("-> 500"), std::string::npos) << rig.out;
  EXPECT_EQ(rig.GameFiles(), before);
}

TEST(DataCommandTest, AnImportedChangeEqualsTheSameChangeInTheEditor) {
  CliRig imported;
  ASSERT_EQ(imported.Run({"import", "players", "-"}, R"([{"account": 2, "PlayerName": "Bob", "GoldOnHand": 500}])"), 0)
      << imported.err;

  // Both rigs start from the same sample game, so equal files at the end mean that the import and
  // the editor wrote the same bytes, padding included.
  CliRig edited;
  {
    Screen screen;
    test::ScriptedKeyboard keys(screen);
    Console console{screen, keys};
    FileSlot file = FileSlot::Open(edited.game + "PLAYER.DAT");
    PlayerEditorMemory memory;
    // Edit account 2: name on page 1 key 1, gold on key 0; quit both, save.
    keys.Type("E").Line("2").Type("1").Line("Bob").Type("0").Line("500").Type("Q").Type("Q").Press(kKeyEnter);
    PlayerEditor(console, file, memory);
  }
  EXPECT_EQ(imported.GameFiles(), edited.GameFiles());
}

TEST(DataCommandTest, AnImportedMonsterEqualsTheSameChangeInTheEditor) {
  CliRig imported;
  ASSERT_EQ(imported.Run({"import", "monsters", "-"}, R"([{"record": 2, "Name": "Bog Toad", "Gold": -250}])"), 0)
      << imported.err;

  CliRig edited;
  {
    Screen screen;
    test::ScriptedKeyboard keys(screen);
    Console console{screen, keys};
    FileSlot file = FileSlot::Open(edited.game + "VENEMY.DAT");
    MonsterEditorMemory memory;
    // The bracket key moves from the first monster to record 2, the one the import changed; N and
    // G then take the name and the gold. One Q is enough here, where the player editor needs two.
    keys.Type("]N").Line("Bog Toad").Type("G").Line("-250").Type("Q").Press(kKeyEnter);
    MonsterEditor(console, file, memory);
  }
  EXPECT_EQ(imported.GameFiles(), edited.GameFiles());
}

TEST(DataCommandTest, TextsOfAWrongReleaseAreLeftOutOfExportAndRefusedByImport) {
  CliRig rig;
  // Nine bytes in place of the overlay, which holds the looks texts: the export drops that part,
  // yet what it prints must still parse as JSON.
  rig.dir.Write("game/VORN.OVR", "too short");
  // The rest is exported, but a script must not take it for the whole.
  ASSERT_EQ(rig.Run({"export", "texts"}), 1);
  EXPECT_FALSE(Json::parse(rig.out).contains("looks"));
  EXPECT_NE(rig.err.find("its texts are left out"), std::string::npos);
  EXPECT_EQ(rig.Run({"import", "texts", "-"}, R"({"looks": {"0": "x"}})"), 1);
  EXPECT_NE(rig.err.find("/looks: VORN.OVR is not the file of VORN 3.26a"), std::string::npos) << rig.err;
}

TEST(DataCommandTest, TheGameDirectoryIsTheOneTheSettingsFileNames) {
  CliRig rig;
  const test::ScopedCurrentDirectory inDir(rig.dir.Path());
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // No --game is given, so the directory can come only from the settings file in the current
  // directory.
  const std::vector<std::string> exportPlayers = {"export", "players"};
  EXPECT_EQ(RunCommandLine(exportPlayers, in, out, err), 0) << err.str();
  EXPECT_EQ(Json::parse(out.str()).size(), 8u);
  // A settings file of nothing but blanks names no directory, and the command must say so instead
  // of falling back on another place.
  rig.dir.Write("VYK.CFG", std::string(150, ' '));
  EXPECT_EQ(RunCommandLine(exportPlayers, in, out, err), 1);
  EXPECT_NE(err.str().find("VYK.CFG names no game directory"), std::string::npos) << err.str();
}

TEST(DataCommandTest, UsageMistakesAreNamed) {
  CliRig rig;
  EXPECT_EQ(rig.Run({"export", "dragons"}), 2);
  EXPECT_NE(rig.err.find("nothing called \"dragons\" to export"), std::string::npos);
  EXPECT_EQ(rig.Run({"import", "players"}), 2);
  EXPECT_NE(rig.err.find("import needs FILE|-"), std::string::npos);
  EXPECT_EQ(rig.Run({"export", "players", "--fast"}), 2);
  EXPECT_NE(rig.err.find("unknown option \"--fast\""), std::string::npos);
  // The command line itself is well formed here, so the missing game is a failure with status 1
  // and not a usage mistake with status 2.
  rig.game = rig.dir.File("nowhere/");
  EXPECT_EQ(rig.Run({"export", "players"}), 1);
  EXPECT_NE(rig.err.find("no PLAYER.DAT in"), std::string::npos);
}

}  // namespace
}  // namespace vyk

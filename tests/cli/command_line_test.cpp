/*
 * Runs the commands in-process on a fresh sample game and checks exit status, messages and the
 * bytes of the game files. For a refused command, the files are usually read before it and
 * compared after it. Tables of cases drive the suites for refused JSON and for rebuilds, while
 * other tests go below the commands to the JSON reader, the field tables and the memory budget.
 * Each run of the rig replaces its out and err, so they must be checked before the next run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_rig.h"
#include "cli/command_table.h"
#include "cli/kinds/players_json.h"
#include "cli/json/json_field.h"
#include "cli/json/json_input.h"
#include "cli/json/json_records.h"
#include "console/terminal_text.h"
#include "editing/field_table.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_table.h"
#include "game_program/program_texts.h"
#include "platform/memory_budget.h"
#include "players/player_fields.h"
#include "players/player_record.h"

namespace vyk {
namespace {

using namespace std::string_literals;

struct RefusedInput {
  // Becomes part of the test's name, so it may hold only letters and digits and must differ from
  // the others.
  const char* name;
  const char* what;
  // A std::string and not a pointer, since some inputs hold NUL bytes, at which a C string would
  // end.
  std::string json;
  // Only a part of what standard error must hold; it is searched for, so the text around it may
  // change.
  const char* message;
};

class RefusedInputTest : public ::testing::TestWithParam<RefusedInput> {};

// Status 1 stands for refused data, apart from kUsageError for a wrong command line. The files are
// compared whole, so a write made before the fault was found would show.
TEST_P(RefusedInputTest, IsAnErrorWithItsPlaceAndWritesNothing) {
  const RefusedInput& refused = GetParam();
  CliRig rig;
  const std::string before = rig.GameFiles();
  EXPECT_EQ(rig.Run({"import", refused.what, "-"}, refused.json), 1);
  EXPECT_NE(rig.err.find(refused.message), std::string::npos) << rig.err;
  EXPECT_NE(rig.err.find("nothing was written"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.GameFiles(), before);
}

// Builds nestings that are opened and not closed, such as 200000 times "[". The depth must be
// refused on the way down, before the missing ends matter.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}


// Columns count from 1: in [{"account":0}] x the list ends at 15 and the x stands at 17. The late
// NUL follows one bracket and 3 << 20 = 3145728 blanks, so it is at 3145730. An overlong text is
// placed at its opening quote. The bound counts bytes as written: 700 escapes of 6 bytes are 4200,
// over 4096, though they stand for 700 characters. Inputs with a NUL need the s suffix, or they
// would end at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInputTest,
    ::testing::Values(
        RefusedInput{"HugeNumber", "players", R"([{"account":0,"Gems":1e400}])", "/0/Gems: 1e400 is out of range"},
        RefusedInput{"HugeNegative", "monsters", R"([{"record":1,"Gold":-1e400}])", "/0/Gold: -1e400 is out of range"},
        RefusedInput{"HugeInTexts", "texts", R"({"dragon":{"Hp":1e400}})", "/dragon/Hp: 1e400 is out of range"},
        RefusedInput{"NumberPastAnyInteger", "players", R"([{"account":0,"Gems":99999999999999999999}])",
                     "/0/Gems: 99999999999999999999 is out of range (-32768 to 32767)"},
        RefusedInput{"WholeButHuge", "players", R"([{"account":0,"Gems":1e300}])", "/0/Gems: 1e300 is out of range"},
        RefusedInput{"AccountPastAnyInteger", "players", R"([{"account":18446744073709551616}])",
                     "/0/account: no such account: 18446744073709551616 (the accounts are 0 to 7)"},
        RefusedInput{"AccountWithAFraction", "players", R"([{"account":1.5}])", "/0/account: no such account: 1.5 ("},
        RefusedInput{"FractionWhereATextIs", "players", R"([{"account":1,"PlayerName":2.5}])",
                     "/0/PlayerName: a text is wanted, not a number with a fraction"},
        RefusedInput{"PlaceAsWritten", "monsters", R"([{"record":1,"level":2.0}])", "/0/level: this record's level is 1, not 2.0"},
        RefusedInput{"OutOfRangeAsWritten", "players", R"([{"account":0,"Gems":4.0e4}])",
                     "/0/Gems: 4.0e4 is out of range (-32768 to 32767)"},
        RefusedInput{"DeepUnderAccount", "players", "[{\"account\":" + Repeated("[", 200000), "nested deeper than 64"},
        RefusedInput{"DeepUnderMonster", "monsters", "[{\"record\":1,\"monster\":" + Repeated("{\"a\":", 200000),
                     "/0/monster: nested deeper than 64"},
        RefusedInput{"DeepTexts", "texts", "{\"looks\":{\"0\":" + Repeated("[", 100000), "/looks/0: nested deeper"},
        RefusedInput{"MemberTwice", "players", R"([{"account":0,"Gems":"junk","Gems":7}])",
                     "/0/Gems: given twice in this object"},
        RefusedInput{"AccountTwice", "players", R"([{"account":0,"Gems":3},{"account":0,"Kids":1}])",
                     "/1/account: account 0 is given twice"},
        RefusedInput{"MonsterTwice", "monsters", "{\"record\":5}\n{\"record\":5}", "line 2: /record: monster 5 is given twice"},
        RefusedInput{"TextTwiceAcrossLines", "texts", "{\"dragon\":{\"Hp\":1}}\n{\"dragon\":{\"Hp\":2}}",
                     "/dragon/Hp: given twice"},
        RefusedInput{"PartTwice", "texts", R"({"dragon":{"Hp":1},"dragon":{}})", "/dragon: given twice"},
        RefusedInput{"LineOfJunk", "players", "{\"account\":0}\n7\n", "line 2: an object is wanted, not a number"},
        RefusedInput{"TrailingJunk", "players", "[{\"account\":0}] x",
                     "line 1, column 17: more after the end of the list (only blanks may follow it)"},
        RefusedInput{"SecondList", "players", "[]\n[{\"account\":0,\"Gems\":5}]", "line 2, column 1: more after the end"},
        RefusedInput{"NulAfterTheList", "players", "[{\"account\":0,\"Gems\":5}]\0garbage{{{"s,
                     "line 1, column 25: a NUL byte, which JSON does not allow"},
        RefusedInput{"NulAfterTheLastLine", "players", "{\"account\":0,\"Gems\":5}\n\0"s,
                     "line 2, column 1: a NUL byte"},
        RefusedInput{"NulInAText", "texts", "{\"dragon\":{\"Name\":\"a\0b\"}}"s,
                     "line 1, column 21: a NUL byte"},
        RefusedInput{"OnlyNul", "players", "\0"s, "line 1, column 1: a NUL byte"},
        // Looked for a chunk of the input at a time.
        RefusedInput{"NulBeyondTheFirstChunk", "players", "[" + std::string(3 << 20, ' ') + "\0"s,
                     "line 1, column 3145730: a NUL byte"},
        RefusedInput{"ByteOrderMark", "players", "\xEF\xBB\xBF[{\"account\":0,\"Gems\":5}]",
                     "line 1, column 1: a byte order mark (EF BB BF), which JSON does not allow"},
        RefusedInput{"StrayByte", "monsters", "\xEF[]", "line 1, column 1: not valid JSON (the byte 0xEF)"},
        RefusedInput{"GarbageAfterTheLastLine", "players", "{\"account\":0}\ngarbage",
                     "line 2, column 1: not valid JSON (the character 'g')"},
        RefusedInput{"TextPastTheBound", "players", "[{\"account\":0,\"PlayerName\":\"" + std::string(5000, 'a') + "\"}]",
                     "line 1, column 28: a text longer than 4096 bytes, more than any field could use"},
        RefusedInput{"EscapesPastTheBound", "players", "[{\"account\":0,\"" + Repeated("\\u0041", 700) + "\":1}]",
                     "line 1, column 15: a text longer than 4096 bytes"},
        RefusedInput{"NumberPastTheBound", "monsters", "[{\"record\":1,\"Gold\":1." + std::string(5000, '0') + "}]",
                     "line 1, column 21: a number longer than 4096 bytes"},
        RefusedInput{"EmptyInput", "players", "  \n", "a list of accounts is wanted, not an empty input"},
        RefusedInput{"TextsAsList", "texts", "[]", "an object of parts (chat, disease, codes, dragon, looks) is wanted"}),
    [](const ::testing::TestParamInfo<RefusedInput>& info) { return std::string(info.param.name); });

struct RuleCase {
  const char* what;
  const char* json;
  const char* message;  // empty: taken
};

// What no key of the editor can give is refused, with what it could give;
// what a key can give is taken.
TEST(CommandLineTest, ImportTakesExactlyTheValuesTheEditorCanGive) {
  // The taken rows touch the limits that the refused rows break: FighterPoints passes at 0 and 40
  // and fails at 250, Indenture passes at 2 and fails at 3. Yes-or-no fields differ in what they
  // store: SeenMaster takes 0 or 5, HasHorse and OnNow take 0 or 1, so 5 is right for one and
  // wrong for another.
  const RuleCase cases[] = {
      {"players", R"([{"account":0,"Class":200}])", "/0/Class: 200 is not one of 1, 2, 3 (Death Knight, Magic User, Thief)"},
      {"players", R"([{"account":0,"Sex":7}])", "/0/Sex: 7 is not one of 0, 5 (Male, Female)"},
      {"players", R"([{"account":0,"FighterPoints":250}])", "/0/FighterPoints: 250 is out of range (0 to 40)"},
      {"players", R"([{"account":0,"SeenMaster":3}])", "/0/SeenMaster: 3 is not one of 0, 5"},
      {"players", R"([{"account":0,"HasHorse":5}])", "/0/HasHorse: 5 is not one of 0, 1"},
      {"players", R"([{"account":0,"OnNow":7}])", "/0/OnNow: 7 is not one of 0, 1"},
      {"texts", R"({"chat":{"Indenture":3}})", "/chat/Indenture: 3 is out of range (0 to 2)"},
      {"texts", R"({"chat":{"Indenture":255}})", "/chat/Indenture: 255 is out of range (0 to 2)"},
      {"players", R"([{"account":0,"Class":3,"Sex":5,"FighterPoints":40,"SeenMaster":5,"HasHorse":1,"OnNow":1}])", ""},
      {"players", R"([{"account":0,"Class":1,"Sex":0,"FighterPoints":0,"SeenMaster":0,"HasHorse":0,"OnNow":0}])", ""},
      {"texts", R"({"chat":{"Indenture":2}})", ""},
  };
  for (const RuleCase& rule : cases) {
    // A fresh game for each case, so that an import that is taken does not change what the next
    // one starts from.
    CliRig rig;
    const std::string before = rig.GameFiles();
    const int status = rig.Run({"import", rule.what, "-"}, rule.json);
    if (*rule.message == 0) {
      EXPECT_EQ(status, 0) << rule.json << rig.err;
      continue;
    }
    EXPECT_EQ(status, 1) << rule.json;
    EXPECT_NE(rig.err.find(rule.message), std::string::npos) << rig.err;
    EXPECT_EQ(rig.GameFiles(), before);
  }
}

// A value equal to the one already stored in that record is let through, whatever the editor's
// rules say, so that an export can be imported again. The same value for a record that holds
// something else is still refused.
TEST(CommandLineTest, AValueAsTheFileHoldsItPassesWhereTheEditorCouldNotGiveIt) {
  CliRig rig;
  std::string players = rig.dir.Read("game/PLAYER.DAT");
  // Account 0 begins at byte 0, so the offset within the record is also the offset in the file.
  players[179] = 0;  // account 0's Class: no key of the editor gives 0
  rig.dir.Write("game/PLAYER.DAT", players);
  EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":0,"Class":0}])"), 0) << rig.err;
  EXPECT_EQ(rig.err, "no changes\n");
  // Class is given but equal to what is stored, so only Kids counts as changed.
  EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":0,"Class":0,"Kids":3}])"), 0) << rig.err;
  EXPECT_EQ(rig.err, "1 account changed, 1 field\n");
  EXPECT_EQ(rig.dir.Read("game/PLAYER.DAT")[179], 0);
  EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":1,"Class":0}])"), 1);
  // The 0 in the place is the position in the list, not the account, which is 1 here.
  EXPECT_NE(rig.err.find("/0/Class: 0 is not one of 1, 2, 3"), std::string::npos) << rig.err;
}

TEST(CommandLineTest, MessagesShowNoControlCharacterOfTheInput) {
  CliRig rig;
  // The doubled backslashes reach the JSON as escapes, which its reader turns into real control
  // characters. The message has to escape them again before they get to a terminal.
  EXPECT_EQ(rig.Run({"import", "players", "-"}, "[{\"account\":0,\"\\u001b]0;PWNED\\u0007\\u001b[2J\\u009b\\u007f\":1}]"), 1);
  EXPECT_NE(rig.err.find("/0/\\u001b]0;PWNED\\u0007\\u001b[2J\\u009b\\u007f: no field"), std::string::npos) << rig.err;
  // Where char is signed, bytes from 0x80 up are negative and fail as well, so a raw U+009B (C2 9B
  // in UTF-8) would be caught here.
  for (const char c : rig.err) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << static_cast<int>(c);
  // U+009B is a control character and is escaped by its code; 0xFF is not valid UTF-8 and is shown
  // as a byte; C3 A9 is a printable letter and passes. The literal is split because the b and c
  // that follow would otherwise be read as further hex digits.
  EXPECT_EQ(EscapedForTerminal("a\x1b" "b\xc2\x9b" "c\xff\xc3\xa9"), "a\\u001bb\\u009bc\\xff\xc3\xa9");
  // Here the control character comes in through a command-line path and not through the JSON.
  EXPECT_EQ(rig.RunPlain({"export", "players", "--game", "/no\x1b[2Jwhere/"}), 1);
  EXPECT_EQ(rig.err.find('\x1b'), std::string::npos) << rig.err;
}

TEST(CommandLineTest, JsonLinesTravelBothWaysAndCountTheirChanges) {
  CliRig rig;
  const std::string before = rig.GameFiles();
  ASSERT_EQ(rig.Run({"export", "players", "--lines"}), 0) << rig.err;
  const std::string lines = rig.out;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 8);
  EXPECT_EQ(Json::parse(lines.substr(0, lines.find('\n')))["account"], 0);
  EXPECT_EQ(rig.Run({"import", "players", "-"}, lines), 0) << rig.err;
  EXPECT_EQ(rig.err, "no changes\n");
  EXPECT_EQ(rig.GameFiles(), before);

  // An empty line, leading blanks and a last line without its newline are all accepted. Account 1
  // changes one field and account 2 changes two, which gives the 2 accounts and 3 fields counted
  // below.
  const std::string changes = "{\"account\":1,\"Gems\":77}\n\n  {\"account\":2,\"Gems\":78,\"Kids\":5}";
  // A dry run lists the changes on standard output and leaves the files alone, so the real import
  // after it still finds the same changes to make.
  ASSERT_EQ(rig.Run({"import", "players", "-", "--dry-run"}, changes), 0) << rig.err;
  EXPECT_NE(rig.out.find("account 2 (Bram): Kids 2 -> 5\n"), std::string::npos) << rig.out;
  EXPECT_EQ(rig.GameFiles(), before);
  ASSERT_EQ(rig.Run({"import", "players", "-"}, changes), 0) << rig.err;
  EXPECT_EQ(rig.err, "2 accounts changed, 3 fields\n");
  // With -q the count of changes is not printed, so standard error stays empty on success.
  ASSERT_EQ(rig.Run({"import", "players", "-q", "-"}, R"([{"account":3,"Gems":9}])"), 0) << rig.err;
  EXPECT_EQ(rig.err, "");
  ASSERT_EQ(rig.Run({"export", "monsters", "--lines"}), 0);
  EXPECT_EQ(std::count(rig.out.begin(), rig.out.end(), '\n'), 131);
  ASSERT_EQ(rig.Run({"export", "texts", "--lines"}), 0);
  EXPECT_EQ(rig.Run({"import", "texts", "-"}, rig.out), 0) << rig.err;
  EXPECT_EQ(rig.err, "no changes\n");
}

// As a shell's process substitution hands it over: vyk import players <(jq ...).
TEST(CommandLineTest, ImportReadsAPipeNamedAsItsFile) {
  CliRig rig;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string json = R"([{"account":1,"Gems":12}])";
  // The text is far smaller than a pipe's buffer, so the write returns although nobody is reading
  // yet. A text larger than the buffer would block this single thread.
  ASSERT_EQ(::write(ends[1], json.data(), json.size()), static_cast<ssize_t>(json.size()));
  ::close(ends[1]);
  // The read end is opened by its descriptor's path. The write end must be closed by now, or the
  // import would wait for more input instead of meeting the end.
  EXPECT_EQ(rig.Run({"import", "players", "/dev/fd/" + std::to_string(ends[0])}), 0) << rig.err;
  ::close(ends[0]);
  EXPECT_EQ(rig.err, "1 account changed, 1 field\n");
}

// The bytes read before the import are patched by hand and compared with the whole file, so a
// change to any other byte, in this record or another, fails the test.
TEST(CommandLineTest, ImportWritesOnlyTheFieldsItChanges) {
  CliRig rig;
  std::string players = rig.dir.Read("game/PLAYER.DAT");
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":1,"Gems":300}])"), 0) << rig.err;
  const std::string after = rig.dir.Read("game/PLAYER.DAT");
  // Gems is the int16 at offset 156.
  players[kPlayerRecordSize + 156] = static_cast<char>(300 & 0xFF);
  // 300 is 0x012C, stored low byte first: 0x2C at 156 and 0x01 at 157, counted from the start of
  // account 1's record.
  players[kPlayerRecordSize + 157] = static_cast<char>(300 >> 8);
  EXPECT_EQ(after, players);
}

TEST(CommandLineTest, TheLastRecordHeldInPartIsNeverWritten) {
  CliRig rig;
  // Eight whole accounts and 200 bytes of a ninth: nine accounts by length.
  std::string players = rig.dir.Read("game/PLAYER.DAT");
  // Makes sure the file ends on a record boundary, so that the 200 bytes added next are the start
  // of a ninth record and nothing else.
  ASSERT_EQ(players.size(), 8 * kPlayerRecordSize);
  players += std::string(200, 'z');
  rig.dir.Write("game/PLAYER.DAT", players);
  ASSERT_EQ(rig.Run({"import", "players", "-", "--dry-run"}, R"([{"account":0,"Kids":4}])"), 0) << rig.err;
  EXPECT_EQ(rig.out.find("account 8"), std::string::npos) << rig.out;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":0,"Kids":4}])"), 0) << rig.err;
  EXPECT_EQ(rig.dir.Read("game/PLAYER.DAT").size(), players.size());
  // The tail must come through byte for byte, neither cut off nor filled up to a whole record.
  EXPECT_EQ(rig.dir.Read("game/PLAYER.DAT").substr(8 * kPlayerRecordSize), std::string(200, 'z'));
  const std::string before = rig.GameFiles();
  // Naming the partial account directly is an error; it is not completed from the values given.
  EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":8,"Kids":4}])"), 1);
  EXPECT_NE(rig.err.find("account 8 is held only in part"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.GameFiles(), before);
}

TEST(CommandLineTest, AMonsterBeyondTheEndOfAShortFileIsWrittenWholeAsTheEditorWritesIt) {
  // 130 whole records and 61 bytes of the last.
  constexpr std::size_t kShort = 31131;
  CliRig imported;
  const std::string whole = imported.dir.Read("game/VENEMY.DAT");
  ASSERT_GT(whole.size(), kShort);
  // Both games are cut at the same byte: 31131 - 61 = 31070, which is 130 records of 239 bytes.
  // One then gets the change through the import and the other through the functions that load and
  // save the table.
  imported.dir.Write("game/VENEMY.DAT", whole.substr(0, kShort));
  CliRig edited;
  edited.dir.Write("game/VENEMY.DAT", whole.substr(0, kShort));

  ASSERT_EQ(imported.Run({"import", "monsters", "-"}, R"([{"record":131,"Gold":7}])"), 0) << imported.err;
  {
    // The block closes the slot before the file is read back for the comparison.
    FileSlot file = FileSlot::Open(edited.game + "VENEMY.DAT");
    std::optional<MonsterTable> table = LoadMonsterTable(file);
    ASSERT_TRUE(table);
    SetInteger(table->Record(131), FindTableField(MonsterFieldTable(), "Gold")->screen.field, 7);
    ASSERT_TRUE(SaveMonsterTable(*table, file));
  }
  const std::string after = imported.dir.Read("game/VENEMY.DAT");
  // The file grows to the end of record 131, not just to the end of the changed field. The bytes
  // lost in the cut cannot be known again, so the record is compared with what the table's save
  // wrote, and only the part before it with the original.
  EXPECT_EQ(after.size(), MonsterRecordOffset(131) + kMonsterRecordSize);
  EXPECT_EQ(after, edited.dir.Read("game/VENEMY.DAT"));
  EXPECT_EQ(after.substr(0, MonsterRecordOffset(131)), whole.substr(0, MonsterRecordOffset(131)));
}

TEST(CommandLineTest, AWholeNumberWrittenWithAFractionOrAnExponentIsThatNumber) {
  CliRig plain;
  ASSERT_EQ(plain.Run({"import", "players", "-"}, R"([{"account":1,"Gems":5,"Class":2}])"), 0) << plain.err;
  // Each spelling is 5: 500e-2 is 500 / 100 and 0.5E1 is 0.5 x 10. Every one starts from its own
  // fresh game, and the outcome is compared with that of the plain integers, over all the game
  // files.
  for (const char* gems : {"5.0", "5e0", "500e-2", "0.5E1", "5.000"}) {
    CliRig rig;
    const std::string json = std::string(R"([{"account":1.0,"Class":2e0,"Gems":)") + gems + "}]";
    EXPECT_EQ(rig.Run({"import", "players", "-"}, json), 0) << gems << ": " << rig.err;
    EXPECT_EQ(rig.GameFiles(), plain.GameFiles()) << gems;
  }
}

TEST(CommandLineTest, MessagesQuoteALongNameOrNumberCutShort) {
  // 4000 stays below the reader's bound of 4096 bytes, so the name and the number are read in full
  // and the cutting is left to the code that words the message.
  const std::string longName = std::string(4000, 'n');
  const std::string longNumber = std::string(4000, '9');
  const struct {
    std::string json;
    std::string shown;
  } cases[] = {
      {"[{\"account\":0,\"" + longName + "\":1}]", "/0/" + std::string(kLongestQuote, 'n') + "\u2026: no field"},
      {"[{\"account\":0,\"Gems\":" + longNumber + "}]", "/0/Gems: " + std::string(kLongestQuote, '9') + "\u2026 is out of range"},
      {"[{\"account\":" + longNumber + "}]", "/0/account: " + std::string(kLongestQuote, '9') + "\u2026 is out of range of any field"},
  };
  for (const auto& c : cases) {
    CliRig rig;
    EXPECT_EQ(rig.Run({"import", "players", "-"}, c.json), 1);
    EXPECT_NE(rig.err.find(c.shown), std::string::npos) << rig.err.substr(0, 300);
    // The uncut text alone is 4000 bytes, so this also fails if it appears whole anywhere else in
    // the message.
    EXPECT_LT(rig.err.size(), 300u);
  }
}

// An endless text: the reader must refuse it having read little more than
// the bound, however much follows.
TEST(CommandLineTest, AHugeTextIsRefusedHavingReadLittleMoreThanTheBound) {
  // 200 MiB are on offer, so a reader that takes in the whole text before judging it would show
  // plainly in the count.
  constexpr std::size_t kOffered = 200u << 20;
  const std::string head = R"([{"account":0,"PlayerName":")";
  std::size_t given = 0;
  // Fills the reader's buffer with the head and then with 'a', without a closing quote, and adds
  // up what was taken. It returns 0 once everything on offer has been given, so even a reader that
  // does not stop comes to an end.
  ByteStream stream([&](std::span<char> into, std::string&) -> std::optional<std::size_t> {
    const std::size_t count = std::min(into.size(), kOffered - given);
    for (std::size_t i = 0; i < count; ++i) into[i] = given + i < head.size() ? head[given + i] : 'a';
    given += count;
    return count;
  });
  ImportReport report;
  ReadJsonRecords(stream, {JsonLayout::kRecordList, "a list of accounts"}, [](const JsonRecord&) {}, report);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0], "line 1, column 28: a text longer than 4096 bytes, more than any field could use");
  // The extra 1 MiB allows for a reader that fetches its input in chunks and so holds some bytes
  // past the point where it stops.
  EXPECT_LT(given, kLongestJsonToken + (1u << 20));
}

TEST(CommandLineTest, TheBoundLeavesRoomForTheLongestTextOfAnyField) {
  // Every character escaped as \uXXXX, and the quotes.
  for (const auto& table : {PlayerFieldTable(), MonsterFieldTable()}) {
    for (const TableField& row : table) {
      // Against a bound of 4096, a text of 682 characters still fits (682 x 6 + 2 = 4094) and one
      // of 683 does not (4100). A longer field would need a higher bound, or its own export could
      // not be imported.
      EXPECT_LT(StoredValuesOf(row.screen.field).maxLength * 6 + 2, kLongestJsonToken) << row.name;
    }
  }
  for (const TextPart& part : ProgramTextParts()) {
    for (const TableField& row : part.fields) {
      EXPECT_LT(StoredValuesOf(row.screen.field).maxLength * 6 + 2, kLongestJsonToken) << row.name;
    }
  }
}

TEST(CommandLineTest, APlayerFileTooLargeForMemoryIsExportedAndNamedByImport) {
  CliRig rig;
  const std::string before = rig.GameFiles();
  // Smaller than the 1888 bytes of PLAYER.DAT (8 records of 236), and in force until the test
  // ends, so the export and the import run under the same limit.
  const ScopedMemoryBudget budget(1000);
  // Export holds no table: it goes on.
  ASSERT_EQ(rig.Run({"export", "players"}), 0) << rig.err;
  EXPECT_EQ(Json::parse(rig.out).size(), 8u);
  EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":1,"Gems":12}])"), 1);
  EXPECT_NE(rig.err.find("PLAYER.DAT (1888 bytes) is too large for the memory VYK may use; nothing was written"),
            std::string::npos)
      << rig.err;
  EXPECT_EQ(rig.GameFiles(), before);
}

// The budget is worked out from the file's size, so the load itself fits and the refusal comes
// from the changes alone. The last import, an empty list under the same budget, bears this out.
TEST(CommandLineTest, ChangesBeyondTheMemoryVykMayUseAreRefusedBeforeAnyWrite) {
  CliRig rig;
  const std::string before = rig.GameFiles();
  // Room for the file and the import's buffers, none for the changes.
  const ScopedMemoryBudget budget(PlayersImport::MemoryBefore(rig.dir.Read("game/PLAYER.DAT").size()) + 1000);
  EXPECT_EQ(rig.Run({"import", "players", "-"}, R"([{"account":1,"Gems":12}])"), 1);
  EXPECT_NE(rig.err.find("do not fit in the memory VYK may use"), std::string::npos) << rig.err;
  EXPECT_NE(rig.err.find("; nothing was written\n"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.GameFiles(), before);
  EXPECT_EQ(rig.Run({"import", "players", "-"}, "[]"), 0) << rig.err;
}

TEST(CommandLineTest, ADryRunListsTheChangesInTheOrderGivenAndNothingWhenAnErrorFollows) {
  CliRig rig;
  // The accounts are out of numerical order on purpose. They make at least four lines: one for
  // account 5, two for account 2 and one for emptying account 6.
  const std::string changes = R"([{"account":5,"Gems":12345},{"account":2,"Kids":3,"Gems":4321},{"account":6,"empty":true}])";
  ASSERT_EQ(rig.Run({"import", "players", "-", "--dry-run"}, changes), 0) << rig.err;
  std::vector<std::string> lines;
  // A new empty string is added before each read, so the read that fails at the end leaves one too
  // many, which is dropped after the loop.
  for (std::istringstream out(rig.out); std::getline(out, lines.emplace_back());) {
  }
  lines.pop_back();
  ASSERT_GE(lines.size(), 4u) << rig.out;
  // Each account is named, as every change line names it.
  EXPECT_TRUE(lines[0].starts_with("account 5 (Quillon Dusk): Gems ")) << rig.out;
  EXPECT_TRUE(lines[1].starts_with("account 2 (Bram): ")) << rig.out;
  EXPECT_EQ(lines.back(), "account 6 (Sefa Dunmere): emptied") << rig.out;
  // Takes off the closing bracket and adds a fourth record with a text for a number. The three
  // good records come first, yet none of their changes may be listed, so output has to wait until
  // the whole input has been checked.
  const std::string withError = changes.substr(0, changes.size() - 1) + R"(,{"account":7,"Gems":"many"}])";
  EXPECT_EQ(rig.Run({"import", "players", "-", "--dry-run"}, withError), 1);
  EXPECT_EQ(rig.out, "");
}

// Each program file is taken away in turn. An import that fails for want of one must not write to
// the one that remains, or the two would no longer belong together.
TEST(CommandLineTest, AMissingProgramFileIsAnErrorForEveryTextCommand) {
  for (const char* missing : {"VORN.EXE", "VORN.OVR"}) {
    CliRig rig;
    std::remove(rig.dir.File(std::string("game/") + missing).c_str());
    // Read after the removal, so that both readings cover the same set of files.
    const std::string before = rig.GameFiles();
    EXPECT_EQ(rig.Run({"export", "texts"}), 1) << missing;
    EXPECT_NE(rig.err.find(std::string("no ") + missing), std::string::npos) << rig.err;
    EXPECT_EQ(rig.Run({"import", "texts", "-"}, R"({"looks":{"0":"x"},"dragon":{"Hp":3}})"), 1) << missing;
    EXPECT_EQ(rig.GameFiles(), before);
  }
}

// A stream whose every write fails, as on a full disk or a closed pipe.
class FailingBuffer : public std::streambuf {
 protected:
  // With no buffer of its own, a single character comes here and a run of them goes to xsputn. End
  // of file from one and a count of 0 from the other make the stream note the failure, which the
  // command must then look for.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLineTest, AFailedWriteOfStandardOutputIsAnError) {
  CliRig rig;
  const std::vector<std::vector<std::string>> commands = {
      {"export", "players", "--game", rig.game},
      {"export", "monsters", "--game", rig.game},
      {"export", "texts", "--game", rig.game},
      {"import", "players", "-", "--dry-run", "--game", rig.game},
      {"--help"},
      {"rebuild", "--help"}};
  for (const std::vector<std::string>& command : commands) {
    FailingBuffer failing;
    std::ostream out(&failing);
    // An empty list is valid input, so the dry run can fail only through its output. The other
    // commands do not need any input.
    std::istringstream in("[]");
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine(command, in, out, err), 1) << command[0] << " " << command[1];
    EXPECT_NE(err.str().find("could not write standard output"), std::string::npos) << err.str();
  }
}

TEST(CommandLineTest, HelpForEveryCommandAndUsageErrorsExitTwo) {
  CliRig rig;
  for (const Command& command : Commands()) {
    EXPECT_EQ(rig.RunPlain({std::string(command.name), "--help"}), 0) << command.name;
    EXPECT_NE(rig.out.find("Usage: vyk " + Synopsis(command)), std::string::npos) << rig.out;
    // Both ways of asking must give the same synopsis, which is also looked for in the general
    // usage text. A command added to the table is covered without a change here.
    EXPECT_EQ(rig.RunPlain({"help", std::string(command.name)}), 0) << command.name;
    EXPECT_NE(rig.out.find("Usage: vyk " + Synopsis(command)), std::string::npos) << rig.out;
    EXPECT_NE(UsageText().find("vyk " + Synopsis(command) + "\n"), std::string::npos);
    // And a line of its own in the list of commands.
    EXPECT_NE(UsageText().find("\n  " + std::string(command.name) + " "), std::string::npos) << command.name;
    EXPECT_FALSE(command.brief.empty()) << command.name;
  }
  EXPECT_NE(UsageText().find("Plain vyk starts the editor in the current directory"), std::string::npos);
  for (const char* help : {"--help", "-h", "help"}) {
    EXPECT_EQ(rig.RunPlain({help}), 0) << help;
    EXPECT_EQ(rig.out, UsageText());
  }
  EXPECT_EQ(rig.RunPlain({"--version"}), 0);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // output begins with "vyk ".
  EXPECT_EQ(rig.out.rfind("vyk ", 0), 0u);
  // Mistakes that show in the arguments alone: an unknown command, kind or option, a missing or
  // surplus argument, an option without its value, a replacement for area 0 or without a file
  // name. They end with kUsageError, while faults found in the data end with 1.
  const std::vector<std::vector<std::string>> mistakes = {
      {"frobnicate"}, {"export"}, {"export", "players", "extra"}, {"import", "players", "-", "--bogus"},
      {"export", "players", "--game"}, {"schema"}, {"schema", "dragons"}, {"rebuild", "ONE.TXT"},
      {"rebuild", "A.TXT", "B.TXT", "--replace", "0=C.TXT"}, {"rebuild", "A.TXT", "B.TXT", "--replace", "3"},
      {"help", "frobnicate"}};
  for (const std::vector<std::string>& mistake : mistakes) {
    EXPECT_EQ(rig.RunPlain(mistake), kUsageError) << mistake[0] << " " << mistake.size();
    EXPECT_FALSE(rig.err.empty());
  }
}

// Writes each minus as roff needs it, since a plain one may be set as a hyphen: --force becomes
// \-\-force. Other characters pass unchanged, a backslash included.
std::string Roff(std::string_view text) {
  std::string roff;
  for (const char c : text) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

TEST(CommandLineTest, TheManualPageNamesEveryCommandAsTheTableHasIt) {
  // Read from the source tree, whose path the build passes in, so the page is checked as it stands
  // there.
  std::ifstream page(std::string(VYK_SOURCE_DIR) + "/doc/vyk.1");
  ASSERT_TRUE(page) << "doc/vyk.1";
  std::stringstream text;
  text << page.rdbuf();
  // The synopsis is the usage text, line for line.
  std::string synopsis;
  std::istringstream usage(SynopsisText());
  for (std::string line; std::getline(usage, line);) {
    // Drops whatever stands before "vyk", so the page has no indentation to match. A synopsis line
    // without that word would make substr throw.
    synopsis += Roff(line.substr(line.find("vyk"))) + "\n";
  }
  EXPECT_NE(text.str().find(".SH SYNOPSIS\n.nf\n" + synopsis + ".fi\n"), std::string::npos) << synopsis;
  // The description's list of the commands.
  std::string list = ".BR ";
  const std::span<const Command> commands = Commands();
  // For three commands a, b and c this gives: .BR a ", " b " and " c. The macro sets its arguments
  // in bold and roman by turns, so names come out bold and separators roman; the quotes keep the
  // blanks within a separator.
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) list += i + 1 == commands.size() ? " \" and \" " : " \", \" ";
    list += commands[i].name;
  }
  EXPECT_NE(text.str().find(list + "\n"), std::string::npos) << list;
}

struct RebuildCase {
  const char* name;
  // What follows the word "rebuild", which the test puts in front.
  std::vector<std::string> arguments;
  int status;
  const char* message;
};

class RebuildTest : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildTest, ChecksAsTheBuilderDoes) {
  const RebuildCase& rebuild = GetParam();
  CliRig rig;
  // Lets the cases use plain file names. It is declared after the rig, so it is destroyed first
  // and the directory is left before the rig removes it.
  const test::ScopedCurrentDirectory inDir(rig.dir.Path());
  rig.dir.Write("FULL.TXT", "kept\r\n");
  std::string many;
  // 101 areas are more than a table takes. The file is otherwise well formed, so the count is the
  // only fault in it.
  for (int area = 1; area <= 101; ++area) many += "@#Area" + std::to_string(area) + "\r\nline\r\n";
  rig.dir.Write("MANY.TXT", many + "@#\r\n");
  const std::string areas = rig.dir.Read("AREAS.TXT");
  std::vector<std::string> arguments = {"rebuild"};
  arguments.insert(arguments.end(), rebuild.arguments.begin(), rebuild.arguments.end());
  EXPECT_EQ(rig.RunPlain(arguments), rebuild.status) << rig.err;
  EXPECT_NE(rig.err.find(rebuild.message), std::string::npos) << rig.err;
  EXPECT_EQ(rig.dir.Read("AREAS.TXT"), areas);
  // A forced rebuild that succeeds replaces FULL.TXT, so its old text is looked for only after a
  // refusal.
  if (rebuild.status != 0) {
    EXPECT_EQ(rig.dir.Read("FULL.TXT"), "kept\r\n");
    // A rebuild refused in its pass leaves no temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.Path())) {
      EXPECT_TRUE(entry.path().filename() != "NEW.TXT" && !entry.path().filename().string().starts_with("."))
          << entry.path();
    }
  }
}

// Some cases hold several faults to fix which is reported: ./many.txt has too many areas and is
// its own output, and the last case names area 9, a full output without --force and a missing
// replacement, yet "no area 9" must be said. Reordering the checks in the command shows up here.
// ./areas.txt counts as AREAS.TXT despite its case and path. Short and long options are mixed so
// that both forms are tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebuildTest,
    ::testing::Values(RebuildCase{"Written", {"AREAS.TXT", "NEW.TXT", "--replace", "3=NEWINN.TXT"}, 0, ""},
                      RebuildCase{"OverwrittenWhenForced", {"AREAS.TXT", "FULL.TXT", "--force"}, 0, ""},
                      RebuildCase{"FullOutputKept", {"AREAS.TXT", "FULL.TXT"}, 1, "give --force"},
                      RebuildCase{"SameFile", {"AREAS.TXT", "./areas.txt", "--force"}, 1, "cannot be the data file"},
                      RebuildCase{"MissingDataFile", {"NOPE.TXT", "NEW.TXT"}, 1, "NOPE.TXT: file not found"},
                      RebuildCase{"MissingReplacement", {"AREAS.TXT", "NEW.TXT", "-r", "2=GONE.TXT"}, 1,
                                  "GONE.TXT: file not found"},
                      RebuildCase{"NoSuchArea", {"AREAS.TXT", "NEW.TXT", "-r", "99=NEWINN.TXT"}, 1, "no area 99"},
                      RebuildCase{"TooManyAreas", {"MANY.TXT", "NEW.TXT"}, 1, "too many areas"},
                      // Found while the output is written: it stays as it was.
                      RebuildCase{"TooManyAreasKeepTheOutput", {"MANY.TXT", "FULL.TXT", "--force"}, 1, "too many areas"},
                      RebuildCase{"NoSuchAreaKeepsTheOutput", {"AREAS.TXT", "FULL.TXT", "-f", "-r", "9=NEWINN.TXT"}, 1,
                                  "AREAS.TXT has 6 areas; there is no area 9"},
                      // The count of areas is said before what is found without reading.
                      RebuildCase{"TooManyAreasBeforeTheSameFile", {"MANY.TXT", "./many.txt"}, 1, "too many areas"},
                      RebuildCase{"NoSuchAreaBeforeAFullOutput", {"AREAS.TXT", "FULL.TXT", "-r", "9=GONE.TXT"}, 1,
                                  "no area 9"}),
    [](const ::testing::TestParamInfo<RebuildCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTest, RebuildWritesWhatTheBuilderWould) {
  CliRig rig;
  const test::ScopedCurrentDirectory inDir(rig.dir.Path());
  // The option is joined to its value by the first equals sign, and the value, 3=NEWINN.TXT, holds
  // another; splitting at the last one would lose the area number.
  ASSERT_EQ(rig.RunPlain({"rebuild", "AREAS.TXT", "NEW.TXT", "--replace=3=NEWINN.TXT"}), 0) << rig.err;
  const std::string rebuilt = rig.dir.Read("NEW.TXT");
  const std::string replacement = rig.dir.Read("NEWINN.TXT");
  // Only the first line of the replacement is looked for, together with the end line that must
  // close the file.
  EXPECT_NE(rebuilt.find(replacement.substr(0, replacement.find('\n'))), std::string::npos);
  EXPECT_TRUE(rebuilt.ends_with("@#\r\n"));
}

}  // namespace
}  // namespace vyk

// diff, restore, log and backups on the practice game, as a sysop undoing a
// change uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "cli/cli_rig.h"
#include "editing/field_json.h"
#include "history/change_log.h"
#include "platform/files/directory_entries.h"
#include "platform/memory_budget.h"
#include "platform/write_faults.h"
#include "support/save_faults.h"
#include "support/scoped_time_zone.h"
#include "support/text_lines.h"

namespace vyk {
namespace {

using test::Lines;

// The rig's game with a copy of each file beside it, taken now.
struct UndoRig : CliRig {
  // The copies are taken as soon as the base class has made the game, so they hold the values from
  // before whatever a test imports. They are plain files in copy/, outside the game's trail, and
  // are named by their full path.
  UndoRig() {
    std::filesystem::create_directory(dir.File("copy"));
    for (const char* name : {"PLAYER.DAT", "VENEMY.DAT", "VORN.EXE", "VORN.OVR"}) {
      dir.Write(std::string("copy/") + name, dir.Read(std::string("game/") + name));
    }
  }
  std::string Copy(const std::string& name) const { return dir.File("copy/" + name); }
  // The arguments with "COPY/NAME" as the copy's path.
  std::vector<std::string> WithCopies(const std::vector<std::string>& given) const {
    std::vector<std::string> arguments;
    // "COPY/" is five characters long: COPY/VENEMY.DAT loses them and VENEMY.DAT goes to Copy. The
    // tables of cases need this, since the rig's directory has no path until a rig exists.
    for (const std::string& argument : given) arguments.push_back(argument.starts_with("COPY/") ? Copy(argument.substr(5)) : argument);
    return arguments;
  }
};

TEST(DiffCommandTest, ACopyAndTheGameAfterAnImportDifferByExactlyTheImportsChanges) {
  struct Case {
    const char* kind;
    const char* copy;
    const char* input;
  };
  const Case cases[] = {
      {"players", "PLAYER.DAT", R"([{"account": 1, "Gems": 77, "PlayerName": "Osk"}, {"account": 4, "Kids": 3}])"},
      {"monsters", "VENEMY.DAT", R"([{"record": 12, "Gold": 4321}, {"record": 131, "Name": "Bog Wight"}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    UndoRig rig;
    // The dry run has to come before the import, as afterwards the same input would change
    // nothing. It prints old -> new from the file as it is, the same lines that diff must give
    // with the copy as old and the game as new.
    ASSERT_EQ(rig.Run({"import", c.kind, "-", "--dry-run"}, c.input), 0) << rig.err;
    const std::string dryRun = rig.out;
    ASSERT_EQ(rig.Run({"import", c.kind, "-"}, c.input), 0) << rig.err;
    EXPECT_EQ(rig.Run({"diff", c.kind, rig.Copy(c.copy)}), 1) << rig.err;
    EXPECT_EQ(rig.out, dryRun);
    EXPECT_EQ(rig.err, "");
  }
}

TEST(DiffCommandTest, TextsAreToldFromTheirFilesLength) {
  UndoRig rig;
  ASSERT_EQ(rig.Run({"export", "texts"}), 0) << rig.err;
  const Json texts = Json::parse(rig.out);
  const std::string chat = texts["chat"].begin().key();
  const std::string looks = texts["looks"].begin().key();
  const std::string input = R"({"chat": {")" + chat + R"(": "Hail"}, "looks": {")" + looks + R"(": "A tall one"}})";
  ASSERT_EQ(rig.Run({"import", "texts", "-", "--dry-run"}, input), 0) << rig.err;
  const std::vector<std::string> dryRun = Lines(rig.out);
  ASSERT_EQ(dryRun.size(), 2u) << rig.out;
  ASSERT_EQ(rig.Run({"import", "texts", "-"}, input), 0) << rig.err;
  EXPECT_EQ(rig.Run({"diff", "texts", rig.Copy("VORN.EXE")}), 1) << rig.err;
  // The chat text differs in VORN.EXE and the looks text in VORN.OVR. A copy answers for the texts
  // of its own program, so each of these runs gives one of the dry run's two lines.
  EXPECT_EQ(Lines(rig.out), std::vector<std::string>{dryRun[0]});
  EXPECT_EQ(rig.Run({"diff", "texts", rig.Copy("VORN.OVR")}), 1) << rig.err;
  EXPECT_EQ(Lines(rig.out), std::vector<std::string>{dryRun[1]});
  EXPECT_EQ(rig.Run({"diff", "texts", rig.Copy("VORN.OVR"), "--json"}), 1) << rig.err;
  ASSERT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  const Json line = Json::parse(rig.out);
  EXPECT_EQ(line["part"], "looks");
  EXPECT_EQ(line["field"], looks);
  EXPECT_TRUE(line["new"].get<std::string>().starts_with("A tall one")) << line;
}

TEST(DiffCommandTest, AnAccountEmptiedOrTakenIntoUseIsOneLine) {
  UndoRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 2, "empty": true}])"), 0) << rig.err;
  // With one file given, that file is the old side and the game the new one, so the account goes
  // from Bram to empty. With two, the first is old: the next run names the game first and gets the
  // change the other way round.
  EXPECT_EQ(rig.Run({"diff", "players", rig.Copy("PLAYER.DAT")}), 1);
  EXPECT_EQ(rig.out, "account 2: Bram -> empty\n");
  EXPECT_EQ(rig.Run({"diff", "players", rig.dir.File("game/PLAYER.DAT"), rig.Copy("PLAYER.DAT")}), 1);
  EXPECT_EQ(rig.out, "account 2: empty -> Bram\n");
  EXPECT_EQ(rig.Run({"diff", "players", rig.dir.File("game/PLAYER.DAT"), rig.Copy("PLAYER.DAT"), "--json"}), 1);
  EXPECT_EQ(rig.out, R"({"account":2,"name":"Bram","field":"empty","old":true,"new":false})" "\n");
}

TEST(DiffCommandTest, AnEmptyAccountBeyondTheEndOfTheCopyIsNoDifference) {
  UndoRig rig;
  // 236 bytes are one account. Put at the end of the game's file it gives the game one account
  // more than the copy has, with bytes that are not all zero, and it still counts as empty.
  std::string emptyAccount(236, '\0');
  emptyAccount[0] = 1;
  emptyAccount[1] = 'X';
  rig.dir.Write("game/PLAYER.DAT", rig.dir.Read("game/PLAYER.DAT") + emptyAccount);
  EXPECT_EQ(rig.Run({"diff", "players", rig.Copy("PLAYER.DAT")}), 0) << rig.err;
  EXPECT_EQ(rig.out, "");
  EXPECT_EQ(rig.err, "");
}

TEST(DiffCommandTest, FilesLargerThanTheMemoryBudgetAreComparedInPieces) {
  UndoRig rig;
  // Some 13,000 accounts (3 MB), the sample's repeated: changes in the
  // first, a middle and the last of them.
  const std::string sample = rig.dir.Read("game/PLAYER.DAT");
  std::string large;
  while (large.size() < 3'000'000) large += sample;
  // Accounts count from 0, hence the 1 taken off. Whole samples were added, so the size divides by
  // 236 without rest and this is the account that ends the file.
  const std::size_t last = large.size() / 236 - 1;
  rig.dir.Write("game/PLAYER.DAT", large);
  rig.dir.Write("copy/PLAYER.DAT", large);
  const std::string input = R"([{"account": 1, "Gems": 77}, {"account": 6000, "Kids": 3}, {"account": )" +
                            std::to_string(last) + R"(, "Gems": 5}])";
  ASSERT_EQ(rig.Run({"import", "players", "-", "--dry-run"}, input), 0) << rig.err;
  const std::string dryRun = rig.out;
  ASSERT_EQ(Lines(dryRun).size(), 3u) << dryRun;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, input), 0) << rig.err;
  // The budget is set after the import, so the diff alone runs under it. One file is at least
  // 3,000,000 bytes and the budget is 1,000,000: neither file fits whole.
  ScopedMemoryBudget budget(1'000'000);
  EXPECT_EQ(rig.Run({"diff", "players", rig.Copy("PLAYER.DAT")}), 1) << rig.err;
  EXPECT_EQ(rig.out, dryRun);
  EXPECT_EQ(rig.err, "");
}

TEST(DiffCommandTest, ExitStatusesAreThoseOfDiff) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // "COPY/" stands for the copies' directory
    int status;
    const char* message;  // on standard error
  };
  // 0 means no difference and 2 that nothing could be compared; the 1 for a difference is met in
  // the tests above. Standard output stays empty in each of these cases.
  const Case cases[] = {
      {"the same values", {"diff", "players", "COPY/PLAYER.DAT"}, 0, ""},
      {"two copies", {"diff", "monsters", "COPY/VENEMY.DAT", "COPY/VENEMY.DAT"}, 0, ""},
      {"a missing file", {"diff", "players", "COPY/NONE.DAT"}, 2, "cannot open"},
      {"no whole account", {"diff", "players", "COPY/short"}, 2, "no whole number of accounts"},
      {"a program of another length", {"diff", "texts", "COPY/PLAYER.DAT"}, 2, "neither VORN.EXE"},
      {"a monster file too long", {"diff", "monsters", "COPY/VORN.OVR"}, 2, "no copy of VENEMY.DAT"},
      {"the program against its overlay", {"diff", "texts", "COPY/VORN.EXE", "COPY/VORN.OVR"}, 2, "a copy of VORN.EXE"},
      {"no file", {"diff", "players"}, 2, "diff needs OLD"},
      {"an unknown kind", {"diff", "areas", "COPY/PLAYER.DAT"}, 2, "nothing called \"areas\""},
  };
  UndoRig rig;
  // Nine bytes, less than the 236 of one account.
  rig.dir.Write("copy/short", "too short");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> arguments = rig.WithCopies(c.arguments);
    EXPECT_EQ(rig.Run(arguments), c.status) << rig.err;
    EXPECT_EQ(rig.out, "");
    // An empty message has its own branch: find would report it in any text, so an unexpected
    // error line would pass.
    if (*c.message == '\0') {
      EXPECT_EQ(rig.err, "");
    } else {
      EXPECT_NE(rig.err.find(c.message), std::string::npos) << rig.err;
    }
  }
}

// Restores and logs as the program makes them, in the rig's directory.
struct ProgramRig : UndoRig {
  // UndoRig is complete before inDir is made, so dir has its path and copy/ is filled by then.
  // With asTheProgram set, the saves of this rig leave copies and log lines in game/.
  ProgramRig() : inDir(dir.Path()) { asTheProgram = true; }
  // The commands run in the rig's own directory, so the messages name game/BACKUP/ by its relative
  // path.
  test::ScopedCurrentDirectory inDir;

  std::vector<std::string> Backups() const {
    std::vector<std::string> names;
    std::error_code error;
    // A missing BACKUP gives an empty list through the error code. The order of the entries is the
    // file system's, so a test that wants the newest must compare names.
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("game/BACKUP"), error)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  std::vector<Json> Log() const {
    std::vector<Json> lines;
    for (const std::string& line : Lines(dir.Read("game/VYK.LOG"))) lines.push_back(Json::parse(line));
    return lines;
  }
};

TEST(RestoreCommandTest, OneFieldOfOneAccountIsPutBackWithItsCopyAndLogLine) {
  ProgramRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 3, "Gems": 900, "Kids": 4}, {"account": 1, "Gems": 8}])"), 0)
      << rig.err;
  // The bytes after the import and before the restore: a dry run must leave them, and the
  // restore's own copy must equal them.
  const std::string imported = rig.dir.Read("game/PLAYER.DAT");
  const std::string before = rig.Copy("PLAYER.DAT");

  EXPECT_EQ(rig.Run({"restore", "players", before, "--account", "3", "--field", "Gems", "--dry-run"}), 0) << rig.err;
  EXPECT_EQ(rig.out, "account 3 (`@Red Vask): Gems 900 -> 3\n");
  EXPECT_EQ(rig.dir.Read("game/PLAYER.DAT"), imported);

  EXPECT_EQ(rig.Run({"restore", "players", before, "--account", "3", "--field", "Gems"}), 0) << rig.err;
  EXPECT_EQ(rig.err, "1 account changed, 1 field\n");
  // That field alone is as the copy has it.
  EXPECT_EQ(rig.Run({"diff", "players", before}), 1);
  // The import changed three fields. One is put back, so two still differ, told from the copy to
  // the game: Gems 1 -> 8 and Kids 3 -> 4.
  EXPECT_EQ(Lines(rig.out), (std::vector<std::string>{"account 1 (`!Mirelle`% the Pale): Gems 1 -> 8",
                                                      "account 3 (`@Red Vask): Kids 3 -> 4"}));
  // The import's copy and the restore's: each run copies the file as it found it.
  const std::vector<std::string> backups = rig.Backups();
  ASSERT_EQ(backups.size(), 2u);
  // The names end in the time, so the greater string is the newer copy. Two copies in one second
  // work too: the second gets .2 after the same name, and a longer string with the same start
  // compares greater.
  const std::string newest = std::max(backups[0], backups[1]);
  EXPECT_EQ(rig.dir.Read("game/BACKUP/" + newest), imported);

  const std::vector<Json> log = rig.Log();
  ASSERT_EQ(log.size(), 4u);
  const Json& restored = log.back();
  EXPECT_EQ(restored["by"], "restore");
  EXPECT_EQ(restored["file"], "PLAYER.DAT");
  EXPECT_EQ(restored["account"], 3);
  EXPECT_EQ(restored["name"], "`@Red Vask");
  EXPECT_EQ(restored["field"], "Gems");
  EXPECT_EQ(restored["old"], 900);
  EXPECT_EQ(restored["new"], 3);

  // Everything else that differs, then nothing.
  EXPECT_EQ(rig.Run({"restore", "players", before, "-q"}), 0) << rig.err;
  EXPECT_EQ(rig.err, "");
  EXPECT_EQ(rig.Run({"diff", "players", before}), 0) << rig.out;
  EXPECT_EQ(rig.Run({"restore", "players", before}), 0) << rig.err;
  EXPECT_EQ(rig.err, "no changes\n");
}

TEST(RestoreCommandTest, AnEmptiedAccountAndAMonsterComeBackWhole) {
  ProgramRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 2, "empty": true}])"), 0) << rig.err;
  ASSERT_EQ(rig.Run({"import", "monsters", "-"}, R"([{"record": 5, "Gold": 1, "Exp": 2}, {"record": 6, "Gold": 3}])"), 0)
      << rig.err;
  EXPECT_EQ(rig.Run({"restore", "players", rig.Copy("PLAYER.DAT")}), 0) << rig.err;
  EXPECT_EQ(rig.Run({"restore", "monsters", rig.Copy("VENEMY.DAT"), "--record", "5"}), 0) << rig.err;
  EXPECT_EQ(rig.err, "1 monster changed, 2 fields\n");
  EXPECT_EQ(rig.Run({"diff", "players", rig.Copy("PLAYER.DAT")}), 0) << rig.out;
  EXPECT_EQ(rig.Run({"diff", "monsters", rig.Copy("VENEMY.DAT")}), 1);
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_NE(rig.out.find("monster 6"), std::string::npos) << rig.out;
}

TEST(RestoreCommandTest, AShortCopyPutsBackOnlyTheMonstersItHoldsWhole) {
  UndoRig rig;
  // Two whole monsters and a part of the third: the game's third and later
  // monsters are not blanked by what the copy lacks.
  const std::string copy = rig.dir.Read("copy/VENEMY.DAT");
  // A monster takes 239 bytes and they are numbered from 1: the 578 bytes kept hold monster 1 (0
  // to 238), monster 2 (239 to 477) and the first 100 bytes of monster 3.
  rig.dir.Write("copy/VENEMY.DAT", copy.substr(0, 2 * 239 + 100));
  ASSERT_EQ(rig.Run({"import", "monsters", "-"}, R"([{"record": 2, "Gold": 1}, {"record": 3, "Gold": 2}])"), 0)
      << rig.err;
  EXPECT_EQ(rig.Run({"restore", "monsters", rig.Copy("VENEMY.DAT"), "--dry-run"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_NE(rig.out.find("monster 2"), std::string::npos) << rig.out;
  // Asked for by number, a monster the copy does not hold whole is an error with status 2. Without
  // a number it is passed over, and the run is a success.
  EXPECT_EQ(rig.Run({"restore", "monsters", rig.Copy("VENEMY.DAT"), "--record", "3"}), 2);
  EXPECT_NE(rig.err.find("holds no monster 3"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.Run({"restore", "monsters", rig.Copy("VENEMY.DAT")}), 0) << rig.err;
  EXPECT_EQ(rig.err, "1 monster changed, 1 field\n");

  // 100 bytes are less than one monster, so there is nothing that a restore could pick: status 1,
  // and the game stays as it was.
  rig.dir.Write("copy/VENEMY.DAT", copy.substr(0, 100));
  const std::string before = rig.GameFiles();
  EXPECT_EQ(rig.Run({"restore", "monsters", rig.Copy("VENEMY.DAT")}), 1);
  EXPECT_NE(rig.err.find("holds no whole monster"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.GameFiles(), before);
}

TEST(RestoreCommandTest, AWriteThatFailsLeavesTheGameAsItWas) {
  // Each round starts from a new rig and lets one later write fail, until a restore ends before it
  // reaches that write. Then failing is one more than the number of writes a whole restore makes,
  // which is why it outlives the loop.
  int failing = 1;
  for (;; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    UndoRig rig;
    ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 3, "Gems": 900}, {"account": 5, "Gems": 9}])"), 0);
    const std::string before = rig.GameFiles();
    int status = 0;
    {
      const test::FailingWrite failingWrite(failing);
      status = rig.Run({"restore", "players", rig.Copy("PLAYER.DAT")});
      // Asked inside the block, while failingWrite still exists. When nothing was struck the
      // restore went through, so the checks below, which expect a failure, are skipped.
      if (!write_faults::Struck()) break;
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(rig.err.find("nothing was written"), std::string::npos) << rig.err;
    EXPECT_EQ(rig.GameFiles(), before);
    ASSERT_LT(failing, 10) << "more writes than a restore of two fields makes";
  }
  // The journal's writes and the file's: at least two.
  EXPECT_GT(failing, 2);
}

TEST(RestoreCommandTest, AWrongCommandLineIsSaidAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
  };
  // Gold is a field of monsters, so for players it is as unknown as a misspelt one. The last two
  // cases are well formed and fail on the copy, which has no such account or monster; that too
  // gives 2.
  const Case cases[] = {
      {"an account of monsters", {"restore", "monsters", "COPY/VENEMY.DAT", "--account", "1"}, "--account is for players"},
      {"a record of players", {"restore", "players", "COPY/PLAYER.DAT", "--record", "1"}, "--record is for monsters"},
      {"a number that is none", {"restore", "players", "COPY/PLAYER.DAT", "--account", "3x"}, "needs a whole number"},
      {"an unknown field", {"restore", "players", "COPY/PLAYER.DAT", "--field", "Gold"}, "no field of players"},
      {"an account past the copy's last", {"restore", "players", "COPY/PLAYER.DAT", "--account", "999"}, "holds no account 999"},
      {"a monster past the copy's last", {"restore", "monsters", "COPY/VENEMY.DAT", "--record", "500"}, "holds no monster 500"},
  };
  UndoRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 3, "Gems": 900}])"), 0);
  const std::string before = rig.GameFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> arguments = rig.WithCopies(c.arguments);
    EXPECT_EQ(rig.Run(arguments), 2);
    EXPECT_NE(rig.err.find(c.message), std::string::npos) << rig.err;
    EXPECT_EQ(rig.GameFiles(), before);
  }
}

TEST(LogCommandTest, PrintsEachSavesFieldsAndPicksByAccountFieldAndTime) {
  ProgramRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 3, "Gems": 900, "Kids": 4}, {"account": 1, "Gems": 8}])"), 0);
  ASSERT_EQ(rig.Run({"import", "monsters", "-"}, R"([{"record": 5, "Gold": 1}])"), 0);
  EXPECT_EQ(rig.Log().size(), 4u);

  EXPECT_EQ(rig.RunPlain({"log", "--account", "3", "--field", "Kids"}), 0) << rig.err;
  const std::vector<std::string> lines = Lines(rig.out);
  ASSERT_EQ(lines.size(), 1u) << rig.out;
  EXPECT_TRUE(lines[0].ends_with(" (import) account 3 (`@Red Vask): Kids 3 -> 4")) << lines[0];
  EXPECT_EQ(rig.RunPlain({"log", "--record", "5", "--json"}), 0) << rig.err;
  ASSERT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_EQ(Json::parse(rig.out)["file"], "VENEMY.DAT");
  EXPECT_EQ(rig.RunPlain({"log", "--since", "2000-01-01"}), 0);
  EXPECT_EQ(Lines(rig.out).size(), 4u);
  EXPECT_EQ(rig.RunPlain({"log", "--since", "2999-01-01T00:00:00Z"}), 0);
  EXPECT_EQ(rig.out, "");
  EXPECT_EQ(rig.RunPlain({"log", "--since", "yesterday"}), 2);
  EXPECT_EQ(rig.RunPlain({"log", "--field", "GoldOnHnd"}), 2);
  EXPECT_NE(rig.err.find("no field of players, monsters or texts is called \"GoldOnHnd\""), std::string::npos) << rig.err;
  EXPECT_EQ(rig.RunPlain({"log", "--field", "Gold"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
}

TEST(LogCommandTest, ABadLineIsNamedAndPassedOverAndNoByteOfItActsOnTheTerminal) {
  ProgramRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 1, "Gems": 8}])"), 0);
  // One line so far, the good one. The log written below has four: this line, one that is not
  // JSON, one whose time cannot be read, and this line again with the planted name.
  std::string log = rig.dir.Read("game/VYK.LOG");
  // A name with a terminal's escape in it, as a hand-edited log may hold.
  std::string planted = log;
  // The backslashes are doubled so that the file gets JSON escapes and stays valid JSON; the two
  // control characters appear when the line is parsed. The 7 is the length of Mirelle.
  planted.replace(planted.find("Mirelle"), 7, "\\u001b[2J\\u009b");
  rig.dir.Write("game/VYK.LOG", log + "not json \x1b[2J\n" + R"({"time":"x","user":"u","by":"b","file":"f","field":"g"})" "\n" + planted);
  EXPECT_EQ(rig.RunPlain({"log"}), 1);
  EXPECT_EQ(Lines(rig.out).size(), 2u) << rig.out;
  EXPECT_EQ(rig.out.find('\x1b'), std::string::npos) << rig.out;
  // These two bytes are U+009B in UTF-8, a control character that terminals can take as the start
  // of a sequence, just as they take escape and [.
  EXPECT_EQ(rig.out.find("\xc2\x9b"), std::string::npos) << rig.out;
  EXPECT_NE(rig.err.find("VYK.LOG line 2: not valid JSON; passed over"), std::string::npos) << rig.err;
  EXPECT_NE(rig.err.find("VYK.LOG line 3: \"time\" is no RFC 3339 time; passed over"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.err.find('\x1b'), std::string::npos) << rig.err;
}

// Lines are picked by their members before they are parsed: each filter
// gives exactly the lines whose parsed members it takes, whatever form a
// hand-edited line has (blanks, escapes, other bytes, members in any order).
TEST(LogCommandTest, EachFilterGivesTheLinesWhoseParsedMembersItTakes) {
  ProgramRig rig;
  const std::string start = R"({"time":"2026-12-25T13:05:00Z","user":"u","by":"import","file":"PLAYER.DAT",)";
  const std::string later = R"({"time":"2026-12-26T08:00:00Z","user":"u","by":"import","file":"PLAYER.DAT",)";
  // The last two lines give the time twice, the 25th and then the 26th, once with an escape in the
  // second name. A pick made on the raw bytes and one made on the parsed line have to settle on
  // the same time.
  const std::vector<std::string> planted = {
      start + R"("account":3,"name":"Bram","field":"Gems","old":1,"new":2})",
      start + R"("account":30,"name":"Bram","field":"Gems","old":1,"new":2})",
      later + R"("account":3,"name":"Bram","field":"Kids","old":0,"new":-2})",
      later + R"("record":3,"name":"Wight","field":"Gold","old":1,"new":2})",
      later + R"("part":"chat","field":"Gems","old":"a","new":"b"})",
      R"({ "time": "2026-12-26T09:00:00Z", "user": "u", "by": "b", "file": "f", "account": 3, "field": "Gems", "old": 1, "new": 2 })",
      later + R"("account":3,"field":"G\u0065ms","old":"x\"y","new":"z"})",
      later + R"("\u0061ccount":3,"field":"Kids","old":1,"new":2})",
      later + R"("account":3,"name":"Bräm","field":"Kids","old":1,"new":2})",
      later + R"("field":"Kids","account":3,"old":true,"new":false,"extra":1.5})",
      later + R"("account":3,"record":5,"field":"Gems","old":1,"new":2})",
      R"({"time":"2026-12-25T14:05:00+01:00","user":"u","by":"b","file":"f","account":3,"field":"Gems","old":1,"new":2})",
      later + R"("account":3,"field":"Gems","old":1,"new":2})" "\r",
      later + R"("account":3,"field":"Gems","old":{"a":1},"new":2})",
      later + R"("account":03,"field":"Gems","old":1,"new":2})",
      later + R"("account":-3,"field":"Gems","old":1,"new":2})",
      later + R"("account":3,"field":"Gems","old":1,"new":2)",
      later + R"("account":30,"field":"K\u0069ds","old":1,"new":2})",
      start + R"("account":3,"field":"Gems","old":1,"new":2,"time":"2026-12-26T10:00:00Z"})",
      R"({"time":"2026-12-25T13:05:00Z","t\u0069me":"2026-12-26T10:00:00Z","user":"u","by":"b","file":"f","account":3,"field":"Gems","old":1,"new":2})",
  };
  std::string log;
  for (const std::string& line : planted) log += line + "\n";
  rig.dir.Write("VYK.LOG", log);
  ASSERT_EQ(rig.RunPlain({"log", "--json"}), 1);
  std::vector<Json> every;
  for (const std::string& line : Lines(rig.out)) every.push_back(Json::parse(line));
  // Twenty lines are planted and four are passed over, hence the status of 1. Among the four are
  // the account 03 and the line without its closing brace, which are not JSON.
  ASSERT_EQ(every.size(), 16u) << rig.out;
  // A line as VYK writes it comes back as it stands.
  EXPECT_EQ(Lines(rig.out)[0], planted[0]);
  EXPECT_EQ(Json::parse(Lines(rig.out)[5]), Json::parse(planted[5]));

  struct Case {
    std::vector<std::string> filter;
    std::function<bool(const Json& line)> takes;
  };
  // A line without the member gives -1, a number that none of the filters asks for.
  const auto number = [](const Json& line, const char* member) { return line.contains(member) ? line[member].get<int>() : -1; };
  // Times are compared as text, which is right for these lines: the one written with an offset,
  // 14:05:00+01:00 on the 25th, lies before the 26th either way.
  const auto since = [](const Json& line) { return line["time"].get<std::string>() >= "2026-12-26T00:00:00Z"; };
  // Account and record join as either one, so 30 and 3 take lines of both kinds; a field or a time
  // must hold besides. The functions in takes read the parsed line, which makes them the measure
  // for the filters.
  const Case cases[] = {
      {{"--account", "3"}, [&](const Json& line) { return number(line, "account") == 3; }},
      {{"--record", "3"}, [&](const Json& line) { return number(line, "record") == 3; }},
      {{"--field", "Gems"}, [](const Json& line) { return line["field"] == "Gems"; }},
      {{"--field", "Kids"}, [](const Json& line) { return line["field"] == "Kids"; }},
      {{"--since", "2026-12-26T00:00:00Z"}, since},
      {{"--account", "3", "--field", "Kids"}, [&](const Json& line) { return number(line, "account") == 3 && line["field"] == "Kids"; }},
      {{"--account", "30", "--record", "3"}, [&](const Json& line) { return number(line, "account") == 30 || number(line, "record") == 3; }},
      {{"--since", "2026-12-26T00:00:00Z", "--field", "Gems"}, [&](const Json& line) { return since(line) && line["field"] == "Gems"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter[0] + " " + c.filter[1]);
    std::vector<std::string> arguments = {"log", "--json"};
    arguments.insert(arguments.end(), c.filter.begin(), c.filter.end());
    rig.RunPlain(arguments);
    std::vector<Json> picked;
    for (const std::string& line : Lines(rig.out)) picked.push_back(Json::parse(line));
    std::vector<Json> expected;
    std::copy_if(every.begin(), every.end(), std::back_inserter(expected), c.takes);
    // Two empty lists would be equal and prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(picked, expected);
  }
}

// Lines that cannot be picked are passed over by a search of each block:
// over a log of many blocks, those picked are all there, lines that cross
// from one block to the next among them, and a bad line is still named by
// its number.
TEST(LogCommandTest, APickOverManyBlocksFindsEveryLineAndNumbersThemAll) {
  ProgramRig rig;
  constexpr int kLines = 30000;
  std::string log;
  std::size_t expected = 0;
  for (int k = 0; k < kLines; ++k) {
    log += R"({"time":"2026-12-25T13:05:00Z","user":"u","by":"import","file":"PLAYER.DAT","account":)" +
           std::to_string(k % 997) + R"(,"name":"Bram the )" + std::to_string(k) + R"(","field":")" +
           (k % 5 == 0 ? "Kids" : "Gems") + R"(","old":1,"new":2})" "\n";
    // The accounts go round from 0 to 996, so account 7 comes at k = 7, 1004 and so on up to
    // 29917: 31 lines. The k in the name puts a 7 into many other lines, which must not be picked.
    expected += k % 997 == 7 ? 1 : 0;
  }
  // This line holds the word account and a 7, and the pick by account reports it, with status 1.
  // It holds nothing of Kids, and the pick by that field ends with 0.
  log += "account 7 is not json\n";
  rig.dir.Write("VYK.LOG", log);
  ASSERT_GT(log.size(), std::size_t{3} << 20);
  EXPECT_EQ(rig.RunPlain({"log", "--json", "--account", "7"}), 1);
  const std::vector<std::string> picked = Lines(rig.out);
  EXPECT_EQ(picked.size(), expected);
  for (const std::string& line : picked) EXPECT_NE(line.find(R"("account":7,)"), std::string::npos) << line;
  // The bad line comes after 30,000 others, and its number is right only if the lines skipped by
  // the search are counted too.
  EXPECT_NE(rig.err.find("VYK.LOG line " + std::to_string(kLines + 1) + ": not valid JSON; passed over"), std::string::npos)
      << rig.err;  EXPECT_EQ(rig.RunPlain({"log", "--json", "--field", "Kids"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), std::size_t{kLines / 5});
  for (const std::string& line : Lines(rig.out)) EXPECT_NE(line.find(R"("field":"Kids")"), std::string::npos) << line;
}

// A hand-edited log with a control byte in every column: the text shows the
// byte the one way wherever it stands, and --json gives back what was there.
TEST(LogCommandTest, AControlByteLooksTheSameInEveryColumnAndTheJsonKeepsIt) {
  struct Case {
    std::string byte;
    std::string shown;
  };
  // The zero byte is built with its length, as a string made from a literal would end at it and be
  // empty. The last case is two bytes long, the UTF-8 form of U+009B.
  const Case cases[] = {
      {"\x1b", "\\u001b"}, {"\x07", "\\u0007"}, {std::string(1, '\0'), "\\u0000"}, {"\t", "\\t"},
      {"\n", "\\n"},       {"\r", "\\r"},       {"\x7f", "\\u007f"},               {"\xc2\x9b", "\\u009b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ProgramRig rig;
    const std::string b = c.byte;
    const Json field = {{"time", "2026-12-25T13:05:00Z"}, {"user", "u" + b}, {"by", "b" + b}, {"file", "PLAYER.DAT"},
                        {"account", 1}, {"name", "n" + b}, {"field", "f" + b}, {"old", "o" + b}, {"new", "w" + b}};
    // An account taken into use: the text shows the name in place of the field and its values, so
    // this line tests the name's column in a second form of output.
    Json emptied = field;
    emptied["field"] = "empty";
    emptied["old"] = true;
    emptied["new"] = false;
    const Json part = {{"time", "2026-12-25T13:05:00Z"}, {"user", "u" + b}, {"by", "b" + b}, {"file", "VORN.EXE"},
                       {"part", "p" + b}, {"field", "f" + b}, {"old", 1}, {"new", 2}};
    const std::vector<Json> planted = {field, emptied, part};
    std::string log;
    // dump escapes a newline inside a value, so each entry stays on one line of the log whatever
    // the byte is.
    for (const Json& line : planted) log += line.dump() + "\n";
    rig.dir.Write("game/VYK.LOG", log);

    ASSERT_EQ(rig.RunPlain({"log"}), 0) << rig.err;
    const std::string s = c.shown;
    // The time as local time with its offset.
    const std::string who = Rfc3339Time(*TimeOfRfc3339("2026-12-25T13:05:00Z")) + " u" + s + " (b" + s + ") ";
    EXPECT_EQ(Lines(rig.out), (std::vector<std::string>{
                                  who + "account 1 (n" + s + "): f" + s + " \"o" + s + "\" -> \"w" + s + "\"",
                                  who + "account 1: empty -> n" + s,
                                  who + "p" + s + ": f" + s + " 1 -> 2",
                              }));

    ASSERT_EQ(rig.RunPlain({"log", "--json"}), 0) << rig.err;
    const std::vector<std::string> lines = Lines(rig.out);
    ASSERT_EQ(lines.size(), planted.size()) << rig.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // With exceptions turned off, a line that is no JSON becomes a discarded value, which
      // compares unequal and fails the check without ending the test.
      EXPECT_EQ(Json::parse(lines[i], nullptr, false), planted[i]) << lines[i];
    }
    for (const std::string& out : {rig.out, rig.err}) {
      for (const char byte : out) EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7f)) << static_cast<int>(byte);
      EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << out;
    }
  }
}

TEST(BackupsCommandTest, ListsTheCopiesNewestFirstWithTimeAndSize) {
  const test::ScopedTimeZone zone{"XMT-1"};
  ProgramRig rig;
  EXPECT_EQ(rig.RunPlain({"backups"}), 0);
  EXPECT_EQ(rig.out, "no copies: there is no game/BACKUP/\n");
  std::filesystem::create_directory(rig.dir.File("game/BACKUP"));
  rig.dir.Write("game/BACKUP/PLAYER.DAT.20261224-201500", "1234");
  // Two copies of the same second: the one with .2 is the later and is listed first. The sizes
  // printed, 4, 5 and 2, are the lengths of the planted contents.
  rig.dir.Write("game/BACKUP/PLAYER.DAT.20261224-201500.2", "12345");
  rig.dir.Write("game/BACKUP/VENEMY.DAT.20261225-090000", "12");
  rig.dir.Write("game/BACKUP/notes.txt", "mine");
  EXPECT_EQ(rig.RunPlain({"backups"}), 0) << rig.err;
  EXPECT_EQ(rig.out,
            "VENEMY.DAT.20261225-090000  2026-12-25T09:00:00+01:00  2 bytes  before a save not on record\n"
            "PLAYER.DAT.20261224-201500.2  2026-12-24T20:15:00+01:00  5 bytes  before a save not on record\n"
            "PLAYER.DAT.20261224-201500  2026-12-24T20:15:00+01:00  4 bytes  before a save not on record\n");
  EXPECT_EQ(rig.RunPlain({"backups", "monsters"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_EQ(rig.RunPlain({"backups", "areas"}), 2);

  // Three copies are there, so an unreadable directory must not be taken for an empty one. The
  // failure is disarmed before the checks, so that it reaches no other listing.
  directory_faults::FailListingsOf("game/BACKUP", EIO);
  const int status = rig.RunPlain({"backups"});
  directory_faults::Disarm();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(rig.out, "");
  EXPECT_EQ(rig.err, "vyk: cannot read the directory game/BACKUP/: Input/output error\n");
}

TEST(BackupsCommandTest, AWrongKeepingCountIsSaidWithoutClaimingTheCopyWasNotMade) {
  ProgramRig rig;
  ::setenv("VYK_KEEP_LAST", "abc", 1);
  // The status is kept and the variable removed before anything is checked: the environment
  // belongs to the whole process, and later tests would read it too.
  const int status = rig.Run({"import", "players", "-"}, R"([{"account": 1, "Gems": 8}])");
  ::unsetenv("VYK_KEEP_LAST");
  EXPECT_EQ(status, 0) << rig.err;
  EXPECT_NE(rig.err.find("VYK_KEEP_LAST must be a whole number from 0 to 10000; 5 is kept\n"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.err.find("without a copy"), std::string::npos) << rig.err;
  EXPECT_EQ(rig.Backups().size(), 1u);
}

}  // namespace
}  // namespace vyk

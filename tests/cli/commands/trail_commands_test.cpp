// The game's trail (copies and log) as a sysop settling a player's complaint
// meets it: found from the game whichever directory a command runs in, put
// back line by line with revert, a copy telling which save it came before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_rig.h"
#include "editing/field_json.h"
#include "history/change_log.h"
#include "support/scoped_time_zone.h"
#include "support/text_lines.h"

namespace vyk {
namespace {

using test::Lines;

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The game with its trail kept as the program keeps it, the commands run
// from a directory of their own ("elsewhere", no VYK.CFG in it) with --game.
struct TrailRig : CliRig {
  // With asTheProgram set, a save makes its copy and its log line; GameWrites turns it off for its
  // one run.
  TrailRig() { asTheProgram = true; }
  // POSIX counts the hours west of Greenwich, so XMT-1 lies one hour east: 20:00 UTC prints as
  // 21:00:00+01:00. The tests compare such offsets, which the machine's own zone would change.
  test::ScopedTimeZone zone{"XMT-1"};
  // Members are initialised in the order they are declared, after the base class: dir exists here,
  // and the directory made here exists when inElsewhere enters it. Moved below inElsewhere, this
  // line would come too late.
  bool madeElsewhere = std::filesystem::create_directory(dir.File("elsewhere"));
  test::ScopedCurrentDirectory inElsewhere{dir.File("elsewhere")};

  // A change the game makes while VYK is not looking: no copy, no log line.
  void GameWrites(const std::string& input) {
    // EXPECT_EQ goes on after a failure, so the flag is set back in that case too. Left false, it
    // would keep the later saves of a test out of the copies and the log.
    asTheProgram = false;
    EXPECT_EQ(Run({"import", "players", "-", "-q"}, input), 0) << err;
    asTheProgram = true;
  }
  // The number is the index of the account's line, counted from 0: account 2 is the third line.
  // The export replaces out and err, so a test must check what an earlier command printed before
  // it calls this.
  Json Account(int number) {
    EXPECT_EQ(Run({"export", "players", "--lines"}), 0) << err;
    return Json::parse(Lines(out).at(static_cast<std::size_t>(number)));
  }
  // Reads the file anew at each call, in the file's order, so back() is the line written last.
  // Json::parse throws on a line that is not JSON, which ends the test as failed.
  std::vector<Json> Log() const {
    std::vector<Json> lines;
    for (const std::string& line : Lines(dir.Read("game/VYK.LOG"))) lines.push_back(Json::parse(line));
    return lines;
  }
  std::vector<std::string> Copies() const {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a BACKUP that does not exist yields an empty list and no
    // exception. The entries come in no set order, so the tests take at(0) where a single copy
    // exists and otherwise just count.
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("game/BACKUP"), error)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST(GameTrailTest, EveryCommandWritesAndReadsTheTrailBesideTheGame) {
  TrailRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 1, "Gems": 8}])"), 0) << rig.err;
  // Nothing beside the directory the command ran in.
  EXPECT_FALSE(rig.dir.Exists("elsewhere/BACKUP"));
  EXPECT_FALSE(rig.dir.Exists("elsewhere/VYK.LOG"));
  EXPECT_EQ(rig.Copies().size(), 1u);
  ASSERT_EQ(rig.Log().size(), 1u);
  // log and backups find them from the game, here as from the game's own
  // directory (VYK.CFG there names the game).
  EXPECT_EQ(rig.Run({"log"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_EQ(rig.Run({"backups"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  const test::ScopedCurrentDirectory inTheGamesHome(rig.dir.Path());
  EXPECT_EQ(rig.RunPlain({"log"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_EQ(rig.RunPlain({"backups", "players"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_EQ(rig.RunPlain({"backups", "monsters"}), 0) << rig.err;
  EXPECT_EQ(rig.out, "no copies of monsters in game/BACKUP/\n");
}

TEST(GameTrailTest, AnOlderTrailBesideVykCfgIsStillRead) {
  TrailRig rig;
  // What an earlier release left beside VYK.CFG: a copy and a log line.
  std::filesystem::create_directory(rig.dir.File("BACKUP"));
  // The time in a copy's name is local: 20261224-201500 is listed below as 20:15:00+01:00, which
  // is 19:15 UTC. The log line planted next says 20:15 UTC, so the two times are an hour apart.
  rig.dir.Write("BACKUP/PLAYER.DAT.20261224-201500", rig.dir.Read("game/PLAYER.DAT"));
  const Json old = {{"time", "2026-12-24T20:15:00Z"}, {"user", "sysop"}, {"by", "import"}, {"file", "PLAYER.DAT"},
                    {"account", 3}, {"field", "Gems"}, {"old", 3}, {"new", 4}};
  rig.dir.Write("VYK.LOG", old.dump() + "\n");
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 1, "Gems": 8}])"), 0) << rig.err;
  const test::ScopedCurrentDirectory inTheGamesHome(rig.dir.Path());
  EXPECT_EQ(rig.RunPlain({"log"}), 0) << rig.err;
  const std::vector<std::string> lines = Lines(rig.out);
  ASSERT_EQ(lines.size(), 2u) << rig.out;
  // The older trail's line comes first here and its copy second below, because log runs oldest
  // first and backups newest first.
  EXPECT_TRUE(lines[0].ends_with("account 3: Gems 3 -> 4")) << lines[0];
  EXPECT_EQ(rig.RunPlain({"backups"}), 0) << rig.err;
  ASSERT_EQ(Lines(rig.out).size(), 2u) << rig.out;
  EXPECT_TRUE(Lines(rig.out)[1].starts_with("PLAYER.DAT.20261224-201500  2026-12-24T20:15:00+01:00")) << rig.out;
  // A restore finds that copy by its name.
  EXPECT_EQ(rig.RunPlain({"restore", "players", "PLAYER.DAT.20261224-201500", "--dry-run"}), 0) << rig.err;
  EXPECT_TRUE(Holds(rig.out, "account 1")) << rig.out;
  // From elsewhere, the older trail is not the game's: only the game's own.
  const test::ScopedCurrentDirectory away(rig.dir.File("elsewhere"));
  EXPECT_EQ(rig.Run({"log"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
}

TEST(RevertCommandTest, TheDisputeIsSettledWithLogRevertAndBackups) {
  TrailRig rig;
  // The player had earned 5000 gems; the evening's import took them and his name.
  rig.GameWrites(R"([{"account": 2, "Gems": 5000}])");
  // This is the one save in the log at this point; the 5000 before it and the 3 after it go in
  // without a line. That gives revert one field still as the save left it, PlayerName, and one
  // that moved on, Gems.
  ASSERT_EQ(rig.Run({"import", "players", "-", "-q"}, R"([{"account": 2, "Gems": 0, "PlayerName": "Mallory"}])"), 0)
      << rig.err;
  // Since then the game gave him 3 gems.
  rig.GameWrites(R"([{"account": 2, "Gems": 3}])");

  EXPECT_EQ(rig.Run({"log", "--account", "2"}), 0) << rig.err;
  const std::vector<std::string> logged = Lines(rig.out);
  ASSERT_EQ(logged.size(), 2u) << rig.out;
  EXPECT_TRUE(Holds(logged[0], "+01:00 ")) << logged[0];
  // The order is not that of the input: Gems was given first and is logged second. The name in
  // brackets is the one from before the save.
  EXPECT_TRUE(logged[0].ends_with(" (import) account 2 (Bram): PlayerName \"Bram\" -> \"Mallory\"")) << logged[0];
  EXPECT_TRUE(logged[1].ends_with("Gems 5000 -> 0")) << logged[1];

  // The dry run says what would be put back and what is left, writing nothing.
  const std::string before = rig.GameFiles();
  EXPECT_EQ(rig.Run({"revert", "--last", "--dry-run"}), 1) << rig.err;
  // The change is told under the name in the file now, Mallory, while the refusal on standard
  // error uses the name from before the save, Bram. Status 1 means that something picked was left.
  EXPECT_EQ(rig.out, "account 2 (Mallory): PlayerName \"Mallory\" -> \"Bram\"\n");
  EXPECT_TRUE(Holds(rig.err, "left account 2 (Bram): Gems: it is 3 now, not 0 as the save of ")) << rig.err;
  EXPECT_TRUE(Holds(rig.err, "--force puts 5000 back")) << rig.err;
  EXPECT_EQ(rig.GameFiles(), before);

  // The name comes back; the gems are left, and said.
  EXPECT_EQ(rig.Run({"revert", "--last"}), 1) << rig.err;
  EXPECT_TRUE(Holds(rig.err, "1 account changed, 1 field")) << rig.err;
  EXPECT_TRUE(Holds(rig.err, "left account 2 (Bram): Gems")) << rig.err;
  EXPECT_EQ(rig.Account(2)["PlayerName"], "Bram");
  EXPECT_EQ(rig.Account(2)["Gems"], 3);
  const Json reverted = rig.Log().back();
  EXPECT_EQ(reverted["by"], "revert");
  EXPECT_EQ(reverted["field"], "PlayerName");

  // The sysop decides the 5000 stand: --force writes them over the 3.
  EXPECT_EQ(rig.Run({"revert", "--since", "2000-01-01", "--account", "2", "--field", "Gems", "--force"}), 0) << rig.err;
  // Of the lines since 2000, one is about the Gems of account 2, the import's 5000 -> 0; the
  // revert above logged PlayerName alone. Nothing is left this time, so the status is 0.
  EXPECT_EQ(rig.Account(2)["Gems"], 5000);

  // Every copy says which save it was made before.
  EXPECT_EQ(rig.Run({"backups", "players"}), 0) << rig.err;
  const std::vector<std::string> copies = Lines(rig.out);
  // Three saves made a copy: the import, the revert of the name and the forced one. The two writes
  // of the game add none, and neither does the dry run.
  ASSERT_EQ(copies.size(), 3u) << rig.out;
  EXPECT_TRUE(Holds(copies[0], "+01:00  ")) << copies[0];
  EXPECT_TRUE(Holds(copies[0], "before the save of ")) << copies[0];
  EXPECT_TRUE(copies[0].ends_with(" by revert, 1 field changed")) << copies[0];
  EXPECT_TRUE(copies[1].ends_with(" by revert, 1 field changed")) << copies[1];
  EXPECT_TRUE(copies[2].ends_with(" by import, 2 fields changed")) << copies[2];
}

TEST(RevertCommandTest, EachLineOfOneSaveCarriesItsIdSoAWholeImportGoesBack) {
  TrailRig rig;
  const Json before1 = rig.Account(1);
  const Json before4 = rig.Account(4);
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 1, "Gems": 77}, {"account": 4, "Kids": 3, "Gems": 9}])"),
            0);
  ASSERT_EQ(rig.Run({"import", "monsters", "-"}, R"([{"record": 5, "Gold": 1}])"), 0);
  const std::vector<Json> log = rig.Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0]["save"], log[2]["save"]);
  EXPECT_NE(log[0]["save"], log[3]["save"]);
  // The last save is the monsters' import, so this takes back Gold and leaves the players' three
  // fields for the next command.
  EXPECT_EQ(rig.Run({"revert", "--last"}), 0) << rig.err;
  // Gems and Kids keep out the lines about Gold, the import's and that of the revert just made,
  // which the time alone would pick too.
  EXPECT_EQ(rig.Run({"revert", "--since", "2000-01-01", "--field", "Gems", "--field", "Kids"}), 0) << rig.err;
  EXPECT_EQ(rig.Account(1), before1);
  EXPECT_EQ(rig.Account(4), before4);
  // Each field of the log's newest lines went back in one save per kind.
  EXPECT_EQ(rig.Run({"diff", "players", rig.dir.File("game/BACKUP/" + rig.Log().front()["copy"].get<std::string>())}), 0)
      << rig.out;
}

TEST(RevertCommandTest, AWrongCommandLineIsSaidAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {"nothing picked", {"revert"}, "revert needs --last, --since TIME"},
      {"--last with a time", {"revert", "--last", "--since", "2000-01-01"}, "without --since and --until"},
      {"--until alone", {"revert", "--until", "2000-01-01"}, "--until needs --since"},
      {"a time that is none", {"revert", "--since", "yesterday"}, "--since needs a time"},
      {"a field that is none", {"revert", "--last", "--field", "gems"}, "did you mean Gems?"},
  };
  TrailRig rig;
  // Puts a save in the log, so that a wrong command line taken as a good one would have something
  // to revert and would show in GameFiles.
  ASSERT_EQ(rig.Run({"import", "players", "-"}, R"([{"account": 3, "Gems": 900}])"), 0);
  const std::string before = rig.GameFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rig.Run(c.arguments), 2);
    EXPECT_TRUE(Holds(rig.err, c.message)) << rig.err;
    EXPECT_EQ(rig.GameFiles(), before);
  }
}

TEST(RestoreCommandTest, NamesTheFieldsChangedOutsideVykAndItsLogLinesNameTheCopy) {
  TrailRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-", "-q"}, R"([{"account": 2, "Gems": 0, "Kids": 5}])"), 0);
  const std::string copy = rig.Copies().at(0);
  rig.GameWrites(R"([{"account": 2, "Gems": 3}])");
  EXPECT_EQ(rig.Run({"restore", "players", copy, "--dry-run"}), 0) << rig.err;
  // Both fields differ from the copy, but Kids is still the 5 VYK wrote. Gems, 3 where VYK wrote
  // 0, is the one the warning names.
  EXPECT_EQ(Lines(rig.out).size(), 2u) << rig.out;
  EXPECT_TRUE(Holds(rig.err, "changed outside VYK since: account 2 (Bram): Gems is 3 in the file, not 0 as VYK "
                             "last wrote it (import, "))
      << rig.err;
  EXPECT_FALSE(Holds(rig.err, "Kids")) << rig.err;
  EXPECT_EQ(rig.Run({"restore", "players", copy}), 0) << rig.err;
  EXPECT_TRUE(Holds(rig.err, "changed outside VYK since: account 2 (Bram): Gems")) << rig.err;
  const Json restored = rig.Log().back();
  EXPECT_EQ(restored["by"], "restore");
  EXPECT_EQ(restored["from"], copy);
}

TEST(FieldNamesTest, AnUnknownFieldIsAnsweredWithTheNearestNames) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // No file x is made, yet the answer is about the field. The last message ends right after the
  // name: with nothing near enough, no suggestion follows.
  const Case cases[] = {
      {{"diff", "players", "x", "--field", "gems"}, "no field of players is called \"gems\"; did you mean Gems?"},
      {{"restore", "monsters", "x", "--field", "Gld"}, "no field of monsters is called \"Gld\"; did you mean Gold?"},
      {{"log", "--field", "GoldOnHnd"}, "is called \"GoldOnHnd\"; did you mean GoldOnHand?"},
      {{"log", "--field", "Frobnication"}, "no field of players, monsters or texts is called \"Frobnication\"\n"},
  };
  TrailRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(rig.Run(c.arguments), 2);
    EXPECT_TRUE(Holds(rig.err, c.message)) << rig.err;
  }
}

TEST(DiffCommandTest, PicksAccountsRecordsAndFields) {
  TrailRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-", "-q"}, R"([{"account": 1, "Gems": 7, "Kids": 5}, {"account": 4, "Gems": 9}])"),
            0);
  const std::string copy = rig.dir.File("game/BACKUP/" + rig.Copies().at(0));
  EXPECT_EQ(rig.Run({"diff", "players", copy, "--account", "1"}), 1);
  EXPECT_EQ(Lines(rig.out).size(), 2u) << rig.out;
  EXPECT_EQ(rig.Run({"diff", "players", copy, "--field", "Gems"}), 1);
  EXPECT_EQ(Lines(rig.out).size(), 2u) << rig.out;
  // Account and field narrow together: account 4 changed in Gems and account 1 in Gems and Kids,
  // so the pair matches nothing and the status is 0, as for equal files.
  EXPECT_EQ(rig.Run({"diff", "players", copy, "--account", "4", "--field", "Kids"}), 0);
  EXPECT_EQ(rig.out, "");
  EXPECT_EQ(rig.Run({"diff", "players", copy, "--record", "4"}), 2);
  EXPECT_TRUE(Holds(rig.err, "--record is for monsters")) << rig.err;
}

TEST(LogCommandTest, TimesAreLocalWithTheirOffsetAndUntilEndsThePick) {
  TrailRig rig;
  std::string log;
  for (const char* time : {"2026-12-24T20:00:00Z", "2026-12-25T09:30:00+01:00", "2026-12-26T00:00:00Z"}) {
    const Json line = {{"time", time}, {"user", "u"}, {"by", "import"}, {"file", "PLAYER.DAT"},
                       {"account", 1}, {"field", "Gems"}, {"old", 1}, {"new", 2}};
    log += line.dump() + "\n";
  }
  rig.dir.Write("game/VYK.LOG", log);
  EXPECT_EQ(rig.Run({"log"}), 0) << rig.err;
  const std::vector<std::string> lines = Lines(rig.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("2026-12-24T21:00:00+01:00 u (import)")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("2026-12-25T09:30:00+01:00 ")) << lines[1];
  // Local time an hour east: 2026-12-25 09:30 here is 08:30 UTC.
  EXPECT_EQ(rig.Run({"log", "--since", "2026-12-25 09:30", "--until", "2026-12-25 23:59"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  // In UTC the three lines are at 20:00 on the 24th, 08:30 on the 25th and 00:00 on the 26th. From
  // 09:00 on the 25th just the last is left; until 08:30 takes two, as a line at the very limit
  // counts.
  EXPECT_EQ(rig.Run({"log", "--since", "2026-12-25T09:00:00Z"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 1u) << rig.out;
  EXPECT_EQ(rig.Run({"log", "--until", "2026-12-25T08:30:00Z"}), 0) << rig.err;
  EXPECT_EQ(Lines(rig.out).size(), 2u) << rig.out;
}

TEST(LogCommandTest, EveryGenerationIsReadOldestFirst) {
  TrailRig rig;
  const auto line = [](int gems) {
    return Json{{"time", "2026-12-24T20:00:00Z"}, {"user", "u"}, {"by", "import"}, {"file", "PLAYER.DAT"},
                {"account", 1}, {"field", "Gems"}, {"old", gems}, {"new", gems + 1}}.dump() + "\n";
  };
  rig.dir.Write("game/VYK.LOG", line(0));
  for (int generation = 1; generation <= 5; ++generation) rig.dir.Write("game/VYK.LOG." + std::to_string(generation), line(generation));
  EXPECT_EQ(rig.Run({"log"}), 0) << rig.err;
  const std::vector<std::string> lines = Lines(rig.out);
  ASSERT_EQ(lines.size(), 6u) << rig.out;
  // The six lines have the same time, so the order comes from the files: VYK.LOG.5 is the oldest
  // and gives 5 -> 6 first, VYK.LOG the newest and gives 0 -> 1 last.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(lines[static_cast<std::size_t>(i)].ends_with("Gems " + std::to_string(5 - i) + " -> " + std::to_string(6 - i))) << lines[static_cast<std::size_t>(i)];
}

TEST(RebuildCommandTest, ARebuildOverAFileKeepsItInTheTrailAndIsLogged) {
  TrailRig rig;
  const std::string areas = rig.dir.File("AREAS.TXT");
  const std::string inn = "3=" + rig.dir.File("NEWINN.TXT");
  // The command runs in elsewhere, and the trail still goes to game/, beside the file that is
  // rebuilt.
  const std::string out = rig.dir.File("game/TOWN.TXT");
  rig.dir.Write("game/TOWN.TXT", "the sysop's own town\n");
  EXPECT_EQ(rig.RunPlain({"rebuild", areas, out, "--replace", inn, "-q"}), 1);
  EXPECT_EQ(rig.dir.Read("game/TOWN.TXT"), "the sysop's own town\n");
  EXPECT_EQ(rig.RunPlain({"rebuild", areas, out, "--replace", inn, "--force", "-q"}), 0) << rig.err;
  EXPECT_NE(rig.dir.Read("game/TOWN.TXT"), "the sysop's own town\n");
  const std::vector<std::string> copies = rig.Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0].starts_with("TOWN.TXT.")) << copies[0];
  EXPECT_EQ(rig.dir.Read("game/BACKUP/" + copies[0]), "the sysop's own town\n");
  const std::vector<Json> log = rig.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["by"], "rebuild");
  EXPECT_EQ(log[0]["file"], "TOWN.TXT");
  EXPECT_EQ(log[0]["copy"], copies[0]);
  EXPECT_EQ(log[0]["areas"], Json::array({"3"}));
  EXPECT_EQ(rig.Run({"log"}), 0) << rig.err;
  EXPECT_TRUE(rig.out.ends_with(" (rebuild) TOWN.TXT: rebuilt, areas 3 replaced\n")) << rig.out;
  EXPECT_EQ(rig.Run({"backups"}), 0) << rig.err;
  EXPECT_TRUE(rig.out.ends_with(" by rebuild, 1 area replaced\n")) << rig.out;
  // A new file replaces nothing: no copy, no line.
  EXPECT_EQ(rig.RunPlain({"rebuild", areas, rig.dir.File("game/NEW.TXT"), "-q"}), 0) << rig.err;
  EXPECT_EQ(rig.Copies().size(), 1u);
  EXPECT_EQ(rig.Log().size(), 1u);
}

TEST(RevertCommandTest, ForceWritesOverTheValueNowButNotOverAGapBetweenOlderLines) {
  TrailRig rig;
  ASSERT_EQ(rig.Run({"import", "players", "-", "-q"}, R"([{"account": 2, "Gems": 10}])"), 0);
  rig.GameWrites(R"([{"account": 2, "Gems": 11}])");
  ASSERT_EQ(rig.Run({"import", "players", "-", "-q"}, R"([{"account": 2, "Gems": 20}])"), 0);
  // The log now has two lines on these Gems, one ending in 10 and one 11 -> 20. The steps 10 -> 11
  // and 20 -> 21 have none, so the older line's 10 does not meet the newer one's 11, nor its 20
  // the file's 21.
  rig.GameWrites(R"([{"account": 2, "Gems": 21}])");
  // Newest first: 21 is no longer the 20 written, so it is left.
  EXPECT_EQ(rig.Run({"revert", "--since", "2000-01-01", "--field", "Gems"}), 1);
  EXPECT_EQ(rig.Account(2)["Gems"], 21);
  // Forced, the newest line puts 11 back; the older one wrote 10, which the
  // game moved to 11 before: left, and said.
  EXPECT_EQ(rig.Run({"revert", "--since", "2000-01-01", "--field", "Gems", "--force"}), 1);
  EXPECT_TRUE(Holds(rig.err, "it moved on from 10 as the save of ")) << rig.err;
  EXPECT_EQ(rig.Account(2)["Gems"], 11);
}

}  // namespace
}  // namespace vyk

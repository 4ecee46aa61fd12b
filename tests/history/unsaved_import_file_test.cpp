/*
 * Ends editor visits by a signal and checks that unsaved changes are kept as a JSON import file,
 * with a note beside it for the next start. A visit plays scripted keys until the signal comes at
 * the following key wait; a hook set beforehand calls KeepUnsavedChanges, and EndOfRun unwinds to
 * the visit. The kept file then goes through the import schema and the import command, next to a
 * hand-written file of the same changes. The last tests call the file writer and the note reader
 * directly.
 */
#include "history/unsaved_import_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "cli/cli_rig.h"
#include "cli/json/json_schema.h"
#include "cli/json/json_schema_validator.h"
#include "game_program/dragon_editor.h"
#include "history/unsaved_notice.h"
#include "monsters/monster_editor.h"
#include "players/player_editor.h"
#include "support/hanging_up_keyboard.h"

namespace vyk {
namespace {

// 2026-12-25 13:00:00 in local time, whatever the zone.
std::time_t Christmas() {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 25;
  local.tm_hour = 13;
  // A negative value leaves it to mktime to find out whether daylight saving time holds. With a
  // fixed 0 or 1 the hour could shift in some zones, and the names with 130000 in them would no
  // longer match.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// A directory that cannot be opened gives an empty list, so a backup directory that was not made
// and an empty one compare alike. readdir promises no order, hence the sort.
std::vector<std::string> EntriesOf(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One editor visited on the practice game with a script of keys, and the
// run ended at the key wait after it as a hang-up ends it.
struct HungUpVisit {
  // Declared first because members are initialised in order: backup and gameBefore below are both
  // computed from the rig.
  CliRig rig;
  std::string backup = rig.dir.File("BACKUP");
  std::string gameBefore = rig.GameFiles();
  Status kept = Succeeded();
  int endedBy = 0;

  void Run(const std::string& file, const std::function<void(Console&, FileSlot&)>& editor,
           const std::function<void(test::ScriptedKeyboard&)>& script, int signal = SIGHUP) {
    Screen screen;
    test::ScriptedKeyboard keys(screen);
    script(keys);
    test::HangingUpKeyboard keyboard(keys, signal);
    Console console{screen, keyboard};
    FileSlot slot = FileSlot::Open(rig.game + file);
    SetBeforeEndOfRun([this] { kept = KeepUnsavedChanges(backup, Christmas()); });
    try {
      editor(console, slot);
      ADD_FAILURE() << "the editor returned; the run should have ended";
    } catch (const EndOfRun& end) {
      endedBy = end.signal;
    }
    // The hook captured this, so it must be gone before the visit is destroyed; otherwise a later
    // end of run would call into a dead object.
    SetBeforeEndOfRun(nullptr);
  }

  // What `vyk import KIND FILE --dry-run` says of the file.
  std::string DryRun(const std::string& kind, const std::string& path) {
    EXPECT_EQ(rig.Run({"import", kind, path, "--dry-run"}), 0) << rig.err;
    return rig.out;
  }
};

struct VisitCase {
  const char* name;
  const char* kind;
  const char* file;
  std::function<void(Console&, FileSlot&)> editor;
  std::function<void(test::ScriptedKeyboard&)> script;
  // The same changes written by hand as an import file.
  const char* sameAs;
};

PlayerEditorMemory playerMemory;
MonsterEditorMemory monsterMemory;
DragonEditorMemory dragonMemory;

// Each script stops with its editor still open and its changes unsaved. In the first, Q only
// leaves account 1, so that D and 2 can empty account 2; in the second, ] steps from record 1 to
// record 2, which is why the name lands there.
const VisitCase kVisits[] = {
    {"an account changed, another emptied", "players", "PLAYER.DAT",
     [](Console& console, FileSlot& slot) { PlayerEditor(console, slot, playerMemory); },
     [](test::ScriptedKeyboard& keys) { keys.Type("E").Line("1").Type("0").Line("12345").Type("Q").Type("D").Line("2"); },
     R"([{"account":1,"GoldOnHand":12345},{"account":2,"empty":true}])"},
    {"a number and a text of two monsters", "monsters", "VENEMY.DAT",
     [](Console& console, FileSlot& slot) { MonsterEditor(console, slot, monsterMemory); },
     [](test::ScriptedKeyboard& keys) { keys.Type("G").Line("4242").Type("]").Type("N").Line("Bog Wight"); },
     R"([{"record":1,"Gold":4242},{"record":2,"Name":"Bog Wight"}])"},
    {"a counted text of the dragon", "texts", "VORN.EXE",
     [](Console& console, FileSlot& slot) { DragonEditor(console, slot, dragonMemory); },
     [](test::ScriptedKeyboard& keys) { keys.Type("E").Line("A dragon!").Type("S").Line("77"); },
     R"({"dragon":{"Encounter":"A dragon!","Strength":77}})"},
};

TEST(UnsavedChangesOnHangUp, KeptAsAnImportFileThatTheSchemaTakesAndImportApplies) {
  for (const VisitCase& c : kVisits) {
    HungUpVisit visit;
    visit.Run(c.file, c.editor, c.script);
    EXPECT_EQ(visit.endedBy, SIGHUP) << c.name;
    ASSERT_TRUE(visit.kept) << c.name << ": " << visit.kept.message();
    EXPECT_EQ(visit.rig.GameFiles(), visit.gameBefore) << c.name << ": nothing goes into the game's files";
    ASSERT_EQ(EntriesOf(visit.backup), (std::vector<std::string>{"UNSAVED-20261225-130000.json", "UNSAVED-NOTE"}))
        << c.name;
    const std::string path = visit.backup + "/UNSAVED-20261225-130000.json";
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << c.name << ": it holds the players' accounts";

    const Json kept = Json::parse(visit.rig.dir.Read("BACKUP/UNSAVED-20261225-130000.json"));
    test::SchemaValidator validator;
    EXPECT_EQ(validator.Errors(Json::parse(JsonSchemaText(c.kind).value()), kept), std::vector<std::string>{}) << c.name;

    visit.rig.dir.Write("by-hand.json", c.sameAs);
    // Both dry runs have to come before the real import below: they report changes against the
    // game's files, and the import brings those files to the new values.
    const std::string expected = visit.DryRun(c.kind, visit.rig.dir.File("by-hand.json"));
    // Two empty reports would be equal too, so the comparison below means something only if the
    // hand-written file yields some output.
    EXPECT_NE(expected, "") << c.name;
    EXPECT_EQ(visit.DryRun(c.kind, path), expected) << c.name << ": the same changes as typed";
    EXPECT_EQ(visit.rig.Run({"import", c.kind, path, "-q"}), 0) << c.name << ": " << visit.rig.err;
    // The texts import is an object while the others are lists, so the file that changes nothing
    // is {} for one and [] for the rest. Its report is the measure for an import with nothing left
    // to do.
    visit.rig.dir.Write("nothing.json", std::string(c.kind) == "texts" ? "{}" : "[]");
    EXPECT_EQ(visit.DryRun(c.kind, visit.rig.dir.File("by-hand.json")), visit.DryRun(c.kind, visit.rig.dir.File("nothing.json")))
        << c.name << ": once applied, nothing is left to change";
  }
}

TEST(UnsavedChangesOnHangUp, NothingIsKeptWithoutUnsavedChanges) {
  struct Case {
    const char* name;
    std::function<void(test::ScriptedKeyboard&)> script;
  };
  // The first two cases meet the signal inside the first editor call. In the third, the first Q
  // leaves the account, the second asks about saving and y saves, so that call returns and the
  // signal comes in the second visit, which has no changes yet.
  const Case cases[] = {
      {"nothing typed", [](test::ScriptedKeyboard&) {}},
      {"a change undone by U", [](test::ScriptedKeyboard& keys) { keys.Type("E").Line("1").Type("0").Line("5").Type("U"); }},
      {"saved, then the editor entered again",
       [](test::ScriptedKeyboard& keys) { keys.Type("E").Line("1").Type("0").Line("5").Type("Q").Type("Q").Type("y"); }},
  };
  for (const Case& c : cases) {
    HungUpVisit visit;
    visit.Run("PLAYER.DAT", [](Console& console, FileSlot& slot) {
      PlayerEditor(console, slot, playerMemory);
      // After a save, the next visit is open when the run ends.
      PlayerEditor(console, slot, playerMemory);
    }, c.script, SIGTERM);
    EXPECT_EQ(visit.endedBy, SIGTERM) << c.name;
    EXPECT_TRUE(visit.kept) << c.name;
    EXPECT_EQ(EntriesOf(visit.backup), std::vector<std::string>{}) << c.name;
  }
}

TEST(UnsavedChangesOnHangUp, ASecondFileInTheSameSecondGetsANumber) {
  test::TempDir dir;
  const Json file = Json::parse(R"([{"account":0,"Gems":1}])");
  const std::string backup = dir.File("BACKUP");
  EXPECT_EQ(WriteUnsavedImportFile(backup, file, Christmas()).value(), backup + "/UNSAVED-20261225-130000.json");
  EXPECT_EQ(WriteUnsavedImportFile(backup, file, Christmas()).value(), backup + "/UNSAVED-20261225-130000-2.json");
  // Number 3 is taken by a file the writer did not make, so the next name has to come from what is
  // in the directory: 4.
  dir.Write("BACKUP/UNSAVED-20261225-130000-3.json", "someone else's");
  EXPECT_EQ(WriteUnsavedImportFile(backup, file, Christmas()).value(), backup + "/UNSAVED-20261225-130000-4.json");
  EXPECT_EQ(dir.Read("BACKUP/UNSAVED-20261225-130000-3.json"), "someone else's") << "never written over";
}

TEST(UnsavedChangesOnHangUp, ADirectoryThatCannotBeMadeIsSaid) {
  test::TempDir dir;
  // A plain file under the directory's name makes creation fail whatever the user's rights, where
  // permission bits would not stop root.
  dir.Write("BACKUP", "a file where the directory should be");
  const Result<std::string> written = WriteUnsavedImportFile(dir.File("BACKUP"), Json::array(), Christmas());
  ASSERT_FALSE(written);
  EXPECT_NE(written.message().find("BACKUP"), std::string::npos) << written.message();
}

// The note is read back at the next start as hostile input.
TEST(UnsavedNotice, TellsEachFileNotedOnceAndPassesOverWhatIsNoNoteOfOurs) {
  test::TempDir dir;
  const std::string backup = dir.File("BACKUP");
  mkdir(backup.c_str(), 0700);
  dir.Write("BACKUP/UNSAVED-20261225-130000.json", "[]");
  dir.Write("BACKUP/UNSAVED-20261225-130000-2.json", "{}");
  ASSERT_TRUE(NoteUnsavedFile(backup, "players", backup + "/UNSAVED-20261225-130000.json"));
  // After the genuine line come, in order: the same file under another kind, a path out of the
  // directory, a well-formed name with no file behind it, a name with a terminal escape sequence
  // at its end, and an empty line. The last line is good but has no newline, and still has to be
  // told.
  dir.Write("BACKUP/UNSAVED-NOTE", dir.Read("BACKUP/UNSAVED-NOTE") +
                                       "areas UNSAVED-20261225-130000.json\n"
                                       "players ../../etc/passwd\n"
                                       "players UNSAVED-20261225-130001.json\n"
                                       "players UNSAVED-20261225-130000.json\x1b[2J\n"
                                       "\n"
                                       "texts UNSAVED-20261225-130000-2.json");
  EXPECT_EQ(TakeUnsavedNotice(backup),
            (std::vector<std::string>{"Kept unsaved changes: vyk import players " + backup + "/UNSAVED-20261225-130000.json",
                                      "Kept unsaved changes: vyk import texts " + backup + "/UNSAVED-20261225-130000-2.json"}));
  EXPECT_FALSE(dir.Exists("BACKUP/UNSAVED-NOTE"));
  EXPECT_EQ(TakeUnsavedNotice(backup), std::vector<std::string>{}) << "told once";
  EXPECT_TRUE(dir.Exists("BACKUP/UNSAVED-20261225-130000.json")) << "the changes themselves stay";
}

}  // namespace
}  // namespace vyk

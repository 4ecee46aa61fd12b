/*
 * Plays scripted keys against the settings editor and compares the screens it shows and the
 * VYK.CFG it leaves. A test prepares the path and any file, queues its keys, and then calls Edit,
 * which runs a whole visit in one go; the recorded frames, the path and the file are checked
 * afterwards. Where a test writes no VYK.CFG beforehand, the visit counts as a first run and Q
 * saves without a question. The path rule and the reading of a stored path have tables of their
 * own, which call their functions without an editor.
 */
#include "application/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "console/colour_text.h"
#include "editing/failure_message.h"
#include "support/screen_assertions.h"
#include "support/test_names.h"
#include "support/scripted_keyboard.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::FileSizeLimit;
using test::ExpectedText;
using test::ScriptedKeyboard;
using test::TempDir;

// Two characters taken 40 times fill all 80 columns, so rows 4 and 11 are compared over their
// whole width.
const std::string kRule = RepeatText("-=", 40);

std::string NoticeRow() {
  Screen screen;
  PrintNoticeLine(screen, kNoticeRow, kNoticeColumn);
  return screen.Row(25);
}

// The resize pads and cuts alike: "/v/" gets 47 blanks behind it, and a text of 60 would lose its
// last 10.
std::string Padded(const std::string& path) {
  std::string held = path;
  held.resize(kGamePathWidth, ' ');
  return held;
}

class SettingsEditorTest : public ::testing::Test {
 protected:
  // Runs the editor; a script that runs out fails the test.
  void Edit(std::string& path, SettingsVisit visit = SettingsVisit::kFromMenu) {
    try {
      SettingsEditor(console, slot, path, visit);
    } catch (const test::ScriptExhausted& exhausted) {
      // FAIL returns from Edit alone, so the checks behind the call still run and may fail as
      // well. It also needs a function without a result, which is why Edit hands nothing back.
      FAIL() << exhausted.what();
    }
  }

  // The order of the members matters: the slot opens a file in the directory, the keyboard needs
  // the screen, and the console needs both. They are destroyed in reverse, so the directory goes
  // last.
  TempDir dir;
  test::ScopedCurrentDirectory inDir{dir.Path()};
  FileSlot slot = FileSlot::Open(dir.File("VYK.CFG"));
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
};

TEST_F(SettingsEditorTest, DrawsItsScreenCellForCell) {
  std::string path = Padded("/games/vorn/");
  keys.Type("Q");
  Edit(path);
  const Screen& shown = keys.Frames().front();
  std::string expected = ExpectedText({{4, kRule},
                                       {8, "  (P)ath       : /games/vorn/"},
                                       {9, "  (Q)uit & Save:"},
                                       {11, kRule},
                                       {25, NoticeRow()}});
  EXPECT_EQ(shown.Text(), expected);
  EXPECT_EQ(ColourRow(shown, 4), std::string(80, '8'));
  // One character stands for the colour of each cell: columns 1 and 2 are the blank margin, the P
  // in column 4 has the key colour 5, and the path fills columns 18 to 29 in f.
  EXPECT_EQ(ColourRow(shown, 8, 1, 29), "88252222222222222ffffffffffff");
  EXPECT_EQ(ColourRow(shown, 9, 3, 16), "25222222222222");
}

TEST_F(SettingsEditorTest, AtStartUpOneLineSaysThatCtrlCEndsTheProgram) {
  std::string path = Padded("/games/vorn/");
  keys.Type("Q");
  Edit(path, SettingsVisit::kAtStartUp);
  const Screen& shown = keys.Frames().front();
  EXPECT_EQ(shown.Text(), ExpectedText({{4, kRule},
                                        {8, "  (P)ath       : /games/vorn/"},
                                        {9, "  (Q)uit & Save:"},
                                        {11, kRule},
                                        {13, "  (Ctrl-C) ends VYK: no game file is open yet."},
                                        {25, NoticeRow()}}));
  EXPECT_EQ(ColourRow(shown, 13, 3, 12), "2555555222");
}

TEST_F(SettingsEditorTest, AFirstStartSaysWhatToTypeAndWhereAPracticeGameComesFrom) {
  std::string path = Padded("");
  keys.Type("P").Type("/games/vorn/\r").Type("Q");
  Edit(path, SettingsVisit::kAtStartUp);
  const Screen& shown = keys.Frames().front();
  EXPECT_EQ(shown.Text(), ExpectedText({{4, kRule},
                                        {8, "  (P)ath       :"},
                                        {9, "  (Q)uit & Save:"},
                                        {11, kRule},
                                        {13, "  (Ctrl-C) ends VYK: no game file is open yet."},
                                        {15, "  Press P and type the directory that holds VORN.EXE, such as /home/bbs/vorn/."},
                                        {16, "  No game yet? Ctrl-C, then vyk sample DIR writes one to practise on."},
                                        {25, NoticeRow()}}));
  EXPECT_EQ(ColourRow(shown, 15, 3, 10), "22222252");
  EXPECT_EQ(ColourRow(shown, 16, 29, 42), "ffffffffffffff");
  // Once a path is there, the screen is as it always was.
  const Screen& typed = keys.Frames().back();
  EXPECT_EQ(typed.Row(15), "");
  EXPECT_EQ(typed.Row(16), "");
}

struct PathRuleCase {
  std::string entered;
  std::string held;
};

class PathRuleTest : public ::testing::TestWithParam<PathRuleCase> {};

TEST_P(PathRuleTest, EndsInOneSlashWithoutLeadingBlanks) {
  EXPECT_EQ(HeldGamePath(GetParam().entered), Padded(GetParam().held));
}

// Trailing blanks go before the slash is looked for, so "/games/vorn/   " gets no second one,
// while a backslash does not count as an ending. The width is applied last: 49 letters leave room
// for the slash, 50 do not, and 60 letters with a slash keep just the first 50 letters. The
// entries must all differ, since the case names are made from them and GoogleTest refuses a name
// used twice.
INSTANTIATE_TEST_SUITE_P(
    Entries, PathRuleTest,
    ::testing::Values(PathRuleCase{"/games/vorn", "/games/vorn/"}, PathRuleCase{"/games/vorn/", "/games/vorn/"},
                      PathRuleCase{"/games/vorn/   ", "/games/vorn/"}, PathRuleCase{"", "/"},
                      PathRuleCase{"     ", "/"}, PathRuleCase{"   /srv/vorn", "/srv/vorn/"},
                      PathRuleCase{"game", "game/"}, PathRuleCase{"C:\\VORN", "C:\\VORN/"},
                      // The added "/" is cut off with everything beyond 50.
                      PathRuleCase{std::string(50, 'a'), std::string(50, 'a')},
                      PathRuleCase{std::string(49, 'a'), std::string(49, 'a') + "/"},
                      PathRuleCase{std::string(60, 'b') + "/", std::string(50, 'b')}),
    [](const auto& info) { return test::NameFromText(info.param.entered); });

struct KeysCase {
  const char* name;
  std::string startPath;
  std::vector<std::string> lines;  // P entries, one each
  bool lowerCase;
  std::string heldPath;
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// Test base beside the one of the fixture.
class SettingsKeysTest : public SettingsEditorTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(SettingsKeysTest, EntriesFollowThePathRule) {
  dir.Write("path.txt", "/from/a/file   ");
  const KeysCase& c = GetParam();
  std::string path = Padded(c.startPath);
  // The x before each P is a key the editor ignores, so every entry also shows that a stray key
  // does not disturb the one after it.
  for (const std::string& line : c.lines) keys.Type(c.lowerCase ? "xp" : "XP").Line(line);
  keys.Type(c.lowerCase ? "q" : "Q");
  Edit(path);
  EXPECT_EQ(path, Padded(c.heldPath));
  EXPECT_EQ(slot.Read(kGamePathOffset, kGamePathWidth), Bytes(path.begin(), path.end()));
}

// Enter alone keeps a path that is there but turns a blank one into "/". The included file holds
// "/from/a/file   ", and its text goes through the same rule as typed text. An include that is not
// found leaves the path alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsKeysTest,
    ::testing::Values(KeysCase{"EnterAloneRepeated", "/games/vorn/", {"", "", ""}, false, "/games/vorn/"},
                      KeysCase{"EnterOnABlankPath", "", {""}, false, "/"},
                      KeysCase{"LowerCaseKeys", "", {"/srv/vorn"}, true, "/srv/vorn/"},
                      KeysCase{"LastEntryCounts", "", {"/one", "/two/"}, false, "/two/"},
                      KeysCase{"FileInclusion", "", {"%%path.txt"}, false, "/from/a/file/"},
                      KeysCase{"MissingIncludedFile", "/kept/", {"%%nothing.txt"}, false, "/kept/"}),
    [](const auto& info) { return info.param.name; });

// The hint row says what the path is for; Up is offered once there is a path.
TEST_F(SettingsEditorTest, ThePathsHintNamesTheDirectoryOfTheGame) {
  struct Case {
    std::string path;
    std::string about;
  };
  const Case cases[] = {
      {BlankGamePath(), "  Path: the directory with VORN.EXE, up to 50 characters"},
      {Padded("/games/vorn/"), "  Path: the directory with VORN.EXE, up to 50 characters; Up: the stored text"},
  };
  for (const Case& c : cases) {
    ScriptedKeyboard script{screen};
    Console scripted{screen, script};
    std::string path = c.path;
    // The slot is shared by both cases. The first visit finds no file and saves at Q without
    // asking, so its n is left unread; the second finds the saved file, is asked, and needs the n
    // to leave.
    script.Type("P").Line("/v").Type("Q").Type("n");
    SettingsEditor(scripted, slot, path);
    EXPECT_EQ(script.Frames().at(1).Row(21), c.about);
  }
}

TEST_F(SettingsEditorTest, FirstRunWritesWithoutAsking) {
  std::string path = BlankGamePath();
  keys.Type("P").Line("/games/vorn").Type("Q");
  Edit(path);
  // A save question would run past the end of the script and fail in Edit. This check covers the
  // opposite, an editor that leaves before it has read the Q.
  EXPECT_EQ(keys.Remaining(), 0u);
  EXPECT_EQ(dir.Read("VYK.CFG"), std::string(100, ' ') + Padded("/games/vorn/"));
}

TEST_F(SettingsEditorTest, LaterQuitsAskAndOnlyNLeavesTheFileAlone) {
  // Reserved bytes that are not blank tell a save that leaves them alone from one that writes
  // blanks over them.
  const std::string reserved = std::string(99, 'r') + "R";
  for (const Key answer : {Key{'n'}, Key{'N'}, Key{'Y'}, kKeyEnter, kKeyEscape}) {
    dir.Write("VYK.CFG", reserved + Padded("/old/"));
    std::string path = Padded("/old/");
    keys.Type("P").Line("/new").Type("Q").Press(answer);
    Edit(path);
    const Screen& asked = keys.LastFrame();
    EXPECT_EQ(asked.Row(20), "  Save (Y/n):");
    EXPECT_EQ(ColourRow(asked, 20, 3, 14), "222222a22222");
    EXPECT_EQ(path, Padded("/new/"));
    // Enter and Escape save just as Y does. The path in memory is the new one whatever the answer;
    // the answer decides about the file alone.
    const bool saved = UpperKey(answer) != 'N';
    EXPECT_EQ(dir.Read("VYK.CFG"), reserved + Padded(saved ? "/new/" : "/old/")) << answer;
  }
}

TEST_F(SettingsEditorTest, RefusesToQuitWithABlankPath) {
  std::string path = BlankGamePath();
  // The first Q brings up the message, and the x is used up by the wait behind it. Without the x,
  // the P would be swallowed there and the path would never be typed.
  keys.Type("Q").Type("x").Type("P").Line("/v").Type("Q");
  Edit(path);
  const Screen& refused = keys.Frames()[1];
  EXPECT_EQ(refused.Row(20), "  You need to fill something out!!!");
  EXPECT_EQ(ColourRow(refused, 20, 3, 35), std::string(33, 'a'));
  // Redrawn after the key: the message is gone.
  EXPECT_EQ(keys.Frames()[2].Row(20), "");
  EXPECT_EQ(dir.Read("VYK.CFG"), std::string(100, ' ') + Padded("/v/"));
}

TEST_F(SettingsEditorTest, OtherKeysDoNothing) {
  std::string path = Padded("/games/vorn/");
  // Escape is among the ignored keys: it does not leave this editor, so the Q is still needed at
  // the end.
  keys.Type(" xZ1").Press(kKeyExtended).Press(kKeyEnter).Press(kKeyEscape).Type("Q");
  Edit(path);
  for (const Screen& frame : keys.Frames()) EXPECT_EQ(frame, keys.Frames().front());
  EXPECT_EQ(path, Padded("/games/vorn/"));
}

TEST_F(SettingsEditorTest, AFailedFirstSaveIsShownAndThenTheSaveQuestionComes) {
  ReportFileFailures(slot, console);
  std::string path = BlankGamePath();
  keys.Type("P").Line("/v").Type("Q").Type(" ").Type("n");
  {
    // A first save starts with the 100 reserved bytes, so a limit of 40 stops the very first
    // write. The block lifts the limit again before the checks.
    const FileSizeLimit limit(40);
    Edit(path);
  }
  EXPECT_EQ(keys.Remaining(), 0u);
  const Screen& message = keys.Frames().at(keys.Frames().size() - 2);
  // Finding the text at position 0 means that the row starts with it. The reason behind the colon
  // comes from the system and is left out of the comparison.
  EXPECT_EQ(message.Row(22).rfind("Could not write " + slot.Path() + ": ", 0), 0u) << message.Row(22);
  EXPECT_EQ(message.Row(23), "Nothing was saved: the file is as it was. The changes are kept. Press a key.");
  EXPECT_EQ(ColourRow(message, 23, 1, 10), std::string(10, 'c'));
  const Screen& asked = keys.LastFrame();
  EXPECT_EQ(asked.Row(20), "  Save (Y/n):");
  EXPECT_EQ(ColourRow(asked, 20, 3, 14), "222222a22222");
  EXPECT_EQ(path, Padded("/v/")) << "N leaves with the path held in memory";
}

TEST(StoredPath, AFailedReadIsReportedAndGivesNoPath) {
  FileSlot closed;
  std::vector<std::string> reports;
  closed.SetReadFailureHandler([&](const FileSlot&, const std::string& reason) { reports.push_back(reason); });
  // No value, rather than a blank path, keeps a failed read apart from a file that has no path
  // yet.
  EXPECT_EQ(ReadGamePath(closed), std::nullopt);
  EXPECT_EQ(reports, std::vector<std::string>{"the file is not open"});
}

struct StoredPathCase {
  const char* name;
  std::string file;
  std::string path;
};

class StoredPathTest : public ::testing::TestWithParam<StoredPathCase> {};

TEST_P(StoredPathTest, MissingBytesCountAsBlanks) {
  TempDir dir;
  dir.Write("VYK.CFG", GetParam().file);
  EXPECT_EQ(ReadGamePath(FileSlot::Open(dir.File("VYK.CFG"))), Padded(GetParam().path));
}

// The path field starts at byte 100 and is 50 bytes long. With 103 blanks before "gam", the last
// three blanks already belong to the field, and they stay: reading does not apply the rule for
// typed paths. What lies behind byte 150 is not read.
INSTANTIATE_TEST_SUITE_P(Files, StoredPathTest,
                         ::testing::Values(
                             StoredPathCase{"WholeFile", std::string(100, ' ') + Padded("game/"), "game/"},
                             StoredPathCase{"CutBehindThePath", std::string(100, ' ') + "game/", "game/"},
                             StoredPathCase{"CutInsideThePath", std::string(103, ' ') + "gam", "   gam"},
                             StoredPathCase{"CutBeforeThePath", std::string(60, 'x'), ""},
                             StoredPathCase{"BytesBehindThePath", std::string(100, 'x') + Padded("/a/") + "tail", "/a/"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyk

/*
 * Runs the whole program on a scripted keyboard and checks what the main menu does with each key:
 * pictures, editors, version gates, external programs and the practice game questions. A test
 * first writes its files over those of SetUp(), then queues keys, then calls Run(), and only then
 * reads the frames. Frame(i) is the screen as it stood when key number i, counted from 0, was
 * awaited, so Frame(0) is the first menu. One key wait more or less therefore shifts the later
 * frames, and the tests use that to prove that a wait did or did not happen.
 */
#include <algorithm>
#include <filesystem>

#include "application/menu_keys.h"
#include "console/art/screen_files.h"
#include "console/colour_text.h"
#include "program_fixture.h"
#include "sample_game/sample_screens.h"
#include "support/screen_assertions.h"

namespace vyk::test {
namespace {

// The text expected on rows 10 to 15, one element a row; ShowsVersionMessage() compares it
// character by character.
const std::vector<std::string> kVersionMessage = {
    "Sorry, but this function only works in VORN 3.26a.",
    "Call and get it, or, if you have a new version of",
    "VORN, then there is probably a new version of VYK",
    "that knows it. See the README of the VYK project",
    "for where to get the newest version of this",
    "editor.",
};

// Draws the notice line on a blank screen with the program's own function, so the expected row
// follows any change to its text or place.
std::string NoticeRow() {
  Screen notice;
  PrintNoticeLine(notice, kNoticeRow, kNoticeColumn);
  return notice.Row(kNoticeRow);
}

// True only if all six lines stand in their places, each starting at column 16 with nothing after
// it on its row, and in colour 8.
bool ShowsVersionMessage(const Screen& shown) {
  for (std::size_t i = 0; i < kVersionMessage.size(); ++i) {
    const int row = 10 + static_cast<int>(i);
    const std::string& line = kVersionMessage[i];
    // substr() throws when its start lies beyond the end of the string. The min() turns a row
    // shorter than 15 characters into an empty text, which simply doesn't match.
    if (shown.Row(row).substr(std::min<std::size_t>(15, shown.Row(row).size())) != line) return false;
    // Columns count from 1 and both ends are included: the first line has 50 characters, so its
    // colours are read from column 16 to 65.
    if (ColourRow(shown, row, 16, 15 + static_cast<int>(line.size())) != std::string(line.size(), '8')) return false;
  }
  return true;
}

// True when the test's menu screen was drawn again after the first time:
// its text follows the notice line that the first drawing left, and the line
// end has moved them up one row.
bool DrawnAgain(const Screen& shown) {
  const std::string row = shown.Row(24);
  return row.size() > 4 && row.ends_with("=-MENU");
}

// The leading clear wipes what was shown and puts the name on row 1, where the tests look for it.
std::string Picture(const std::string& name) { return "\x1b[2J" "PICTURE " + name; }

// The keys that leave the editor of a menu key without saving.
class MainMenuTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteGame();
    WriteSettings("game/");
    // No clear and no cursor move: every drawing of the menu adds its text
    // to what is shown, so a redraw is seen.
    dir.Write("VYK.ANS", "MENU");
  }
};

// Equal frames are enough to prove that nothing was redrawn, because another drawing would have
// added a second MENU to the screen.
TEST_F(MainMenuTest, IgnoresKeysOutsideTheTableWithoutDrawingAgain) {
  keys.Type(" ").Press(kKeyExtended).Type("X1").Press(kKeyEnter).Press(kKeyEscape);
  Run();
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(Frame(i), Frame(0)) << i;
  EXPECT_FALSE(DrawnAgain(Frame(0)));
}

TEST_F(MainMenuTest, KeyBRunsTheAreaBuilderUntilItsEsc) {
  dir.Write("BUILD.ANS", "\x1b[2JBUILDER");
  // The first Esc is read by the builder and ends it; the second is read by the menu and ends the
  // program.
  keys.Type("b").Press(kKeyEscape).Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), "BUILDER");
  EXPECT_EQ(Frame(1).Text().find("MENU"), std::string::npos);
  EXPECT_NE(Frame(2).Text().find("MENU"), std::string::npos) << Frame(2).Text();
}

TEST_F(MainMenuTest, TheSampleMenuScreenNamesEveryKeyAndLeavesTheNoticeFree) {
  dir.Write("VYK.ANS", sample::SampleMenuScreen());
  keys.Press(kKeyEscape);
  Run();
  const std::string text = Frame(0).Text();
  for (const MenuKey& entry : MenuKeyTable()) {
    // Esc has no printable character, so it is spelt out; the other keys appear as themselves,
    // such as (P).
    const std::string label = entry.key == kKeyEscape ? "(Esc)" : std::string("(") + static_cast<char>(entry.key) + ")";
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
  const std::string row25 = Frame(0).Row(25);
  // Columns 33 to 47 are the notice line's. The 32 columns before them and everything from column
  // 48 on must be blank, or the menu screen would run into the notice.
  EXPECT_EQ(row25.substr(0, 32), std::string(32, ' '));
  EXPECT_EQ(row25.find_first_not_of(' ', 47), std::string::npos) << row25;
}

// Without a VYK.ANS of the sysop's (none, an empty one, one too large to
// show), the menu shows VYK's own screen: every key of the key table with
// what it does, and the notice line as always. An empty file stays empty.
TEST_F(MainMenuTest, WithoutAMenuScreenItShowsItsOwnFromTheKeyTable) {
  // The order matters: the last round enlarges the file that the "empty" round wrote, and
  // resize_file() fails on a file that does not exist.
  for (const char* kind : {"missing", "empty", "too large"}) {
    SCOPED_TRACE(kind);
    const std::string which = kind;
    if (which == "missing") std::filesystem::remove(dir.File("VYK.ANS"));
    if (which == "empty") dir.Write("VYK.ANS", "");
    // One byte over the limit is the smallest size that must be refused.
    if (which == "too large") std::filesystem::resize_file(dir.File("VYK.ANS"), kLargestScreenFile + 1);
    Screen shown;
    {
      // Each round runs the program anew, so it gets a keyboard of its own whose frames start
      // again at 0. The frame is copied to `shown` because the keyboard ends with this block.
      ScriptedKeyboard menuKeys{screen};
      Console menuConsole{screen, menuKeys};
      menuKeys.Press(kKeyEscape);
      EXPECT_EQ(RunProgram(menuConsole, nullptr), 0);
      shown = menuKeys.Frames().at(0);
    }
    const std::string text = shown.Text();
    for (const MenuKey& entry : MenuKeyTable()) {
      const std::string listed = "(" + std::string(entry.Name()) + ") " + std::string(entry.what);
      EXPECT_NE(text.find(listed), std::string::npos) << listed;
      EXPECT_NE(text.find(std::string(entry.file)), std::string::npos) << entry.file;
    }
    EXPECT_EQ(shown.Row(6), " \xBA  (P) Player accounts   PLAYER.DAT     (M) Monsters          VENEMY.DAT     \xBA");
    // Columns 5 to 11 hold "(P) Pla": the brackets and the space are in colour 2, the key letter
    // in d, the description in b.
    EXPECT_EQ(ColourRow(shown, 6, 5, 11), "2d22bbb");
    // PLAYER.DAT takes the ten columns 27 to 36.
    EXPECT_EQ(ColourRow(shown, 6, 27, 36), std::string(10, '8'));
    EXPECT_EQ(shown.Row(23), " Press a key of the menu. A VYK.ANS of your own takes the place of this screen.");
    EXPECT_EQ(shown.Row(25), NoticeRow());
    EXPECT_FALSE(shown.CursorVisible());
    if (which != "too large") {
      // Also holds for the missing file: the program must not write its own screen out as VYK.ANS.
      EXPECT_EQ(dir.Read("VYK.ANS"), "");
    }
  }
}

TEST_F(MainMenuTest, ASysopsOwnMenuScreenAlwaysWins) {
  keys.Press(kKeyEscape);
  Run();
  // Compares the whole screen, so any line of the built-in menu left among the rows would fail
  // here.
  EXPECT_EQ(Frame(0).Text(), ExpectedText({{1, "MENU"}, {25, NoticeRow()}}));
}

// `picture` is both the name of the file and the text that Picture() puts in it. A `leave` that
// isn't empty also tells the test to expect an editor after the picture.
struct PictureCase {
  Key key;
  const char* picture;
  // What leaves the editor the key starts, if it has one.
  const char* leave = "";
};

// Becomes part of a test name, where GoogleTest takes only letters, digits and underscores, so it
// suits letter keys only: 'C' gives KeyC.
std::string KeyName(Key key) { return std::string("Key") + static_cast<char>(key); }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one MainMenuTest already has.
class MenuPictureTest : public MainMenuTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(MenuPictureTest, ShowsThePictureAndWaitsForAKeyFirst) {
  const PictureCase& c = GetParam();
  dir.Write(c.picture, Picture(c.picture));
  // The space ends the wait at the picture, `leave` answers the editor, and the Esc is left for
  // the menu.
  keys.Press(c.key).Type(" ").Type(c.leave).Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), std::string("PICTURE ") + c.picture);
  EXPECT_FALSE(ShowsVersionMessage(Frame(1)));
  if (*c.leave != '\0') {
    // The editor follows the picture.
    EXPECT_EQ(Frame(2).Row(4), RepeatText("-=", 40)) << Frame(2).Text();
  } else {
    // The picture cleared the screen; the menu follows it.
    EXPECT_EQ(Frame(2).Row(2), "MENU");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuPictureTest,
                         ::testing::Values(PictureCase{'C', "CHAT.ANS", "qn"}, PictureCase{'d', "DRAGON.ANS", "qn"},
                                           PictureCase{'J', "REZEVO.ANS", "QN"}, PictureCase{'v', "DISEASE.ANS", "qn"},
                                           PictureCase{'L', "LOOKS.ANS", "QN"}),
                         [](const auto& info) { return KeyName(info.param.key); });

// The monster editor's frames: its screen (Q) and its save question (n).
TEST_F(MainMenuTest, AnEmptyPictureIsDeletedAndNothingIsAwaited) {
  dir.Write("MONSTER.ANS", "");
  keys.Type("M").Type("Qn").Press(kKeyEscape);
  Run();
  // Four keys, four waits: the menu reads M, the editor Q, its save question n, and the menu Esc.
  // A wait at the picture would swallow the Q and upset this count.
  EXPECT_EQ(keys.Frames().size(), 4u);
  EXPECT_FALSE(dir.Exists("MONSTER.ANS"));
}

TEST_F(MainMenuTest, APictureTooLargeToShowIsSkippedWithItsKeyWait) {
  dir.Write("MONSTER.ANS", std::string(static_cast<std::size_t>(kLargestScreenFile) + 1, 'x'));
  keys.Type("M").Type("Qn").Press(kKeyEscape);
  Run();
  // No key wait for the picture: the editor's screen comes next.
  ASSERT_EQ(keys.Frames().size(), 4u);
  EXPECT_EQ(Frame(1).Row(2), "                Level: 1                         Monster: 1");
  EXPECT_NE(Frame(3).Text().find("MENU"), std::string::npos) << "the menu follows the editor";
  // Unlike an empty picture, one that is too large stays on the disk.
  EXPECT_TRUE(dir.Exists("MONSTER.ANS"));
}

TEST_F(MainMenuTest, AMissingPictureIsNotCreated) {
  keys.Type("M").Type("Qn").Press(kKeyEscape);
  Run();
  EXPECT_EQ(keys.Frames().size(), 4u);
  EXPECT_FALSE(dir.Exists("MONSTER.ANS"));
}

TEST_F(MainMenuTest, MonstersShowTheirPictureThenTheEditorWhateverTheProgramFilesLength) {
  dir.Write("MONSTER.ANS", Picture("MONSTER.ANS"));
  // Both program files get a wrong length, so a gate on either of them would show up here as a
  // refusal.
  ChangeLength("game/VORN.EXE", +1);
  ChangeLength("game/VORN.OVR", -1);
  keys.Type("m").Type(" ").Type("Qn").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), "PICTURE MONSTER.ANS");
  EXPECT_EQ(Frame(2).Row(2), "                Level: 1                         Monster: 1");
  // Frame 3 is still the editor's save question; only the n typed there brings the menu back in
  // frame 4.
  EXPECT_EQ(Frame(3).Text().find("MENU"), std::string::npos);
  EXPECT_NE(Frame(4).Text().find("MENU"), std::string::npos) << "the menu follows the editor";
}

// `delta` is the number of bytes by which `file` is made longer or shorter before the run. `leave`
// stays empty for a refused key, since no editor starts.
struct GateCase {
  Key key;
  const char* file;
  int delta;
  bool refused;
  // What leaves the editor that the key starts.
  const char* leave = "";
};

class VersionGateTest : public MainMenuTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(VersionGateTest, OnlyTheExactLengthOfTheGatedFilePasses) {
  const GateCase& c = GetParam();
  ChangeLength(std::string("game/") + c.file, c.delta);
  // Read after the length was changed, so the last check compares with the file exactly as the
  // program found it.
  const std::string before = dir.Read(std::string("game/") + c.file);
  keys.Press(c.key);
  // The message waits for one key of its own before the menu returns.
  if (c.refused) keys.Type(" ");
  keys.Type(c.leave).Press(kKeyEscape);
  Run();
  // This test writes no picture, so the first wait after the key is already the message or the
  // editor itself.
  EXPECT_EQ(ShowsVersionMessage(Frame(1)), c.refused) << Frame(1).Text();
  EXPECT_EQ(dir.Read(std::string("game/") + c.file), before);
}

// The exact length needs no case here: MenuPictureTest reaches the editors of C, D, J, V and L
// with the game files unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lengths, VersionGateTest,
    ::testing::Values(GateCase{'C', "VORN.EXE", -1, true}, GateCase{'C', "VORN.EXE", +1, true},
                      GateCase{'D', "VORN.EXE", -1, true}, GateCase{'D', "VORN.EXE", +1, true},
                      GateCase{'J', "VORN.EXE", -1, true}, GateCase{'J', "VORN.EXE", +1, true},
                      GateCase{'V', "VORN.EXE", -1, true}, GateCase{'V', "VORN.EXE", +1, true},
                      GateCase{'L', "VORN.OVR", -1, true}, GateCase{'L', "VORN.OVR", +1, true},
                      // Each gate looks at its own file only; the other keys have none.
                      GateCase{'L', "VORN.EXE", +1, false, "QN"}, GateCase{'C', "VORN.OVR", +1, false, "qn"},
                      GateCase{'B', "VORN.EXE", -1, false, "\x1b"}),
    [](const auto& info) {
      std::string name = KeyName(info.param.key) + "_" + info.param.file + (info.param.delta < 0 ? "_Shorter" : "_Longer");
      // The dot of the file name is not allowed in a test name: KeyC_VORN.EXE_Shorter becomes
      // KeyC_VORN_EXE_Shorter. Key, file and direction together keep the names unique.
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

TEST_F(MainMenuTest, TheVersionMessageIsDrawnOverThePicture) {
  dir.Write("CHAT.ANS", Picture("CHAT.ANS"));
  ChangeLength("game/VORN.EXE", +1);
  // The first space ends the wait at the picture, the second the one at the message.
  keys.Type("C").Type(" ").Type(" ").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), "PICTURE CHAT.ANS");
  EXPECT_FALSE(ShowsVersionMessage(Frame(1)));
  EXPECT_EQ(Frame(2).Row(1), "PICTURE CHAT.ANS");
  EXPECT_TRUE(ShowsVersionMessage(Frame(2)));
  // The message ends on row 15 and nothing clears the screen after it, so the menu's text lands on
  // the row below.
  EXPECT_EQ(Frame(3).Row(16), "MENU");
}

TEST_F(MainMenuTest, RunsTheExternalProgramsWithTheMarkerByte) {
  WriteStandIn("Export.exe");
  WriteStandIn("Import.exe");
  // No key is queued between the programs: after each one the menu must come back without a wait,
  // or the i would be lost to it.
  keys.Type("E").Type("i").Press(kKeyEscape);
  Run();
  EXPECT_EQ(dir.Read("Export.exe.ran"), "1|V");
  EXPECT_EQ(dir.Read("Import.exe.ran"), "1|V");
  EXPECT_TRUE(DrawnAgain(Frame(1)));
  EXPECT_TRUE(DrawnAgain(Frame(2)));
}

// setenv() acts on the whole test process, so PATH is set again straight after Run(), before any
// check.
TEST_F(MainMenuTest, AProgramThatIsMissingGetsAMessageAndAKeyWait) {
  ::setenv("PATH", "/nonexistent-vyk-test-path", 1);
  keys.Type("E").Type(" ").Press(kKeyEscape);
  Run();
  ::setenv("PATH", "/usr/bin:/bin", 1);
  // Only the start of the row is compared; the reason after the colon is left open.
  EXPECT_EQ(Frame(1).Row(22).rfind("Export.exe could not be started: ", 0), 0u) << Frame(1).Row(22);
  EXPECT_EQ(ColourRow(Frame(1), 22, 1, 10), std::string(10, 'c'));
  EXPECT_TRUE(DrawnAgain(Frame(2)));
}

TEST_F(MainMenuTest, TheMenuScreenIsTheOneLoadedAtStartUp) {
  dir.Write("Export.exe", "#!/bin/sh\nprintf 'CHANGED' > VYK.ANS\n");
  ::chmod(dir.File("Export.exe").c_str(), 0755);
  keys.Type("E").Press(kKeyEscape);
  Run();
  // Proves that the script really ran; without this the checks below would pass even if nothing
  // had changed the file.
  EXPECT_EQ(dir.Read("VYK.ANS"), "CHANGED");
  EXPECT_TRUE(DrawnAgain(Frame(1)));
  EXPECT_EQ(Frame(1).Text().find("CHANGED"), std::string::npos);
}

// `answers` holds one key for each question. `answerLines` counts the filled rows above the
// closing line, without the rows that hold a question.
struct PracticeGameScreenCase {
  const char* name;
  std::string answers;
  int answerLines;
  bool sourceTree = false;  // run in VYK's source tree
  const char* named = "";   // a text the answer holds
  const char* notNamed = "";
};

class PracticeGameScreenTest : public MainMenuTest, public ::testing::WithParamInterface<PracticeGameScreenCase> {};

TEST_P(PracticeGameScreenTest, EndsWithThePressAnyKeyLine) {
  const PracticeGameScreenCase& c = GetParam();
  // Gives the directory a Makefile with a demo target and a src/main.cpp, so that it passes for
  // the source tree.
  if (c.sourceTree) {
    dir.Write("Makefile", "demo:\n");
    std::filesystem::create_directories(dir.File("src"));
    dir.Write("src/main.cpp", "int main() {}\n");
  }
  keys.Type("u").Type(c.answers).Type(" ").Press(kKeyEscape);
  Run();
  // Frame 1 is the first question and every answer moves one frame on: "n" ends at frame 2, "YN"
  // at frame 3.
  const Screen& last = Frame(1 + c.answers.size());
  const std::vector<std::string> rows = Rows(last);
  const auto press = std::find(rows.begin(), rows.end(), "Press Any Key to Return to VYK");
  ASSERT_NE(press, rows.end()) << last.Text();
  // The index is used as a screen row as it is, since Rows() is read here with row 1 at index 1.
  const int pressRow = static_cast<int>(press - rows.begin());
  EXPECT_EQ(rows[static_cast<std::size_t>(pressRow - 1)], "");
  EXPECT_EQ(ColourRow(last, pressRow, 1, 5), "fffff");
  int answerLines = 0;
  for (int row = 1; row < pressRow; ++row) {
    if (!rows[static_cast<std::size_t>(row)].empty() && rows[static_cast<std::size_t>(row)].find("(Y/n)") == std::string::npos) ++answerLines;
  }
  EXPECT_EQ(answerLines, c.answerLines);
  if (*c.named != '\0') {
    EXPECT_NE(last.Text().find(c.named), std::string::npos) << last.Text();
  }
  if (*c.notNamed != '\0') {
    EXPECT_EQ(last.Text().find(c.notNamed), std::string::npos) << last.Text();
  }
}

// The "\r" cases check that Enter alone counts as yes. In the source tree the answer names make
// demo, and after two yeses it is one line longer, 10 instead of 9.
INSTANTIATE_TEST_SUITE_P(Answers, PracticeGameScreenTest,
                         ::testing::Values(PracticeGameScreenCase{"No", "n", 2, false, "vyk sample DIR", "make demo"},
                                           PracticeGameScreenCase{"NoInTheSourceTree", "n", 2, true, "make demo"},
                                           PracticeGameScreenCase{"YesNo", "YN", 3},
                                           PracticeGameScreenCase{"YesYes", "\ry", 9, false, "vyk sample DIR", "make demo"},
                                           PracticeGameScreenCase{"YesYesInTheSourceTree", "\ry", 10, true, "make demo"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainMenuTest, EscEndsTheProgramOnlyFromTheMenu) {
  // The first two Escs fall in the O screen and at the question of U, and must not end the
  // program: Q and n still have to leave the one, N and the space the other. Only the last Esc is
  // read by the menu.
  keys.Type("o").Press(kKeyEscape).Type("Q").Type("n").Type("u").Press(kKeyEscape).Type("N ").Press(kKeyEscape);
  Run();
}

TEST_F(MainMenuTest, KeyOChangesTheStoredPath) {
  keys.Type("O").Type("P").Line("other").Type("Q").Type("Y").Press(kKeyEscape);
  Run();
  // The path is typed without a slash at its end and stored with one.
  EXPECT_EQ(dir.Read("VYK.CFG"), sample::SampleSettingsFile("other/"));
}

TEST_F(MainMenuTest, IncludingAnEmptyGameFileHeldOpenKeepsIt) {
  dir.Write("game/PLAYER.DAT", "");
  keys.Type("O").Type("P").Line("%%game/player.dat").Type("Q").Type("N").Press(kKeyEscape);
  Run();
  // Existence is what counts here: an empty picture file gets deleted by the program, an empty
  // game file must not be.
  EXPECT_TRUE(dir.Exists("game/PLAYER.DAT"));
}

TEST_F(MainMenuTest, KeyPStartsThePlayerEditorAfterItsPicture) {
  dir.Write("PLAYER.ANS", Picture("PLAYER.ANS"));
  keys.Type("p").Type(" ").Type("Q").Type("N").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), "PICTURE PLAYER.ANS");
  // The space must have replaced the picture with something else, the editor's screen; what it
  // looks like isn't checked here.
  EXPECT_NE(Frame(2), Frame(1));
}

}  // namespace
}  // namespace vyk::test

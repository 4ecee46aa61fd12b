#include <filesystem>

#include "program_fixture.h"
#include "shell/menu_keys.h"
#include "support/screen_assertions.h"
#include "tools/sample_game/sample_screens.h"

namespace vyk::test {
namespace {

// Compared line by line with the screen, so the line breaks here are part of what is checked.
const std::vector<std::string> kVersionMessage = {
    "Sorry, but this function only works in VORN 3.26a.",
    "Call and get it, or, if you have a new version of",
    "VORN, then there is probably a new version of VYK",
    "that knows it. See the README of the VYK project",
    "for where to get the newest version of this",
    "editor.",
};

// The message takes rows 10 to 15 from column 16 on. Both text and colour must match: for
// "editor.", the last line, that is row 15, columns 16 to 22, in colour 8.
bool ShowsVersionMessage(const Screen& shown) {
  for (std::size_t i = 0; i < kVersionMessage.size(); ++i) {
    const int row = 10 + static_cast<int>(i);
    const std::string& line = kVersionMessage[i];
    // substr throws when it starts past the end of the string. For a row shorter than 15
    // characters the start is cut to its length, which gives an empty text and so no match.
    if (shown.Row(row).substr(std::min<std::size_t>(15, shown.Row(row).size())) != line) return false;
    if (ColourRow(shown, row, 16, 15 + static_cast<int>(line.size())) != std::string(line.size(), '8')) return false;
  }
  return true;
}

// True when the test's menu screen was drawn again after the first time:
// its text follows the notice line that the first drawing left, and the line
// end has moved them up one row.
bool DrawnAgain(const Screen& shown) {
  const std::string row = shown.Row(24);
  // "=-" is the end of the notice, so the MENU of the first drawing, which stands alone on row 1,
  // does not match.
  return row.size() > 4 && row.ends_with("=-MENU");
}

// The clear also sends the cursor home, so the text lands on row 1 and a menu drawn afterwards on
// row 2.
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

TEST_F(MainMenuTest, IgnoresKeysOutsideTheTableWithoutDrawingAgain) {
  keys.Type(" ").Press(kKeyExtended).Type("X1").Press(kKeyEnter).Type("b").Press(kKeyEscape);
  Run();
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(Frame(i), Frame(0)) << i;
  // B has no editor yet: straight back to the menu, drawn again.
  EXPECT_FALSE(DrawnAgain(Frame(0)));
  EXPECT_TRUE(DrawnAgain(Frame(6))) << Frame(6).Text();
}

TEST_F(MainMenuTest, TheSampleMenuScreenNamesEveryKeyAndLeavesTheNoticeFree) {
  dir.Write("VYK.ANS", sample::SampleMenuScreen());
  keys.Press(kKeyEscape);
  Run();
  const std::string text = Frame(0).Text();
  for (const MenuKey& entry : MenuKeyTable()) {
    // Esc has no printable character, so the screen spells it out; the other keys appear as
    // themselves in brackets.
    const std::string label = entry.key == kKeyEscape ? "(Esc)" : std::string("(") + static_cast<char>(entry.key) + ")";
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
  const std::string row25 = Frame(0).Row(25);
  // Columns 33 to 47 are left to the notice, and the rest of the row has to be blank.
  EXPECT_EQ(row25.substr(0, 32), std::string(32, ' '));
  EXPECT_EQ(row25.find_first_not_of(' ', 47), std::string::npos) << row25;
}

struct PictureCase {
  Key key;
  const char* picture;
};

class MenuPictureTest : public MainMenuTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(MenuPictureTest, ShowsThePictureAndWaitsForAKeyFirst) {
  const PictureCase& c = GetParam();
  dir.Write(c.picture, Picture(c.picture));
  keys.Press(c.key).Type(" ").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), std::string("PICTURE ") + c.picture);
  EXPECT_FALSE(ShowsVersionMessage(Frame(1)));
  // The picture cleared the screen; the menu follows it.
  EXPECT_EQ(Frame(2).Row(2), "MENU");
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuPictureTest,
                         ::testing::Values(PictureCase{'C', "CHAT.ANS"}, PictureCase{'d', "DRAGON.ANS"},
                                           PictureCase{'J', "REZEVO.ANS"}, PictureCase{'v', "DISEASE.ANS"},
                                           PictureCase{'L', "LOOKS.ANS"}));

// The monster editor's frames: its screen (Q) and its save question (n).
TEST_F(MainMenuTest, AnEmptyPictureIsDeletedAndNothingIsAwaited) {
  dir.Write("MONSTER.ANS", "");
  keys.Type("M").Type("Qn").Press(kKeyEscape);
  Run();
  // Four reads: M at the menu, Q and n in the editor, Esc at the menu. A key wait for the picture
  // would have taken the Q and shifted the rest.
  EXPECT_EQ(keys.Frames().size(), 4u);
  EXPECT_FALSE(dir.Exists("MONSTER.ANS"));
}

TEST_F(MainMenuTest, AMissingPictureIsNotCreated) {
  keys.Type("M").Type("Qn").Press(kKeyEscape);
  Run();
  EXPECT_EQ(keys.Frames().size(), 4u);
  // Unlike the menu's own screen file, which is created empty when it is missing, a picture is
  // left missing.
  EXPECT_FALSE(dir.Exists("MONSTER.ANS"));
}

TEST_F(MainMenuTest, MonstersShowTheirPictureThenTheEditorWhateverTheProgramFilesLength) {
  dir.Write("MONSTER.ANS", Picture("MONSTER.ANS"));
  // Both program files get a wrong length. The key for monsters checks neither, so its editor must
  // start all the same.
  ChangeLength("game/VORN.EXE", +1);
  ChangeLength("game/VORN.OVR", -1);
  keys.Type("m").Type(" ").Type("Qn").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), "PICTURE MONSTER.ANS");
  EXPECT_EQ(Frame(2).Row(2), "                Level: 1                         Monster: 1");
  EXPECT_EQ(Frame(3).Text().find("MENU"), std::string::npos);
  EXPECT_NE(Frame(4).Text().find("MENU"), std::string::npos) << "the menu follows the editor";
}

struct GateCase {
  Key key;
  const char* file;
  int delta;
  bool refused;
};

class VersionGateTest : public MainMenuTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(VersionGateTest, OnlyTheExactLengthOfTheGatedFilePasses) {
  const GateCase& c = GetParam();
  ChangeLength(std::string("game/") + c.file, c.delta);
  const std::string before = dir.Read(std::string("game/") + c.file);
  keys.Press(c.key);
  if (c.refused) keys.Type(" ");
  keys.Press(kKeyEscape);
  Run();
  EXPECT_EQ(ShowsVersionMessage(Frame(1)), c.refused) << Frame(1).Text();
  EXPECT_EQ(dir.Read(std::string("game/") + c.file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, VersionGateTest,
    ::testing::Values(GateCase{'C', "VORN.EXE", -1, true}, GateCase{'C', "VORN.EXE", +1, true},
                      GateCase{'D', "VORN.EXE", -1, true}, GateCase{'D', "VORN.EXE", +1, true},
                      GateCase{'J', "VORN.EXE", -1, true}, GateCase{'J', "VORN.EXE", +1, true},
                      GateCase{'V', "VORN.EXE", -1, true}, GateCase{'V', "VORN.EXE", +1, true},
                      GateCase{'L', "VORN.OVR", -1, true}, GateCase{'L', "VORN.OVR", +1, true},
                      // Each gate looks at its own file only; the other keys have none.
                      GateCase{'L', "VORN.EXE", +1, false}, GateCase{'C', "VORN.OVR", +1, false},
                      GateCase{'B', "VORN.EXE", -1, false}));

TEST_F(MainMenuTest, TheVersionMessageIsDrawnOverThePicture) {
  dir.Write("CHAT.ANS", Picture("CHAT.ANS"));
  ChangeLength("game/VORN.EXE", +1);
  // One space is for the picture and one for the message. The picture comes first even though the
  // key is then refused.
  keys.Type("C").Type(" ").Type(" ").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), "PICTURE CHAT.ANS");
  EXPECT_FALSE(ShowsVersionMessage(Frame(1)));
  EXPECT_EQ(Frame(2).Row(1), "PICTURE CHAT.ANS");
  EXPECT_TRUE(ShowsVersionMessage(Frame(2)));
  // The message ends on row 15 and does not clear the screen, so the menu's text follows on row
  // 16.
  EXPECT_EQ(Frame(3).Row(16), "MENU");
}

TEST_F(MainMenuTest, RunsTheExternalProgramsWithTheMarkerByte) {
  WriteStandIn("Export.exe");
  WriteStandIn("Import.exe");
  keys.Type("E").Type("i").Press(kKeyEscape);
  Run();
  EXPECT_EQ(dir.Read("Export.exe.ran"), "1|V");
  EXPECT_EQ(dir.Read("Import.exe.ran"), "1|V");
  EXPECT_TRUE(DrawnAgain(Frame(1)));
  EXPECT_TRUE(DrawnAgain(Frame(2)));
}

TEST_F(MainMenuTest, AProgramThatIsMissingGetsAMessageAndAKeyWait) {
  ::setenv("PATH", "/nonexistent-vyk-test-path", 1);
  keys.Type("E").Type(" ").Press(kKeyEscape);
  Run();
  ::setenv("PATH", "/usr/bin:/bin", 1);
  // rfind with position 0 tests for a beginning. The reason after the colon comes from the system,
  // so it is not compared.
  EXPECT_EQ(Frame(1).Row(22).rfind("Export.exe could not be started: ", 0), 0u) << Frame(1).Row(22);
  EXPECT_EQ(ColourRow(Frame(1), 22, 1, 10), std::string(10, 'c'));
  EXPECT_TRUE(DrawnAgain(Frame(2)));
}

TEST_F(MainMenuTest, TheMenuScreenIsTheOneLoadedAtStartUp) {
  // The script replaces the menu's file while the program is running. The redraw that follows must
  // still use the text read at the start.
  dir.Write("Export.exe", "#!/bin/sh\nprintf 'CHANGED' > VYK.ANS\n");
  ::chmod(dir.File("Export.exe").c_str(), 0755);
  keys.Type("E").Press(kKeyEscape);
  Run();
  EXPECT_EQ(dir.Read("VYK.ANS"), "CHANGED");
  EXPECT_TRUE(DrawnAgain(Frame(1)));
  EXPECT_EQ(Frame(1).Text().find("CHANGED"), std::string::npos);
}

struct AdvertisementCase {
  const char* name;
  std::string answers;
  int answerLines;
};

class AdvertisementTest : public MainMenuTest, public ::testing::WithParamInterface<AdvertisementCase> {};

TEST_P(AdvertisementTest, EndsWithThePressAnyKeyLine) {
  const AdvertisementCase& c = GetParam();
  keys.Type("u").Type(c.answers).Type(" ").Press(kKeyEscape);
  Run();
  // `u` is read at frame 0 and each answer takes one more frame, so this is the screen on which
  // the final space was read.
  const Screen& last = Frame(1 + c.answers.size());
  const std::vector<std::string> rows = Rows(last);
  const auto press = std::find(rows.begin(), rows.end(), "Press Any Key to Return to VYK");
  ASSERT_NE(press, rows.end()) << last.Text();
  // Rows counts like the screen, from 1, with an unused entry at index 0. The index found is
  // therefore also the row number that ColourRow expects.
  const int pressRow = static_cast<int>(press - rows.begin());
  EXPECT_EQ(rows[static_cast<std::size_t>(pressRow - 1)], "");
  EXPECT_EQ(ColourRow(last, pressRow, 1, 5), "fffff");
  int answerLines = 0;
  for (int row = 1; row < pressRow; ++row) {
    // Questions and blank rows are left out, so only the lines printed as answers above the
    // closing line are counted.
    if (!rows[static_cast<std::size_t>(row)].empty() && rows[static_cast<std::size_t>(row)].find("(Y/n)") == std::string::npos) ++answerLines;
  }
  EXPECT_EQ(answerLines, c.answerLines);
}

// The carriage return in the last case is Enter, which counts as the capital Y of "(Y/n)".
INSTANTIATE_TEST_SUITE_P(Answers, AdvertisementTest,
                         ::testing::Values(AdvertisementCase{"No", "n", 2}, AdvertisementCase{"YesNo", "YN", 3},
                                           AdvertisementCase{"YesYes", "\ry", 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainMenuTest, EscEndsTheProgramOnlyFromTheMenu) {
  // The first Esc falls in the settings and the second in the advertisement. If either ended the
  // program, the keys behind it would stay unread.
  keys.Type("o").Press(kKeyEscape).Type("Q").Type("n").Type("u").Press(kKeyEscape).Type("N ").Press(kKeyEscape);
  Run();
}

TEST_F(MainMenuTest, KeyOChangesTheStoredPath) {
  keys.Type("O").Type("P").Line("other").Type("Q").Type("Y").Press(kKeyEscape);
  Run();
  // The path was typed without a slash at its end and is stored with one.
  EXPECT_EQ(dir.Read("VYK.CFG"), sample::SampleSettingsFile("other/"));
}

TEST_F(MainMenuTest, KeyPStartsThePlayerEditorAfterItsPicture) {
  dir.Write("PLAYER.ANS", Picture("PLAYER.ANS"));
  keys.Type("p").Type(" ").Type("Q").Type("N").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(1).Row(1), "PICTURE PLAYER.ANS");
  EXPECT_NE(Frame(2), Frame(1));
}

}  // namespace
}  // namespace vyk::test

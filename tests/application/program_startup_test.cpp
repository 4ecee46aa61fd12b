/*
 * Runs the whole program in-process and checks what start-up does to the screens and files before
 * the menu: settings, cut-short saves, the note on unsaved changes, the game check and the menu
 * screen. A test first lays its files in the fixture's directory, then scripts every key, then
 * calls Run once. The order matters, because nothing can add a key while the program runs: a
 * script that is too short fails the test, and so does one with keys left over. Afterwards the
 * test reads the recorded frames by index, the final screen, the exit status and the files on
 * disk.
 */
#include <sys/stat.h>

#include <filesystem>

#include "console/colour_text.h"
#include "save/game_file_writer.h"
#include "platform/write_faults.h"
#include "program_fixture.h"
#include "support/killed_process.h"
#include "support/planted_journal.h"
#include "application/ctrl_c_at_startup.h"
#include "support/screen_assertions.h"
#include "support/unprivileged.h"
#include "sample_game/sample_screens.h"

namespace vyk::test {
namespace {


// Draws the notice on a blank Screen, so the expected row follows any change to its wording. Row
// 25 is read back by number and has to agree with kNoticeRow.
std::string NoticeRow() {
  Screen notice;
  PrintNoticeLine(notice, kNoticeRow, kNoticeColumn);
  return notice.Row(25);
}

// The message takes rows 1 and 2 of the screen, and Row gives one row at a time, so it is kept in
// two halves.
const std::string kNoGameRow1 = "The directory you specified does not";
const std::string kNoGameRow2 = "contain a working copy of VORN...";
// Compared as a whole row, so the two leading spaces count.
const std::string kCtrlCNote = "  (Ctrl-C) ends VYK: no game file is open yet.";

// The path is typed without a slash and stored as "game/". The script holds no key for a save
// question, so the Escape is there for the menu alone.
TEST_F(ProgramTest, FirstRunInAnEmptyDirectoryAsksForTheGameBeforeAnythingElse) {
  WriteGame();
  keys.Type("P").Line("game").Type("Q").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(8), "  (P)ath       :");
  EXPECT_EQ(Frame(0).Row(4), RepeatText("-=", 40));
  EXPECT_EQ(Frame(0).Row(13), kCtrlCNote);
  // Stored without the save question.
  EXPECT_EQ(dir.Read("VYK.CFG"), sample::SampleSettingsFile("game/"));
  // The menu screen was missing: it is created empty, and VYK's own menu
  // shows with the notice line; the line on Ctrl-C has gone with the settings.
  EXPECT_TRUE(dir.Exists("VYK.ANS"));
  // The file itself stays empty, so what the last frame shows comes from the program's own menu
  // and not from VYK.ANS.
  EXPECT_EQ(dir.Read("VYK.ANS"), "");
  EXPECT_EQ(keys.LastFrame().Row(25), NoticeRow());
  // The title is 31 characters long and centred on 80 columns: 24 cells before it, 31 of text, 25
  // after.
  EXPECT_EQ(keys.LastFrame().Row(2).substr(24, 31), "VYK - the editor for VORN 3.26a");
  EXPECT_EQ(keys.LastFrame().Text().find("Ctrl-C"), std::string::npos);
}

// A wrong first path is not stored: the path is stored, without the save
// question, once the game check has found the game there.
TEST_F(ProgramTest, AFirstRunStoresThePathOnceTheGameIsFoundThere) {
  WriteGame();
  // The wrong path is accepted by Q, the space leaves the no-game message, and the settings screen
  // then takes the right path. The Escape ends the program from the menu.
  keys.Type("P").Line("bad").Type("Q").Type(" ").Type("P").Line("game").Type("Q").Press(kKeyEscape);
  Run();
  EXPECT_EQ(keys.Remaining(), 0u);
  EXPECT_EQ(exitStatus, 0);
  // Row 20 is where the settings screen puts its messages, so every recorded frame is searched
  // there for the question.
  for (const Screen& frame : keys.Frames()) EXPECT_EQ(frame.Row(20).find("Save"), std::string::npos);
  EXPECT_EQ(dir.Read("VYK.CFG"), sample::SampleSettingsFile("game/"));
}

// "MENU" neither erases the screen nor reaches row 13, so the program itself has to blank that
// row. Row 8 still shows the path, which proves that the rest of the settings screen was left
// standing.
TEST_F(ProgramTest, TheCtrlCLineGoesOnceTheGameFilesAreOpenWhateverTheMenuScreenDraws) {
  WriteGame();
  // A menu screen that draws over what is there.
  dir.Write("VYK.ANS", "MENU");
  keys.Type("P").Line("game").Type("Q").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(13), kCtrlCNote);
  EXPECT_EQ(keys.LastFrame().Row(13), "");
  EXPECT_EQ(keys.LastFrame().Row(8), "  (P)ath       : game/");
}

TEST_F(ProgramTest, IncludingTheEmptySettingsFileOnTheFirstRunKeepsIt) {
  WriteGame();
  // Frame 11 below is the screen at the second P: one key for the first P, nine for "%%vyk.cfg"
  // and one for Enter make keys 0 to 10.
  keys.Type("P").Line("%%vyk.cfg").Type("P").Line("game").Type("Q").Press(kKeyEscape);
  Run();
  // Nothing was included: the path stayed blank and became "/".
  EXPECT_EQ(Frame(11).Row(8), "  (P)ath       : /");
  EXPECT_EQ(dir.Read("VYK.CFG"), sample::SampleSettingsFile("game/"));
}

// Each case ends in Ctrl-C at a different key wait. Run demands that all keys are used, so a
// program that ended at an earlier key would fail. A hex escape takes in every hex digit that
// follows it, so "\x03" has to stay at the end of its literal.
struct CtrlCCase {
  const char* name;
  const char* settings;  // VYK.CFG's game path; null for a first run
  std::string keys;      // one key a byte, "\r" Enter, "\x03" Ctrl-C
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one ProgramTest already has.
class CtrlCAtStartUpTest : public ProgramTest, public ::testing::WithParamInterface<CtrlCCase> {};

TEST_P(CtrlCAtStartUpTest, EndsTheProgramWithStatus130AndChangesNothing) {
  const CtrlCCase& c = GetParam();
  WriteGame();
  // Null leaves VYK.CFG out altogether, which is what makes a first run. It must not reach
  // WriteSettings, whose std::string cannot be made from null.
  if (c.settings) WriteSettings(c.settings);
  const std::string settingsBefore = dir.Read("VYK.CFG");
  keys.Type(c.keys);
  Run();
  EXPECT_EQ(exitStatus, kExitStatusAfterCtrlC);
  EXPECT_EQ(dir.Read("VYK.CFG"), settingsBefore);
  // Start-up ended before the menu screen was loaded.
  EXPECT_FALSE(dir.Exists("VYK.ANS"));
  EXPECT_TRUE(screen.CursorVisible());
}

// In SaveQuestionAfterTheGameCheck the space leaves the message, "game" is entered and Q brings up
// the question, where Ctrl-C must leave "bad/" in the file. In FirstRunAfterAWrongPath the key
// comes at the settings screen shown again after the message, with nothing stored yet.
INSTANTIATE_TEST_SUITE_P(KeyWaits, CtrlCAtStartUpTest,
                         ::testing::Values(CtrlCCase{"FirstRunSettingsScreen", nullptr, "\x03"},
                                           CtrlCCase{"TypingThePath", nullptr, "Pga\x03"},
                                           CtrlCCase{"BlankPathRefused", nullptr, "Q\x03"},
                                           CtrlCCase{"NoGameMessage", "bad/", "\x03"},
                                           CtrlCCase{"SaveQuestionAfterTheGameCheck", "bad/", " Pgame\rQ\x03"},
                                           CtrlCCase{"FirstRunAfterAWrongPath", nullptr, "Pbad\rQ \x03"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProgramTest, CtrlCIsAnOrdinaryKeyOnceTheGameFilesAreOpen) {
  WriteGame();
  WriteSettings("game/");
  dir.Write("VYK.ANS", "MENU");
  // The menu, the settings editor of key O and its line entry.
  keys.Press(kKeyCtrlC).Type("O").Press(kKeyCtrlC).Type("P").Press(kKeyCtrlC).Line("game");
  keys.Type("Q").Type("N").Press(kKeyEscape);
  Run();
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(Frame(2).Row(13), "");
}

// `screen` is the live screen after the program's end, while Frame(0) is a copy taken at the menu.
// The two therefore show different cursor states.
TEST_F(ProgramTest, ShutdownClearsTheScreenAndShowsTheCursorOnRow24) {
  WriteGame();
  WriteSettings("game/");
  dir.Write("VYK.ANS", sample::SampleMenuScreen());
  keys.Press(kKeyEscape);
  Run();
  EXPECT_EQ(screen.Text(), ExpectedText({}));
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_TRUE(screen.CursorVisible());
  // The menu was shown with the cursor hidden.
  EXPECT_FALSE(Frame(0).CursorVisible());
}

struct NoGameCase {
  const char* name;
  std::string gamePath;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the
  // directory as their argument.
  void (*prepare)(const TempDir& dir);
  // Must be listed in sorted order, since the test sorts the names it finds before comparing.
  std::vector<std::string> leftBehind;  // files of bad/ afterwards
  bool showsReason;
};

class GameCheckTest : public ProgramTest, public ::testing::WithParamInterface<NoGameCase> {};

// VYK.CFG already names a path here, so unlike a first run the Q is followed by the save question,
// and the script answers it with Y.
TEST_P(GameCheckTest, ShowsTheMessageThenTheSettingsEditorUntilTheGameIsFound) {
  const NoGameCase& c = GetParam();
  WriteGame();
  std::filesystem::create_directory(dir.File("bad"));
  c.prepare(dir);
  const std::string programBefore = dir.Read("bad/VORN.EXE");
  WriteSettings(c.gamePath);
  keys.Type(" ").Type("P").Line("game").Type("Q").Type("Y").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(1), kNoGameRow1);
  EXPECT_EQ(Frame(0).Row(2), kNoGameRow2);
  // Row 4 holds the reason when there is one. Both sides are bools, so a missing reason fails as
  // well as an unexpected one.
  EXPECT_EQ(!Frame(0).Row(4).empty(), c.showsReason) << Frame(0).Row(4);
  EXPECT_EQ(Frame(1).Row(8), "  (P)ath       : " + c.gamePath);
  EXPECT_EQ(Frame(1).Row(13), kCtrlCNote);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("bad"))) {
    left.push_back(entry.path().filename().string());
  }
  // directory_iterator gives the entries in no set order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, c.leftBehind);
  EXPECT_EQ(dir.Read("bad/VORN.EXE"), programBefore);
  EXPECT_EQ(dir.Read("VYK.CFG"), sample::SampleSettingsFile("game/"));
}

// copy_file throws if the target exists or its directory does not, so bad/ has to be made before a
// case's prepare runs.
void CopyGameFile(const TempDir& dir, const char* name) {
  std::filesystem::copy_file(dir.File(std::string("game/") + name), dir.File(std::string("bad/") + name));
}

// A reason is expected where the file system itself gets in the way: a missing directory, a file
// used as a directory, or a directory in a file's place. Game files that are merely absent or
// empty give the plain message.
INSTANTIATE_TEST_SUITE_P(
    Directories, GameCheckTest,
    ::testing::Values(
        NoGameCase{"ProgramWithoutOverlay", "bad/", [](const TempDir& d) { CopyGameFile(d, "VORN.EXE"); },
                   {"VORN.EXE"}, false},
        NoGameCase{"EmptyProgram", "bad/",
                   [](const TempDir& d) {
                     // The empty program file is expected to be gone after the check, so only the
                     // overlay is listed as left behind.
                     d.Write("bad/VORN.EXE", "");
                     CopyGameFile(d, "VORN.OVR");
                   },
                   {"VORN.OVR"}, false},
        NoGameCase{"NoGameAtAll", "bad/", [](const TempDir&) {}, {}, false},
        NoGameCase{"MissingDirectory", "bad/nowhere/", [](const TempDir&) {}, {}, true},
        NoGameCase{"PathThroughAFile", "bad/plain.txt/", [](const TempDir& d) { d.Write("bad/plain.txt", "x"); },
                   {"plain.txt"}, true},
        NoGameCase{"PlayerFileIsADirectory", "bad/",
                   [](const TempDir& d) {
                     // With program and overlay both present, the check gets as far as the data
                     // files. VENEMY.DAT is then listed although this case never makes it.
                     CopyGameFile(d, "VORN.EXE");
                     CopyGameFile(d, "VORN.OVR");
                     std::filesystem::create_directory(d.File("bad/PLAYER.DAT"));
                   },
                   {"PLAYER.DAT", "VENEMY.DAT", "VORN.EXE", "VORN.OVR"}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProgramTest, AnUnreadableDirectoryIsLikeAMissingGame) {
  WriteGame();
  WriteGame("locked/");
  WriteSettings("locked/");
  // Has to come before the chmod to 0, which it would otherwise undo.
  OpenToEveryone();
  ::chmod(dir.File("locked").c_str(), 0);
  keys.Type(" ").Type("P").Line("game").Type("Q").Type("Y").Press(kKeyEscape);
  // Permission bits do not stop root, so without the change of user the directory would open
  // normally when the tests run as root.
  ExpectAsUnprivilegedUser([this] {
    Run();
    EXPECT_EQ(Frame(0).Row(1), kNoGameRow1);
    EXPECT_NE(Frame(0).Row(4), "");
  });
  ::chmod(dir.File("locked").c_str(), 0755);
}

TEST_F(ProgramTest, ReadOnlySettingsAndScreenFilesAreStillRead) {
  WriteGame();
  WriteSettings("game/");
  dir.Write("VYK.ANS", "MENU");
  dir.Write("PLAYER.ANS", "\x1b[2JPICTURE");
  OpenToEveryone();
  // Mode 0444 refuses any opening for writing, so the three files can be shown only if they are
  // opened for reading alone.
  for (const char* name : {"VYK.CFG", "VYK.ANS", "PLAYER.ANS"}) ::chmod(dir.File(name).c_str(), 0444);
  keys.Type("P").Type(" ").Type("Q").Type("n").Press(kKeyEscape);
  ExpectAsUnprivilegedUser([this] {
    Run();
    EXPECT_EQ(Frame(0).Row(1), "MENU");
    EXPECT_EQ(Frame(1).Row(1), "PICTURE");
  });
}

TEST_F(ProgramTest, ASettingsFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
  WriteGame();
  WriteSettings("game/");
  const std::string before = dir.Read("VYK.CFG");
  OpenToEveryone();
  ::chmod(dir.File("VYK.CFG").c_str(), 0);
  keys.Type(" ");
  ExpectAsUnprivilegedUser([this] {
    Run();
    // rfind with position 0 matches only at the start of the row, which leaves the system's reason
    // after the colon open.
    EXPECT_EQ(Frame(0).Row(22).rfind("Could not read VYK.CFG: ", 0), 0u) << Frame(0).Row(22);
    EXPECT_EQ(Frame(0).Row(23), "Nothing was changed. Press a key.");
    EXPECT_EQ(keys.Frames().size(), 1u) << "no settings editor, no menu";
  });
  ::chmod(dir.File("VYK.CFG").c_str(), 0644);
  // Read only after the mode is restored.
  EXPECT_EQ(dir.Read("VYK.CFG"), before);
}

TEST_F(ProgramTest, ABlankPathRunsTheSettingsEditorAndNStillGoesOn) {
  WriteGame();
  // The full length of a settings file: 100 bytes, then 50 for the game path. The file exists, so
  // this is no first run, and N leaves it blank while the program goes on with the path just
  // typed.
  dir.Write("VYK.CFG", std::string(150, ' '));
  keys.Type("Q").Type(" ").Type("P").Line("game").Type("Q").Type("N").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(8), "  (P)ath       :");
  EXPECT_EQ(Frame(1).Row(20), "  You need to fill something out!!!");
  EXPECT_EQ(keys.LastFrame().Row(25), NoticeRow());
  EXPECT_EQ(dir.Read("VYK.CFG"), std::string(150, ' '));
}

TEST_F(ProgramTest, ASettingsFileCutShortStillNamesTheGame) {
  WriteGame();
  // The path begins at byte 100, so the file ends right after its five characters, at 105 bytes
  // instead of 150. The size check below shows that reading does not pad it.
  dir.Write("VYK.CFG", std::string(100, ' ') + "game/");
  dir.Write("VYK.ANS", "MENU");
  keys.Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(1), "MENU");
  EXPECT_EQ(dir.Read("VYK.CFG").size(), 105u);
}

TEST_F(ProgramTest, FindsGameFilesWithLowerCaseNames) {
  std::filesystem::create_directory(dir.File("game"));
  WriteGame("upper/");
  for (const char* name : {"VORN.EXE", "VORN.OVR", "VENEMY.DAT", "PLAYER.DAT"}) {
    std::string lower = name;
    // tolower is undefined for negative values, hence the cast to unsigned char first.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::filesystem::rename(dir.File(std::string("upper/") + name), dir.File("game/" + lower));
  }
  WriteSettings("game/");
  dir.Write("vyk.ans", "lower-case menu");
  keys.Type("LQN").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(1), "lower-case menu");
  // L passed its gate on vorn.ovr: the looks editor runs.
  EXPECT_TRUE(Frame(1).Row(7).starts_with("  (S)aid : ")) << Frame(1).Text();
  // The full listing would also reveal an upper-case file created beside its lower-case twin.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("game"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"player.dat", "venemy.dat", "vorn.exe", "vorn.ovr"}));
}

}  // namespace
}  // namespace vyk::test

namespace vyk::test {
namespace {

// A save into `name` ended by the process's end after its first range.
void LeaveASaveCutShort(const std::string& path, std::uint64_t offset) {
  // The save runs in a child process, because the planned end would otherwise take the test
  // program with it.
  const int status = ExitStatusOfChild([&] {
    FileSlot file = FileSlot::Open(path);
    // With offset 300 the ranges are bytes 300 to 339 and 400 to 439, so the file is left with the
    // first changed and the second not.
    const std::vector<FileRange> ranges = {{&file, offset, Bytes(40, 'C')}, {&file, offset + 100, Bytes(40, 'D')}};
    write_faults::EndProcessAtWrite(3, kEndedMidSave);
    WriteGameFileRanges(ranges);
  });
  // Another status means the save did not end at the planned write, and the test would have
  // nothing to undo.
  ASSERT_EQ(status, kEndedMidSave);
}

TEST_F(ProgramTest, ASaveCutShortByACrashIsUndoneAtStartUpAndTheUserIsTold) {
  WriteGame();
  WriteSettings("game/");
  const std::string players = dir.Read("game/PLAYER.DAT");
  const std::string settings = dir.Read("VYK.CFG");
  LeaveASaveCutShort(dir.File("VYK.CFG"), 0);
  LeaveASaveCutShort(dir.File("game/PLAYER.DAT"), 300);
  // Makes sure there is damage to undo; otherwise the comparison after the run would prove
  // nothing.
  ASSERT_NE(dir.Read("game/PLAYER.DAT"), players);
  keys.Type(" ").Type(" ").Press(kKeyEscape);
  Run();
  // The settings file comes first, as it names the directory in which PLAYER.DAT is found.
  EXPECT_EQ(Frame(0).Row(22), "Undid a save cut short into VYK.CFG.");
  EXPECT_EQ(Frame(1).Row(22), "Undid a save cut short into PLAYER.DAT.");
  EXPECT_EQ(Frame(1).Row(23), "Press a key.");
  EXPECT_EQ(dir.Read("game/PLAYER.DAT"), players);
  EXPECT_EQ(dir.Read("VYK.CFG"), settings);
  EXPECT_FALSE(dir.Exists("game/PLAYER.DAT-journal"));
  EXPECT_FALSE(dir.Exists("VYK.CFG-journal"));
}

// A run that ended with unsaved changes left a note; the next start tells
// each file in one line, in light red on rows 22 and 23, before the menu.
TEST_F(ProgramTest, TheStartAfterAHangUpSaysWhereTheUnsavedChangesAreOnce) {
  WriteGame();
  WriteSettings("game/");
  dir.Write("VYK.ANS", "MENU");
  std::filesystem::create_directories(dir.File("BACKUP"));
  dir.Write("BACKUP/UNSAVED-20261225-130000.json", "[]");
  // One line for each file: the kind of data, a space and the file's name. Both turn up in the
  // import command on row 22.
  dir.Write("BACKUP/UNSAVED-NOTE", "players UNSAVED-20261225-130000.json\n");
  keys.Press(' ').Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(22), "Kept unsaved changes: vyk import players BACKUP/UNSAVED-20261225-130000.json");
  EXPECT_EQ(Frame(0).Row(23), "The last run ended before they were saved. Press a key.");
  EXPECT_EQ(ColourRow(Frame(0), 22, 1, 4), "cccc");
  EXPECT_EQ(Frame(1).Row(1), "MENU");
  EXPECT_EQ(Frame(1).Row(22), "");
  // Removing the note is what keeps the message from coming back at the next start. The saved
  // changes themselves must stay, since the user has yet to import them.
  EXPECT_FALSE(dir.Exists("BACKUP/UNSAVED-NOTE"));
  EXPECT_TRUE(dir.Exists("BACKUP/UNSAVED-20261225-130000.json"));
}

}  // namespace
}  // namespace vyk::test

namespace vyk::test {
namespace {

TEST_F(ProgramTest, APlantedJournalThatFailsItsChecksIsNamedAndTheProgramGoesOn) {
  WriteGame();
  WriteSettings("game/");
  const PlantedJournal journal = JournalWithAHugeName(dir.File("game/PLAYER.DAT"));
  dir.Write("game/PLAYER.DAT-journal", journal.Bytes());
  // Taken after the journal is in place and before the run, so any byte written back from the
  // journal would show as a difference.
  const std::string players = dir.Read("game/PLAYER.DAT");
  keys.Type(" ").Type(" ").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(0).Row(22).rfind("game/PLAYER.DAT-journal is left as it is: it is damaged", 0), 0u) << Frame(0).Row(22);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(dir.Read("game/PLAYER.DAT"), players);
  // A refused journal is neither applied nor deleted; it has to stay byte for byte.
  EXPECT_EQ(dir.Read("game/PLAYER.DAT-journal"), journal.Bytes());
}

}  // namespace
}  // namespace vyk::test

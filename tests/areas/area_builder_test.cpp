/*
 * Drives the area builder with scripted keys on files in a temporary directory and compares the
 * screens, colours, beeps and files that come out. A test writes its files, queues its keys, and
 * calls Run, which adds the Esc that ends the builder. The keyboard keeps the screen of every key
 * wait, and FromEnd counts these back from that Esc, so a key added near the end of a script
 * shifts the index its checks need. Reset gives the next case of a table a fresh screen, keyboard
 * and console, but the files in the directory stay.
 */
#include "areas/area_builder.h"

#include <gtest/gtest.h>

#include "platform/files/file_slot.h"
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <optional>
#include <vector>

#include "area_fixture.h"
#include "console/colour_text.h"
#include "support/screen_assertions.h"
#include "support/scripted_keyboard.h"
#include "support/unprivileged.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::CrLf;
using test::ExpectedText;
using test::ForestAndInn;

// Clears the screen and names itself, so that every redraw shows.
constexpr std::string_view kBuildScreen = "\x1b[2JBUILD";
// The prompt takes up columns 3 to 78: two blanks, then 76 dots.
const std::string kDots(76, '.');
const std::string kDotRow = "  " + kDots;

// Row 11 after a message over the dots.
std::string MessageRow(std::string_view message) {
  // The message replaces as many dots as it has characters: "File Not Found!" has 15, so 61 dots
  // stay behind it. A message of more than 76 characters would make substr throw.
  return "  " + std::string(message) + kDots.substr(message.size());
}

// A row of 80 blanks with texts put at their columns in order, later ones
// over earlier ones, trailing blanks removed.
std::string PlacedRow(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string row(kScreenColumns, ' ');
  for (const auto& [column, text] : texts) row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  // For a row of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
  // is the empty string that Row gives for an empty row.
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

std::string NoticeRow() {
  Screen screen;
  PrintNoticeLine(screen, kNoticeRow, kNoticeColumn);
  return screen.Row(kNoticeRow);
}

// Plays the script and does something to the files once the keys queued
// before it have been read, as a user would between two keys.
class ActingKeyboard : public Keyboard {
 public:
  explicit ActingKeyboard(test::ScriptedKeyboard& keys) : keys_(keys) {}
  // Nothing has been read while a script is being put together, so Remaining is the number of keys
  // ahead of the action, the same count that read_ reaches later. Called in the middle of a run,
  // it would give too small a number.
  void ThenDo(std::function<void()> action) { actions_.emplace_back(keys_.Remaining(), std::move(action)); }
  Key WaitKey() override {
    for (auto& [keysBefore, action] : actions_) {
      // The exchange empties the entry before the action runs, and an empty entry is skipped from
      // then on.
      if (action && read_ == keysBefore) std::exchange(action, nullptr)();
    }
    ++read_;
    return keys_.WaitKey();
  }
  // A poll takes the next scripted key as a wait does, so it never reports that no key is there,
  // and it counts for the actions too.
  std::optional<Key> PollKey() override { return WaitKey(); }

 private:
  test::ScriptedKeyboard& keys_;
  std::size_t read_ = 0;
  std::vector<std::pair<std::size_t, std::function<void()>>> actions_;
};

// A screen, a scripted keyboard and the console device, fresh for each run.
struct BuilderRun {
  // Each member refers to ones declared above it, so this order has to stay.
  Screen screen;
  test::ScriptedKeyboard keys{screen};
  ActingKeyboard acting{keys};
  Console console{screen, acting};
  ConsoleDevice device{screen};
};

class AreaBuilderTest : public ::testing::Test, public test::AreaDir {
 protected:
  // This screen file leaves row 11 blank, while a finished prompt leaves dots there. That is how
  // the tests tell a full redraw from a prompt that was merely closed.
  void SetUp() override { dir.Write("BUILD.ANS", std::string(kBuildScreen)); }

  test::ScriptedKeyboard& Keys() { return run_->keys; }
  void ThenDo(std::function<void()> action) { run_->acting.ThenDo(std::move(action)); }
  // Runs the builder on the keys queued, then Esc.
  void Run() {
    // The Esc goes in last, so a test must queue all its keys before the call, and a second call
    // needs a Reset first.
    Keys().Press(kKeyEscape);
    try {
      AreaBuilder(run_->console, run_->device);
    } catch (const test::ScriptExhausted& exhausted) {
      FAIL() << exhausted.what();
    }
    // Running out of keys throws; this catches the other case, a builder that returned with keys
    // still waiting.
    EXPECT_EQ(Keys().Remaining(), 0u) << "the builder ended before the script did";
  }
  // For the next case of a table.
  void Reset() { run_.emplace(); }
  const std::vector<Screen>& Frames() const { return run_->keys.Frames(); }
  // The screen at the n-th key wait counted back from the last (0 = at the Esc).
  const Screen& FromEnd(std::size_t n) const { return Frames().at(Frames().size() - 1 - n); }
  const Screen& Last() const { return FromEnd(0); }

  // The file is written at once, but the load is only queued and happens within Run. Files that
  // later keys need can therefore still be written after this call.
  void LoadAreas(const std::string& bytes) {
    dir.Write("AREAS.TXT", bytes);
    Keys().Type("L").Line("AREAS.TXT");
  }

 private:
  // The parts of a run hold references to each other, so it is built in place, and Reset builds a
  // new one instead of assigning over it.
  std::optional<BuilderRun> run_{std::in_place};
};

// Headings without any text: two areas give "@#Area1" and "@#Area2", each with its line end, and
// no closing "@#" line.
std::string Areas(int count, const std::string& prefix = "Area") {
  std::string bytes;
  for (int area = 1; area <= count; ++area) bytes += "@#" + prefix + std::to_string(area) + "\r\n";
  return bytes;
}

TEST_F(AreaBuilderTest, EnteringShowsTheScreenFileTheNoticeAndAnEmptyList) {
  Run();
  EXPECT_EQ(Last().Text(), ExpectedText({{1, "BUILD"}, {25, NoticeRow()}}));
  EXPECT_EQ(ColourRow(Last(), 25, 33, 47), ColourRow([] {
              Screen s;
              PrintNoticeLine(s, kNoticeRow, kNoticeColumn);
              return s;
            }(), 25, 33, 47));
}

// Without a BUILD.ANS of the sysop's (none, or an empty one, which stays
// there), the builder shows a screen of its own with its keys; the places of
// the prompt, the list and the notice stay free.
TEST_F(AreaBuilderTest, WithoutAScreenFileItShowsItsOwnKeys) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    Reset();
    if (missing) std::filesystem::remove(dir.File("BUILD.ANS"));
    if (!missing) dir.Write("BUILD.ANS", "");
    LoadAreas(ForestAndInn());
    Run();
    const Screen& own = Frames().at(0);
    EXPECT_EQ(own.Row(2).substr(29, 18), "VYK - Area Builder");
    EXPECT_EQ(own.Row(5), PlacedRow({{5, "(L) Load an area data file"}, {42, "(I) Give an area a replacement file"}}));
    EXPECT_EQ(own.Row(6), PlacedRow({{5, "(A) Add an area"}, {42, "(V) View an area's text"}}));
    EXPECT_EQ(own.Row(7), PlacedRow({{5, "(S) Save: rebuild into a new file"}, {42, "(Space) Next page of areas"}}));
    EXPECT_EQ(own.Row(8), PlacedRow({{5, "(Esc) Back to the menu"}}));
    // The cells of "(Esc) Back t": the brackets are in 2, the name of the key in d, and the words
    // in b.
    EXPECT_EQ(ColourRow(own, 8, 5, 16), "2ddd22bbbbbb");
    EXPECT_EQ(own.Row(9), "    A BUILD.ANS of your own takes the place of this screen.");
    EXPECT_EQ(own.Row(11), kDotRow);
    for (int row = 15; row <= 21; ++row) EXPECT_EQ(own.Row(row), "") << row;
    EXPECT_EQ(own.Row(25), NoticeRow());
    // The list of a loaded file shows in its place.
    EXPECT_EQ(Last().Row(15).substr(0, 12), "   1  Forest");
    EXPECT_EQ(Last().Row(5), own.Row(5));
    // Either way an empty BUILD.ANS is there at the end: a missing one has been created by then,
    // and it still counts as no screen file.
    EXPECT_TRUE(dir.Exists("BUILD.ANS"));
    EXPECT_EQ(dir.Read("BUILD.ANS"), "");
  }
}

TEST_F(AreaBuilderTest, ThePromptRowWhileTypingAndAfterwards) {
  LoadAreas(ForestAndInn());
  Run();
  // Frame 0 is the wait for the L and frame 1 the open prompt, so after the four letters of AREA
  // it is frame 5.
  const Screen& typing = Frames().at(5);  // L, then A R E A typed
  EXPECT_EQ(typing.Row(11), "  File Name : AREA");
  EXPECT_EQ(ColourRow(typing, 11, 3, 18), std::string(16, 'f'));
  EXPECT_TRUE(typing.CursorVisible());
  EXPECT_EQ(Last().Row(11), kDotRow);
  EXPECT_EQ(ColourRow(Last(), 11, 3, 78), std::string(76, '8'));
  EXPECT_FALSE(Last().CursorVisible());
}

TEST_F(AreaBuilderTest, TheListShowsNumbersAndNamesAtTheirPlaces) {
  LoadAreas(CrLf({"@#Forest", "@#A long name that runs on", "@#Inn", "@#Cave", "@#Lake", "@#Sixth", "@#  Blank",
                  "@#Twelve characters"}) +
            Areas(13, "Filler").substr(0, 0));
  Run();
  const Screen& list = Last();
  // Five areas share a row, 15 columns apart, with the name four columns behind the start of its
  // number, and the list uses every second row. Area 7 is the second of the second row: column 18,
  // row 17. A long name is not shortened but covered by the next number, here from column 33 on.
  EXPECT_EQ(list.Row(15), PlacedRow({{3, " 1 "}, {7, "Forest"}, {18, " 2 "}, {22, "A long name that runs on"},
                                     {33, " 3 "}, {37, "Inn"}, {48, " 4 "}, {52, "Cave"}, {63, " 5 "}, {67, "Lake"}}));
  EXPECT_EQ(list.Row(17), PlacedRow({{3, " 6 "}, {7, "Sixth"}, {18, " 7 "}, {22, "  Blank"}, {33, " 8 "},
                                     {37, "Twelve characters"}}));
  EXPECT_EQ(ColourRow(list, 15, 3, 12), "fff8888888");
  EXPECT_EQ(ColourRow(list, 15, 33, 45), "fff8" "888" "88888" "8");
  for (int row : {16, 18, 19, 20, 21}) EXPECT_EQ(list.Row(row), "") << row;
}

TEST_F(AreaBuilderTest, TwoAndThreeDigitNumbersAndTheRowEnd) {
  LoadAreas(Areas(99, "A") + CrLf({"@#Hundred and a name that would run past the end of the row"}));
  // A page holds four rows of five, 20 areas, so four spaces lead from page 1 to page 5 with the
  // areas 81 to 100.
  Keys().Type("    ");  // page 5
  Run();
  const Screen& page5 = Last();
  EXPECT_EQ(page5.Row(15).substr(0, 9), PlacedRow({{3, " 81 "}, {7, "A81"}}));
  // 100 takes five columns; the name, printed afterwards, covers the last blank.
  EXPECT_EQ(page5.Row(21), PlacedRow({{3, " 96 "}, {7, "A96"}, {18, " 97 "}, {22, "A97"}, {33, " 98 "}, {37, "A98"},
                                      {48, " 99 "}, {52, "A99"}, {63, " 100 "}, {67, "Hundred and a"}}));
  // Cut at column 79: column 80 is the art's.
  EXPECT_EQ(ColourRow(page5, 21, 63, 79), "ffff" "8888888888888");
  EXPECT_EQ(page5.Row(22), "");
}

TEST_F(AreaBuilderTest, TheNextPageBlanksEveryColumnALongNameReachedTheLastOneToo) {
  LoadAreas(Areas(4, "A") + CrLf({"@#A name that reaches the last column"}) + Areas(1, "Short"));
  // The six areas all fit on page 1, so page 2 is empty and must have blanked whatever the long
  // name left.
  Keys().Type(" ");
  Run();
  const Screen& page1 = FromEnd(1);
  EXPECT_EQ(page1.Row(15).size(), 79u) << "the fifth name runs to column 79";
  for (int row = 15; row <= 21; ++row) EXPECT_EQ(Last().Row(row), "") << row;
}

// A framed screen keeps its right edge beside the list, whatever the names.
TEST_F(AreaBuilderTest, TheListLeavesTheLastColumnToTheArt) {
  std::string framed;
  // Puts a bar into column 80 of rows 1 to 24, beside every row the list uses.
  for (int row = 1; row <= 24; ++row) framed += "\x1b[" + std::to_string(row) + ";80H|";
  dir.Write("BUILD.ANS", framed);
  LoadAreas(Areas(4, "A") + CrLf({"@#A name that would reach the last column"}) + Areas(1, "Short"));
  Keys().Type(" ");
  Run();
  for (const Screen* screen : {&FromEnd(1), &Last()}) {
    // Checked on the page with the long name and on the blank page after it, since both drawing
    // and blanking could run over the edge.
    for (int row = 15; row <= 21; ++row) {
      EXPECT_EQ(screen->CellAt(row, 80).glyph, '|') << row;
    }
  }
  EXPECT_EQ(FromEnd(1).Row(15).substr(66, 13), "A name that w");
}

TEST_F(AreaBuilderTest, SpaceTurnsThePagesAndFiveTimesComesBack) {
  LoadAreas(Areas(25));
  Keys().Type(" ").Type("    ");
  Run();
  const auto& frames = Frames();
  // Five spaces and the Esc are the last six waits, so the wait for the first space, with page 1
  // still showing, is six from the end.
  const std::size_t page1 = frames.size() - 6;
  EXPECT_EQ(frames.at(page1).Row(15).substr(0, 11), "   1  Area1");
  EXPECT_EQ(frames.at(page1 + 1).Row(15), PlacedRow({{3, " 21 "}, {7, "Area21"}, {18, " 22 "}, {22, "Area22"},
                                                      {33, " 23 "}, {37, "Area23"}, {48, " 24 "}, {52, "Area24"},
                                                      {63, " 25 "}, {67, "Area25"}}));
  EXPECT_EQ(frames.at(page1 + 1).Row(17), "");
  // Pages 3 to 5 hold nothing with 25 areas, yet each takes its own key. The count of pages does
  // not follow the number of areas.
  for (std::size_t k = 2; k <= 4; ++k) {
    for (int row = 15; row <= 21; ++row) EXPECT_EQ(frames.at(page1 + k).Row(row), "") << k << " " << row;
  }
  EXPECT_EQ(frames.at(page1 + 5), frames.at(page1));
}

TEST_F(AreaBuilderTest, LoadingShowsPageOneAndTheNextSpacePageTwo) {
  LoadAreas(Areas(25));
  Keys().Type("  ");
  dir.Write("OTHER.TXT", Areas(22, "Other"));
  // The two spaces before this have turned to page 3. The load must go back to page 1, or the last
  // space would show an empty page 4 instead of areas 21 and 22. The name is typed in small
  // letters and still finds OTHER.TXT.
  Keys().Type("l").Line("other.txt").Type(" ");
  Run();
  EXPECT_EQ(FromEnd(1).Row(15).substr(0, 12), "   1  Other1");
  EXPECT_EQ(FromEnd(1).Row(11), kDotRow);
  EXPECT_EQ(Last().Row(15), PlacedRow({{3, " 21 "}, {7, "Other21"}, {18, " 22 "}, {22, "Other22"}}));
}

TEST_F(AreaBuilderTest, AddingDrawsTheCurrentPageAgain) {
  LoadAreas(Areas(20));
  // Twenty areas fill page 1 exactly, so the new one is number 21 and shows at once on the page
  // that is open.
  Keys().Type(" ").Type("a").Line("Tower");
  Run();
  EXPECT_EQ(Last().Row(15), PlacedRow({{3, " 21 "}, {7, "Tower"}}));
  EXPECT_EQ(Last().Row(11), kDotRow);
  Reset();
  // The open page stays 2 after the add: four more spaces go through 3, 4 and 5 to page 1. Had the
  // add turned back to page 1, they would end on page 5.
  Keys().Type("L").Line("AREAS.TXT").Type(" ").Type("a").Line("Tower").Type("    ");
  Run();
  EXPECT_EQ(Last().Row(15).substr(0, 11), "   1  Area1");
  EXPECT_EQ(Last().Row(21).substr(60), PlacedRow({{63, " 20 "}, {67, "Area20"}}).substr(60));
}

TEST_F(AreaBuilderTest, BlanksAloneOrNothingTypedAddNoArea) {
  for (const char* typed : {"", "   "}) {
    Reset();
    // Five spaces come round to page 1 again, where an area added by mistake would show as number
    // 1.
    Keys().Type("A").Line(typed).Type(" ").Type("    ");
    Run();
    EXPECT_EQ(FromEnd(5).Row(1), "BUILD") << "'" << typed << "'";
    EXPECT_EQ(Last().Row(15), "") << "'" << typed << "'";
  }
}

TEST_F(AreaBuilderTest, MessagesAtThePromptRowWithTheirColoursAndBeeps) {
  struct Case {
    const char* what;
    std::string keys;
    std::string_view message;
    char colour;
    bool beep;
  };
  const std::string loaded = "LAREAS.TXT\r";
  // The order of the tests in the builder shows here. With nothing loaded, an empty name for the
  // save is refused as the data file itself, while NEW.TXT gets as far as the message that no file
  // is found. "./areas.txt" is the loaded AREAS.TXT in spite of its dot and its small letters.
  const Case cases[] = {
      {"load of a missing file", "Lnone.txt\r", "File Not Found!", 'f', true},
      {"replacement file missing", loaded + "Inone.txt\r", "File Not Found!", 'f', true},
      {"replacement for area 0", loaded + "IAREAS.TXT\rabc\r", "Invalid Area!", '8', true},
      {"replacement for area 101", loaded + "IAREAS.TXT\r101\r", "Invalid Area!", '8', true},
      {"view of area 0.5", loaded + "V0.5\r", "Invalid Area!", '8', true},
      {"save as the data file", loaded + "S./areas.txt\r", "File cannot be same as Datafile!", '8', true},
      {"save of nothing, nothing loaded", "S\r", "File cannot be same as Datafile!", '8', true},
      {"save before any load", "SNEW.TXT\r", "File Not Found!", 'f', true},
      {"view before any load", "V3\r", "File Not Found!", 'f', true},
      {"overwrite question", loaded + "SOLD.TXT\r", "File Already Exists! Overwrite (Y/n)", '8', false},
  };
  for (const Case& c : cases) {
    Reset();
    dir.Write("AREAS.TXT", ForestAndInn());
    dir.Write("OLD.TXT", "old");
    // The n serves every case: it is the key that ends the wait behind a message, and the refusal
    // when the overwrite question comes.
    Keys().Type(c.keys).Type("n");
    Run();
    const Screen& message = FromEnd(1);
    EXPECT_EQ(message.Row(11), MessageRow(c.message)) << c.what;
    EXPECT_EQ(ColourRow(message, 11, 3, 2 + static_cast<int>(c.message.size())),
              std::string(c.message.size(), c.colour))
        << c.what;
    // The screen counts its beeps from the start of the run, so the count at the wait before, the
    // one for the last Enter, is taken off.
    EXPECT_EQ(message.Beeps() - FromEnd(2).Beeps(), c.beep ? 1 : 0) << c.what;
    // Then the whole screen again.
    EXPECT_EQ(Last().Row(1), "BUILD") << c.what;
    EXPECT_EQ(Last().Row(11), "") << c.what;
    EXPECT_EQ(dir.Read("OLD.TXT"), "old") << c.what;
    EXPECT_FALSE(dir.Exists("NEW.TXT")) << c.what;
  }
}

TEST_F(AreaBuilderTest, EmptyAnswersDrawTheScreenAgain) {
  // In the last entry the first Enter ends the name, which is refused as the data file, and the
  // second one is an empty key press that ends the message.
  for (const std::string& typed : std::vector<std::string>{"L\r", "A\r", "I\r", "V\r", "SAREAS.TXT\r\r"}) {
    Reset();
    dir.Write("AREAS.TXT", ForestAndInn());
    Keys().Type("LAREAS.TXT\r");
    Keys().Type(typed);
    Run();
    EXPECT_EQ(Last().Row(1), "BUILD") << typed;
    EXPECT_EQ(Last().Row(11), "") << typed;
    EXPECT_EQ(Last().Row(15).substr(0, 12), "   1  Forest") << typed;
  }
}

TEST_F(AreaBuilderTest, OtherKeysDoNothing) {
  Keys().Type("xQ1\r").Press(kKeyExtended).Press(kKeyBackspace);
  Run();
  for (const Screen& frame : Frames()) EXPECT_EQ(frame, Frames().front());
}

TEST_F(AreaBuilderTest, AnEmptyFileTypedIsDeletedByThePresenceTest) {
  dir.Write("EMPTY.TXT", "");
  // The L looks whether the file is there, and an empty one is removed by that very look, so it
  // counts as not found. The space ends the message.
  Keys().Type("L").Line("EMPTY.TXT").Type(" ");
  Run();
  EXPECT_EQ(FromEnd(1).Row(11), MessageRow("File Not Found!"));
  EXPECT_FALSE(dir.Exists("EMPTY.TXT"));
}

TEST_F(AreaBuilderTest, TooManyAreasAreRefused) {
  dir.Write("MANY.TXT", Areas(101));
  // Both ways past the limit: a file with 101 headings, and one more area on top of 100. After
  // either refusal the list that was loaded before is still there.
  for (const char* command : {"LMANY.TXT\r", "AOne more\r"}) {
    Reset();
    LoadAreas(Areas(100));
    Keys().Type(command).Type(" ");
    Run();
    EXPECT_EQ(FromEnd(1).Row(11), MessageRow("Too many areas: at most 100.")) << command;
    EXPECT_EQ(ColourRow(FromEnd(1), 11, 3, 30), std::string(28, 'f')) << command;
    EXPECT_EQ(FromEnd(1).Beeps(), 1) << command;
    EXPECT_EQ(Last().Row(15).substr(0, 11), "   1  Area1") << command;
    EXPECT_EQ(Last().Row(11), "") << command;
  }
}

TEST_F(AreaBuilderTest, SaveIntoANewFileWritesAtOnceWithoutAWord) {
  LoadAreas(ForestAndInn());
  dir.Write("INN.NEW", CrLf({"Cold beds."}));
  // The text " 2.5 rooms" means area 2: the blank and the word are passed over, and a half goes to
  // the even number. The Inn is therefore the area that gets the new text.
  Keys().Type("I").Line("inn.new").Line(" 2.5 rooms");
  Keys().Type("S").Line("rebuilt.txt");
  Run();
  // Under the name as typed, for the scripts and users that look for it.
  EXPECT_EQ(dir.Read("rebuilt.txt"), CrLf({"@#Forest", "Tall trees.", "`2A path.", "@#Inn", "Cold beds.", "@#"}));
  EXPECT_FALSE(dir.Exists("REBUILT.TXT"));
  EXPECT_EQ(Last().Row(11), kDotRow);  // not drawn again
}

TEST_F(AreaBuilderTest, TheOverwriteQuestion) {
  struct Case { Key answer; bool written; };
  // N in either case is what refuses; Enter and even a space overwrite.
  for (const Case& c : {Case{'N', false}, Case{'n', false}, Case{'y', true}, Case{kKeyEnter, true}, Case{' ', true}}) {
    Reset();
    dir.Write("OLD.TXT", "old");
    LoadAreas(ForestAndInn());
    Keys().Type("S").Line("old.txt").Press(c.answer);
    Run();
    // A save without replacements gives back the bytes of the data file, so the written file can
    // be compared with ForestAndInn itself.
    EXPECT_EQ(dir.Read("OLD.TXT"), c.written ? ForestAndInn() : "old") << c.answer;
    // Written: row 11 keeps the question; not written: drawn again.
    EXPECT_EQ(Last().Row(11), c.written ? MessageRow("File Already Exists! Overwrite (Y/n)") : "") << c.answer;
  }
}

TEST_F(AreaBuilderTest, AFileThatCannotBeReadIsStillAskedFor) {
  dir.Write("AREAS.TXT", ForestAndInn());
  dir.Write("OLD.TXT", "old");
  // The run below happens as another user, who needs access to the directory and to the files the
  // builder reads. OLD.TXT gets mode 0222, so that it is there but cannot be read.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  for (const char* name : {"AREAS.TXT", "BUILD.ANS"}) ::chmod(dir.File(name).c_str(), 0666);
  ::chmod(dir.File("OLD.TXT").c_str(), 0222);
  Keys().Type("L").Line("AREAS.TXT").Type("S").Line("OLD.TXT").Type("n");
  // The superuser passes over permission bits, so under that account the unreadable file would not
  // be unreadable at all.
  test::ExpectAsUnprivilegedUser([this] {
    Run();
    EXPECT_EQ(FromEnd(1).Row(11), MessageRow("File Already Exists! Overwrite (Y/n)"));
  });
  ::chmod(dir.File("OLD.TXT").c_str(), 0644);
  EXPECT_EQ(dir.Read("OLD.TXT"), "old");
}

TEST_F(AreaBuilderTest, TheSameFileWhicheverWayItIsWritten) {
  std::filesystem::create_directory(dir.File("sub"));
  dir.Write("sub/AREAS.TXT", ForestAndInn());
  // The spellings differ in case, a leading dot, a doubled slash, a step up and back, and a full
  // path. All of them lead to the loaded file, so the refusal has to go by the file and not by the
  // text typed.
  for (const std::string& name : std::vector<std::string>{"SUB/AREAS.TXT", "sub/areas.txt", "./sub//AREAS.TXT", "sub/../sub/AREAS.TXT",
                                 dir.File("sub/AREAS.TXT")}) {
    Reset();
    Keys().Type("L").Line("sub/AREAS.TXT").Type("S").Line(name).Type(" ");
    Run();
    EXPECT_EQ(FromEnd(1).Row(11), MessageRow("File cannot be same as Datafile!")) << name;
  }
  EXPECT_EQ(dir.Read("sub/AREAS.TXT"), ForestAndInn());
}

TEST_F(AreaBuilderTest, AReplacementSetBeforeItsAreaTakesEffectOnceAdded) {
  LoadAreas(ForestAndInn());
  dir.Write("TOWER.TXT", CrLf({"High."}));
  // The data file has two areas, yet the number 3 is accepted and kept. It changes nothing in
  // BEFORE.TXT and takes hold when the Tower becomes the third area.
  Keys().Type("I").Line("TOWER.TXT").Line("3");
  Keys().Type("S").Line("BEFORE.TXT");
  Keys().Type("A").Line("Tower").Type("S").Line("AFTER.TXT");
  Run();
  EXPECT_EQ(dir.Read("BEFORE.TXT"), ForestAndInn());
  EXPECT_EQ(dir.Read("AFTER.TXT"),
            CrLf({"@#Forest", "Tall trees.", "`2A path.", "@#Inn", "Warm beds.", "@#Tower", "High.", "@#"}));
}

TEST_F(AreaBuilderTest, AFailedSaveIsShownAndLeavesTheFileAsItWas) {
  std::filesystem::create_directory(dir.File("locked"));
  dir.Write("locked/OUT.TXT", "old");
  dir.Write("AREAS.TXT", ForestAndInn());
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  // OUT.TXT itself may be written, but its directory gets mode 0555, where no file can be created.
  // The save fails on the directory, after the question has been answered with y.
  for (const char* name : {"AREAS.TXT", "BUILD.ANS", "locked/OUT.TXT"}) ::chmod(dir.File(name).c_str(), 0666);
  ::chmod(dir.File("locked").c_str(), 0555);
  Keys().Type("L").Line("AREAS.TXT").Type("S").Line("locked/OUT.TXT").Type("y").Type(" ");
  test::ExpectAsUnprivilegedUser([this] {
    Run();
    const Screen& failure = FromEnd(1);
    EXPECT_EQ(failure.Row(22), "Could not write locked/OUT.TXT: Permission denied");
    EXPECT_EQ(failure.Row(23), "Nothing was written; the file is as it was. Press a key.");
    EXPECT_EQ(ColourRow(failure, 22, 1, 5), "ccccc");
    EXPECT_EQ(Last().Row(1), "BUILD");
  });
  ::chmod(dir.File("locked").c_str(), 0755);
  EXPECT_EQ(dir.Read("locked/OUT.TXT"), "old");
  // The directory must hold one entry, OUT.TXT: a failed save leaves no half-written file beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("locked")), {}), 1);
}

TEST_F(AreaBuilderTest, AGameFileHeldOpenOrAReadOnlyFileIsRefusedBeforeTheOverwriteQuestion) {
  std::filesystem::create_directory(dir.File("game"));
  dir.Write("game/VENEMY.DAT", "monsters");
  dir.Write("KEPT.TXT", "kept");
  ::chmod(dir.File("KEPT.TXT").c_str(), 0444);
  // The slot has to live until Run is over, since the refusal of VENEMY.DAT rests on it being
  // open.
  const FileSlot held = FileSlot::Open(dir.File("game/VENEMY.DAT"));
  dir.Write("AREAS.TXT", ForestAndInn());
  Keys().Type("L").Line("AREAS.TXT").Type("S").Line("game/venemy.dat").Type(" ").Type("S").Line("kept.txt").Type(" ");
  Run();
  std::vector<std::string> told;
  for (const Screen& frame : Frames()) {
    // A message stays on the screen over several key waits, so a row is collected only when it
    // differs from the one collected last.
    if (frame.Row(22).starts_with("Could not write") && (told.empty() || told.back() != frame.Row(22))) told.push_back(frame.Row(22));
    EXPECT_EQ(frame.Row(kBuilderPromptRow).find("Overwrite"), std::string::npos) << "asked in vain";
  }
  // The names are shown as they are on the disk, in capitals, although both were typed in small
  // letters.
  EXPECT_EQ(told, (std::vector<std::string>{"Could not write game/VENEMY.DAT: VYK holds it open",
                                            "Could not write KEPT.TXT: the file is read-only"}));
  EXPECT_EQ(FromEnd(1).Row(23), "Nothing was written; the file is as it was. Press a key.");
  EXPECT_EQ(dir.Read("game/VENEMY.DAT"), "monsters");
  EXPECT_EQ(dir.Read("KEPT.TXT"), "kept");
}

TEST_F(AreaBuilderTest, ASourceThatVanishedIsNotFoundAndNothingIsWritten) {
  struct Case { const char* what; const char* gone; const char* area; };
  // The area picks the source that is gone: area 2 is read from its replacement INN.NEW, area 1
  // from AREAS.TXT.
  for (const Case& c : {Case{"replacement", "INN.NEW", "2"}, Case{"data file", "AREAS.TXT", "1"}}) {
    Reset();
    LoadAreas(ForestAndInn());
    dir.Write("INN.NEW", "x");
    Keys().Type("I").Line("INN.NEW").Line("2");
    // The load and the replacement are 11 keys each, so the file disappears at the wait for the
    // 23rd key, the S. The builder has accepted both names by then and must notice the loss when
    // it reads.
    ThenDo([this, &c] { std::filesystem::remove(dir.File(c.gone)); });
    Keys().Type("S").Line("OUT.TXT").Type(" ");
    Keys().Type("V").Line(c.area).Type(" ");
    Run();
    // Counted back from the Esc: the space behind the second message, Enter, the number and V are
    // 1 to 4, so 5 is the wait behind the message of the save.
    EXPECT_EQ(FromEnd(5).Row(11), MessageRow("File Not Found!")) << c.what;
    EXPECT_EQ(FromEnd(1).Row(11), MessageRow("File Not Found!")) << c.what;
    EXPECT_FALSE(dir.Exists("OUT.TXT")) << c.what;
  }
}

TEST_F(AreaBuilderTest, ViewOfAReplacementDrawsOverTheScreenInColour) {
  LoadAreas(ForestAndInn());
  dir.Write("INN.NEW", CrLf({"`4Red `%white", "plain"}));
  Keys().Type("I").Line("INN.NEW").Line("2").Type("V").Line("2").Type(" ");
  Run();
  const Screen& view = FromEnd(1);
  EXPECT_EQ(view.Row(1), "BUILD");
  // The dots and the list are still there: a replacement is drawn from row 12 downwards without
  // clearing. The key afterwards draws the whole screen again.
  EXPECT_EQ(view.Row(11), kDotRow);
  EXPECT_EQ(view.Row(12), "Red white");
  EXPECT_EQ(view.Row(13), "plain");
  // The code `4 colours "Red" and the blank behind it, and `% changes to f from the w on.
  EXPECT_EQ(ColourRow(view, 12, 1, 9), "4444fffff");
  EXPECT_EQ(view.Row(15).substr(0, 12), "   1  Forest");
  EXPECT_EQ(Last().Row(11), "");
}

TEST_F(AreaBuilderTest, ViewOfTheDataFileClearsTheScreenFirst) {
  LoadAreas(ForestAndInn());
  // The number 9 is within the limits although the file has two areas. It is not refused; the view
  // clears the screen and has nothing to show.
  Keys().Type("V").Line("1").Type(" ").Type("V").Line("9").Type(" ");
  Run();
  EXPECT_EQ(FromEnd(5).Text(), ExpectedText({{1, "Tall trees."}, {2, "A path."}}));
  EXPECT_EQ(ColourRow(FromEnd(5), 2, 1, 7), "2222222");
  EXPECT_EQ(FromEnd(1).Text(), ExpectedText({}));
}

struct AreaNumberCase {
  const char* testName;
  const char* typed;
  // Valid means from 1 to 100 after rounding, whether or not the loaded file has such an area: 100
  // passes with two areas loaded.
  bool valid;
};

class AreaNumberTest : public AreaBuilderTest, public ::testing::WithParamInterface<AreaNumberCase> {};

TEST_P(AreaNumberTest, IsTheNumberAtTheStartRoundedHalfToEven) {
  LoadAreas(ForestAndInn());
  Keys().Type("V").Line(GetParam().typed).Type(" ");
  Run();
  // The message must show for an invalid number and must not for a valid one, so one comparison
  // covers both kinds.
  EXPECT_EQ(FromEnd(1).Row(11) == MessageRow("Invalid Area!"), !GetParam().valid) << FromEnd(1).Text();
}

// The halves mark the edges: 0.5 goes to 0 and is refused, 0.51 goes to 1; 100.5 goes to 100 and
// passes, 100.51 goes to 101. Text without a number in front is refused like 0, and a number of
// twenty digits must not wrap round into the valid range.
INSTANTIATE_TEST_SUITE_P(Typed, AreaNumberTest,
                         ::testing::Values(AreaNumberCase{"One", "1", true}, AreaNumberCase{"Hundred", "100", true},
                                           AreaNumberCase{"LeadingBlanksAndText", "   7 rooms", true},
                                           AreaNumberCase{"HalfRoundsToEvenUp", "0.51", true},
                                           AreaNumberCase{"HalfToEvenZero", "0.5", false},
                                           AreaNumberCase{"HalfToEvenHundred", "100.5", true},
                                           AreaNumberCase{"HundredAndOne", "100.51", false},
                                           AreaNumberCase{"Exponent", "1e2", true},
                                           AreaNumberCase{"Zero", "0", false},
                                           AreaNumberCase{"Negative", "-3", false},
                                           AreaNumberCase{"NoNumber", "x5", false},
                                           AreaNumberCase{"Huge", "99999999999999999999", false}),
                         [](const auto& info) { return info.param.testName; });

}  // namespace
}  // namespace vyk

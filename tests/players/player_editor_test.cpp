/*
 * Drives the player editor with scripted keys and checks the text and colours it showed and the
 * bytes it left in the player file. A test builds an EditorRun over a file of sample accounts,
 * queues its keys, calls Run, and then reads the recorded frames and the saved table. One frame is
 * kept for each key wait, so adding or dropping a key shifts the frame numbers a test relies on.
 * Tests that need the file, the disk or the memory to change during a visit wrap the keyboard so
 * that a callback runs at a chosen wait; SaveInProgress stands in for another program holding the
 * save lock.
 */
#include "players/player_editor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "editing/failure_message.h"
#include "player_rig.h"
#include "platform/memory_budget.h"
#include "players/player_table.h"
#include "support/file_size_limit.h"
#include "support/interrupted_keyboard.h"
#include "support/screen_assertions.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::ExpectedText;
using test::FileSizeLimit;
using test::KeyboardWithInterruption;
using test::PlayerRig;
namespace f = player_fields;

// Has no blank at the end, although the prompt on the screen does: the rows of a frame are
// compared without their trailing blanks. The same holds for "Number (0 - 5) :" and the other
// questions left unanswered below.
constexpr std::string_view kPrompt = "Command (?/Help):";
// The colours of "Command (?/Help): ".
constexpr std::string_view kPromptColours = "8" "7" "fff" "7" "888" "f" "77777" "888";

// Holds everything one visit needs. The rig owns the file, the screen and the scripted keys; a
// test may call Run more than once, and the later visit then finds the file and the memory as the
// earlier one left them.
struct EditorRun {
  PlayerRig rig;
  // Lives outside PlayerEditor, so a test can set the shared number text before a visit, look at
  // it afterwards, or carry it into a second visit.
  PlayerEditorMemory memory;

  explicit EditorRun(int accounts) : rig(PlayerRig::SampleBytes(accounts)) {}
  explicit EditorRun(const std::string& bytes) : rig(bytes) {}
  // Returns when the visit has ended, so the whole script, including the answer to the save
  // question, has to be queued first. Tests that interrupt the keyboard call PlayerEditor
  // themselves with a console of their own.
  void Run() { PlayerEditor(rig.console, rig.file, memory); }
  const Screen& Last() const { return rig.keys.LastFrame(); }
  // Reads the table from the file anew on each call, so it shows what was really written and not
  // what the editor held. The result is dereferenced at once, so the file must be loadable at that
  // moment.
  PlayerTable Saved() const { return *LoadPlayerTable(rig.file); }
};

TEST(PlayerEditorScreen, PromptAndHelp) {
  EditorRun run(6);
  run.rig.keys.Type("?Qn");
  run.Run();
  const Screen& first = run.rig.keys.Frames().at(0);
  EXPECT_EQ(first.Text(), ExpectedText({{1, std::string(kPrompt)}}));
  // ColourRow gives one hex digit per column, with both end columns included. Columns 1 to 18 are
  // the 17 characters of the prompt and its trailing blank, which has a colour even though the
  // text comparison leaves it out.
  EXPECT_EQ(ColourRow(first, 1, 1, 18), kPromptColours);
  const Screen& help = run.rig.keys.Frames().at(1);
  EXPECT_EQ(help.Text(), ExpectedText({{1, std::string(kPrompt)},
                                       {3, "A - Add new Player"},
                                       {4, "D - Delete Player"},
                                       {5, "E - Edit Player"},
                                       {6, "F - Find Player"},
                                       {7, "L - List Players"},
                                       {8, "V - View Unsaved Changes"},
                                       {9, "Q - Quit"},
                                       {11, std::string(kPrompt)}}));
  EXPECT_EQ(ColourRow(help, 3, 1, 18), std::string(18, '8'));
  EXPECT_EQ(ColourRow(help, 11, 1, 18), kPromptColours);
}

// V at the command prompt lists what a save would write, an emptied account
// among it, and the prompt comes back as it was.
TEST(PlayerEditorScreen, VListsTheVisitsUnsavedChangesThenThePromptAsItWas) {
  EditorRun run(6);
  run.rig.keys.Type("D").Line("2").Type("V").Press(' ').Type("Qn");
  run.Run();
  // The listing's frame is searched for by its heading instead of by number. The frame before it
  // is the prompt at which V was read, the one after it the prompt that waits for Q.
  const std::vector<Screen>& frames = run.rig.keys.Frames();
  const auto listed = std::find_if(frames.begin(), frames.end(), [](const Screen& frame) {
    return frame.Row(1).starts_with("  What a save writes");
  });
  ASSERT_NE(listed, frames.end());
  EXPECT_NE(listed->Text().find("account 2"), std::string::npos) << listed->Text();
  // The iterator is stepped back next, which is valid only when the listing is not the first
  // frame.
  ASSERT_NE(listed, frames.begin());
  // What was on the screen is back, and the next prompt below it.
  const Screen& before = *(listed - 1);
  const Screen& after = *(listed + 1);
  for (int row = 1; row < before.CursorRow(); ++row) EXPECT_EQ(after.Row(row), before.Row(row)) << "row " << row;
  // The V is not echoed: the row it was typed on still reads as it did, and the new prompt stands
  // directly below with no empty line between.
  EXPECT_EQ(after.Row(before.CursorRow()), before.Row(before.CursorRow()));
  EXPECT_EQ(after.Row(before.CursorRow() + 1), kPrompt);
}

TEST(PlayerEditorScreen, AnyOtherKeyOnlyEndsThePromptRow) {
  EditorRun run(6);
  run.rig.keys.Type("Z5\r").Type("Qn");
  run.Run();
  // Frame 3 is the wait for Q, after Z, 5 and Enter have each used up one prompt. Three ignored
  // keys and the waiting prompt make four rows.
  EXPECT_EQ(run.rig.keys.Frames().at(3).Text(),
            ExpectedText({{1, std::string(kPrompt)}, {2, std::string(kPrompt)}, {3, std::string(kPrompt)},
                          {4, std::string(kPrompt)}}));
}

TEST(PlayerEditorScreen, AddThenListShowsTheNewEmptyAccount) {
  EditorRun run(6);
  // After A the highest account is 6 instead of 5, which both range questions have to show. The
  // closing Enter takes the default of the save question, which is to write.
  run.rig.keys.Type("A").Type("L").Line("0").Line("6").Type("Q").Enter();
  run.Run();
  const Screen& list = run.rig.keys.Frames().back();  // the save question
  EXPECT_EQ(list.Text(), ExpectedText({{1, std::string(kPrompt)},
                                       {3, "Added..."},
                                       {5, std::string(kPrompt)},
                                       {6, "Starting (0 - 6) : 0"},
                                       {7, "Ending (0 - 6) : 6"},
                                       {9, " 0       Thalrik Emberfist"},
                                       {10, " 1       Mirelle the Pale"},
                                       {11, " 2       Bram"},
                                       {12, " 3       Red Vask"},
                                       {13, " 4       Empty Account"},
                                       {14, " 5       Quillon Dusk"},
                                       {15, " 6       Empty Account"},
                                       {17, "Command (?/Help):"},
                                       {18, "Save (Y/n):"}}));
  EXPECT_EQ(ColourRow(list, 3, 1, 8), "f7888888");
  // The 19 columns are "Starting (0 - 6) : ". The two numbers of the range and the blanks beside
  // the dash are in a, the dash itself in 2.
  EXPECT_EQ(ColourRow(list, 6, 1, 19), "8" "7" "ffff" "7" "888" "aa" "2" "aa" "8888");
  EXPECT_EQ(ColourRow(list, 9, 1, 3), "aaa");
  // Names begin in column 10, behind the number and its padding, so a name of 17 characters ends
  // in column 26.
  EXPECT_EQ(ColourRow(list, 9, 10, 26), std::string(17, '2'));
  // A name can change colour within itself: the 7 letters of "Mirelle" are in b, the 9 characters
  // of " the Pale" in f.
  EXPECT_EQ(ColourRow(list, 10, 10, 25), std::string(7, 'b') + std::string(9, 'f'));
  EXPECT_EQ(ColourRow(list, 12, 10, 17), std::string(8, 'c'));
  EXPECT_EQ(ColourRow(list, 15, 10, 22), std::string(13, '4'));
  EXPECT_EQ(ColourRow(list, 18, 1, 12), "f78888f88888");
  // Six sample accounts and the added one; the file grows by exactly one record.
  EXPECT_EQ(run.rig.FileBytes().size(), 7u * kPlayerRecordSize);
  EXPECT_TRUE(IsEmptyAccount(run.Saved().Record(6)));
}

TEST(PlayerEditorDelete, PromptMarksTheAccountAndNothingMoves) {
  EditorRun run(6);
  const std::string before = run.rig.FileBytes();
  run.rig.keys.Type("D").Line("3").Type("Q").Enter();
  run.Run();
  const Screen& screen = run.Last();
  EXPECT_EQ(screen.Text(), ExpectedText({{1, std::string(kPrompt)},
                                         {2, "Number (0 - 5) : 3"},
                                         {4, "Deleted..."},
                                         {6, std::string(kPrompt)},
                                         {7, "Save (Y/n):"}}));
  EXPECT_EQ(ColourRow(screen, 2, 1, 18), "8" "7" "ff" "7" "888" "aa" "2" "aa" "8888" "8");
  EXPECT_EQ(ColourRow(screen, 4, 1, 10), "f7" "88888888");
  const std::string after = run.rig.FileBytes();
  ASSERT_EQ(after.size(), before.size());
  // This is the table as saved, despite its name. The expectation is built below from the bytes of
  // before, with account 3 alone put through MarkAccountEmpty, so any shift of the later accounts
  // would show as a difference.
  PlayerTable expected = *LoadPlayerTable(run.rig.file);
  for (std::size_t k = 0; k < 6; ++k) {
    PlayerRecord record(*reinterpret_cast<const PlayerRecord::Bytes*>(before.data() + k * kPlayerRecordSize));
    if (k == 3) MarkAccountEmpty(record);
    EXPECT_EQ(expected.Record(k), record) << "account " << k;
  }
}

TEST(PlayerEditorDelete, AnswersAndTheSharedNumberText) {
  // The field marked is the account that the save empties, or -1 when the answer is refused;
  // shared is the text left in the editor's memory afterwards.
  struct Case { std::string typed; int marked; std::string shared; std::string message; };
  const Case cases[] = {
      {"2", 2, "2", "Deleted..."},
      {"  1  ", 1, "1", "Deleted..."},
      // A rewritten answer names another account than the one typed.
      {"40000", -1, "0", "No such account."},
      {"0000001", -1, "00000", "No such account."},
      {"5.5", -1, "5.5", "No such account."},  // rounds to 6, above the highest
      {"99", -1, "99", "No such account."},
      {"-1", -1, "-1", "No such account."},
      {"abc", 0, "abc", "Deleted..."},
  };
  // A fresh run for each case, with a known old text in the shared memory, so that a case in which
  // the editor left that text alone would be noticed. Even refused answers replace it: "99" leaves
  // "99", and "40000" leaves "0".
  for (const Case& c : cases) {
    EditorRun run(6);
    run.memory.sharedNumberText = "old";
    run.rig.keys.Type("D").Line(c.typed).Type("Q").Enter();
    run.Run();
    EXPECT_EQ(run.memory.sharedNumberText, c.shared) << c.typed;
    EXPECT_EQ(run.Last().Row(4), c.message) << c.typed;
    const PlayerTable saved = run.Saved();
    for (std::size_t k = 0; k < 6; ++k) {
      // Account 4 is empty in the sample bytes already, so it counts as empty in each case,
      // whichever account was marked.
      EXPECT_EQ(IsEmptyAccount(saved.Record(k)), static_cast<int>(k) == c.marked || k == 4) << c.typed << " " << k;
    }
  }
}

// Files of more than 32,768 accounts read account numbers by the 32-bit rule,
// so that every account can be reached; smaller files keep the 16-bit rule.
struct LargeFileCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores only, as GoogleTest demands.
  std::string name;
  int accounts;
  // Each '|' sends the text gathered so far and an Enter. Text behind the last '|' would never be
  // typed, so each answer needs its own.
  std::string keys;  // typed after the command letter, Enter ending each line
  char command;
  std::string shown;  // a row the last screen shows
  int emptied;        // the account the save empties, or -1
};

// GoogleTest finds this through the namespace of LargeFileCase and prints the short name when a
// case fails, instead of the bytes of the struct.
void PrintTo(const LargeFileCase& c, std::ostream* out) { *out << c.name; }

class PlayerEditorLargeFile : public ::testing::TestWithParam<LargeFileCase> {};

TEST_P(PlayerEditorLargeFile, AccountNumbers) {
  const LargeFileCase& c = GetParam();
  // Building tens of thousands of records is done once per file size and then shared by the cases
  // run in the same process. The cached bytes also serve as the "before" state below, so they must
  // not be changed.
  static std::map<int, std::string> files;
  std::string& bytes = files[c.accounts];
  if (bytes.empty()) bytes = PlayerRig::SampleBytes(c.accounts);
  EditorRun run(bytes);
  run.rig.keys.Press(c.command);
  std::string line;
  for (char k : c.keys) {
    if (k == '|') {
      run.rig.keys.Line(line);
      line.clear();
    } else {
      line += k;
    }
  }
  // E opens the field editor, which needs a Q of its own before the Q that leaves the command
  // loop.
  if (c.command == 'E') run.rig.keys.Type("Q");
  run.rig.keys.Type("Q").Enter();
  run.Run();
  const auto& frames = run.rig.keys.Frames();
  // The field editor's page is the frame before it is left.
  const Screen& shown = c.command == 'E' ? frames.at(frames.size() - 3) : run.Last();
  EXPECT_NE(shown.Text().find(c.shown), std::string::npos) << shown.Text();
  const std::string after = run.rig.FileBytes();
  ASSERT_EQ(after.size(), bytes.size());
  // With emptied at -1 no index matches, so the loop demands that each record is byte for byte
  // what it was. Saved is called only for the one emptied account, because it loads the whole
  // table each time.
  for (std::size_t k = 0; k < static_cast<std::size_t>(c.accounts); ++k) {
    const std::size_t at = k * kPlayerRecordSize;
    if (static_cast<int>(k) == c.emptied) {
      EXPECT_TRUE(IsEmptyAccount(run.Saved().Record(k)));
    } else if (after.compare(at, kPlayerRecordSize, bytes, at, kPlayerRecordSize) != 0) {
      ADD_FAILURE() << "account " << k << " changed";
    }
  }
}

// The two sizes sit on either side of the limit. With 32768 accounts the highest number is 32767,
// which 16 bits can hold, and 40000 turns into 0: D refuses it, E opens account 0, and L raises
// the end to its start, 32767. With 32769 accounts the highest is 32768, and 40000 or 50000 is
// read as typed, then lowered to 32768 by L and E or refused by D.
INSTANTIATE_TEST_SUITE_P(
    Players, PlayerEditorLargeFile,
    ::testing::Values(
        LargeFileCase{"DeleteBeyond32767", 32769, "32768|", 'D', "Deleted...", 32768},
        LargeFileCase{"DeleteAboveTheHighest", 32769, "50000|", 'D', "No such account.", -1},
        LargeFileCase{"DeleteCutBy32BitRule", 32769, "99999999999|", 'D', "No such account.", -1},
        LargeFileCase{"EditBeyond32767", 32769, "32768|", 'E', "Account: : 32768", -1},
        LargeFileCase{"EditClampedToTheHighest", 32769, "50000|", 'E', "Account: : 32768", -1},
        LargeFileCase{"ListBeyond32767", 32769, "32767|40000|", 'L', " 32768   ", -1},
        LargeFileCase{"DeleteLast16Bit", 32768, "32767|", 'D', "Deleted...", 32767},
        LargeFileCase{"DeleteRewrittenBy16BitRule", 32768, "40000|", 'D', "No such account.", -1},
        LargeFileCase{"Edit16BitRuleKept", 32768, "40000|", 'E', "Account: : 0", -1},
        LargeFileCase{"List16BitRuleKept", 32768, "32767|40000|", 'L', " 32767   ", -1}),
    [](const ::testing::TestParamInfo<LargeFileCase>& info) { return info.param.name; });

// A number that is merely too high is refused by D, where E would open the highest account
// instead. The command loop goes on after the message.
TEST(PlayerEditorDelete, NoSuchAccountInLightRed) {
  EditorRun run(6);
  run.rig.keys.Type("D").Line("7").Type("Qn");
  run.Run();
  EXPECT_EQ(run.Last().Text(), ExpectedText({{1, std::string(kPrompt)},
                                             {2, "Number (0 - 5) : 7"},
                                             {4, "No such account."},
                                             {6, std::string(kPrompt)},
                                             {7, "Save (Y/n):"}}));
  EXPECT_EQ(ColourRow(run.Last(), 4, 1, 16), std::string(16, 'c'));
}

TEST(PlayerEditorDelete, AnEmptyLineChangesNothingAndEmptiesTheSharedText) {
  EditorRun run(6);
  run.memory.sharedNumberText = "4";
  // Blanks alone count as an empty answer. There is neither a "Deleted..." nor a "No such
  // account.", just the next prompt, and the "4" from before is gone from the shared text.
  run.rig.keys.Type("D").Line("   ").Type("Q").Enter();
  run.Run();
  EXPECT_EQ(run.Last().Text(), ExpectedText({{1, std::string(kPrompt)},
                                             {2, "Number (0 - 5) :"},
                                             {3, std::string(kPrompt)},
                                             {4, "Save (Y/n):"}}));
  EXPECT_EQ(run.memory.sharedNumberText, "");
  // The visit was ended with a save, so this also shows that saving without changes leaves the
  // file as it was.
  EXPECT_EQ(run.rig.FileBytes(), PlayerRig::SampleBytes(6));
}

TEST(PlayerEditorEdit, TheAnswerChoosesTheAccountClamped) {
  struct Case { std::string typed; std::string opened; };
  // Numbers out of range are moved to the nearest account, so "-3" opens 0 and "99" opens 5.
  // "40000" does not open 5: the 16-bit rule makes it 0 before the range is looked at. "4.5" opens
  // 4 while "5.5" counts as 6 for D, which is how halves rounded to the even neighbour come out.
  for (const Case& c : {Case{"", "0"}, Case{"-3", "0"}, Case{"2", "2"}, Case{" 3 ", "3"}, Case{"99", "5"},
                        Case{"40000", "0"}, Case{"4.5", "4"}}) {
    EditorRun run(6);
    run.rig.keys.Type("e").Line(c.typed).Type("Q").Type("Qn");
    run.Run();
    const auto& frames = run.rig.keys.Frames();
    // The waits at the end are the field editor's page, the command prompt and the save question,
    // so the page is the third frame from the end whatever the length of the typed answer.
    const Screen& editor = frames.at(frames.size() - 3);
    EXPECT_EQ(editor.Row(1), std::string(34, ' ') + "Account: : " + c.opened) << c.typed;
    // Back in the command loop on a cleared screen.
    EXPECT_EQ(frames.at(frames.size() - 2).Text(), ExpectedText({{1, std::string(kPrompt)}})) << c.typed;
  }
}

TEST(PlayerEditorList, StartAndEndAreClamped) {
  struct Case { std::string start; std::string end; std::vector<std::string> rows; };
  // The start is brought into 0 to 5 and the end into the start to 5. For "5" and "2" the end is
  // raised to 5, and for "9" with no end the start drops to 5 and the end follows, so at least one
  // row is listed.
  const Case cases[] = {
      {"", "", {" 0       Thalrik Emberfist"}},
      {"5", "2", {" 5       Quillon Dusk"}},
      {"9", "", {" 5       Quillon Dusk"}},
      {"-4", "1", {" 0       Thalrik Emberfist", " 1       Mirelle the Pale"}},
      {"3", "99", {" 3       Red Vask", " 4       Empty Account", " 5       Quillon Dusk"}},
  };
  for (const Case& c : cases) {
    EditorRun run(6);
    run.rig.keys.Type("l").Line(c.start).Line(c.end).Type("Qn");
    run.Run();
    const Screen& screen = run.Last();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      // Rows 1 to 3 hold the prompt and the two questions and row 4 is empty, so the list begins
      // on row 5.
      EXPECT_EQ(screen.Row(5 + static_cast<int>(i)), c.rows[i]) << c.start << "-" << c.end;
    }
    // The empty line right behind the expected rows proves that the list stopped there, and the
    // prompt follows one row further down.
    EXPECT_EQ(screen.Row(5 + static_cast<int>(c.rows.size())), "") << c.start << "-" << c.end;
    EXPECT_EQ(screen.Row(6 + static_cast<int>(c.rows.size())), kPrompt) << c.start << "-" << c.end;
  }
}

TEST(PlayerEditorList, ALongListScrolls) {
  // Forty accounts, so that the end of 30 is taken as typed and not lowered. Before scrolling,
  // account k stands on row 5 + k; with 13 rows gone, the top row is the former row 14, which is
  // account 9.
  EditorRun run(40);
  run.rig.keys.Type("L").Line("0").Line("30").Type("Qn");
  run.Run();
  // Three prompt rows and an empty line, 31 accounts, an empty line, the
  // command prompt and the save question: 38 rows, so 13 scrolled away.
  EXPECT_EQ(run.Last().Text(), ExpectedText({{1, " 9       Wenna Tallow"},
                                             {2, " 10      Korvash"},
                                             {3, " 11      NimGoldtooth"},
                                             {4, " 12      Thalrik Emberfist"},
                                             {5, " 13      Mirelle the Pale"},
                                             {6, " 14      Bram"},
                                             {7, " 15      Red Vask"},
                                             {8, " 16      Empty Account"},
                                             {9, " 17      Quillon Dusk"},
                                             {10, " 18      Sefa Dunmere"},
                                             {11, " 19      Ilyra Moonwell"},
                                             {12, " 20      Borric Ashfell"},
                                             {13, " 21      Wenna Tallow"},
                                             {14, " 22      Korvash"},
                                             {15, " 23      NimGoldtooth"},
                                             {16, " 24      Thalrik Emberfist"},
                                             {17, " 25      Mirelle the Pale"},
                                             {18, " 26      Bram"},
                                             {19, " 27      Red Vask"},
                                             {20, " 28      Empty Account"},
                                             {21, " 29      Quillon Dusk"},
                                             {22, " 30      Sefa Dunmere"},
                                             {24, std::string(kPrompt)},
                                             {25, "Save (Y/n):"}}));
}

// Ends in a blank because the typed text is appended to it directly. Where nothing is typed, the
// expected row is written out without that blank.
constexpr std::string_view kFindPrompt = "Find (a part of a name) : ";

// F lists, in the rows of L, the accounts whose player name or real name
// holds the part typed, letter case and colour codes aside; the text behind
// a name's length and the names of empty accounts do not count.
TEST(PlayerEditorFind, ListsTheAccountsWhoseNameHoldsThePart) {
  struct Case {
    std::string typed;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"mirelle THE", {" 1       Mirelle the Pale"}},           // colour codes inside the name
      {"`@red", {" 3       Red Vask"}},                        // and in what is typed
      {"anke", {" 1       Mirelle the Pale"}},                // the real name
      {"en", {" 5       Quillon Dusk", " 6       Sefa Dunmere", " 9       Wenna Tallow"}},
      {"nimgold", {" 11      NimGoldtooth"}},
  };
  // For "en" only Wenna Tallow shows the letters in the listed name; Quillon Dusk and Sefa Dunmere
  // can be found only by their real names, which the list does not show.
  for (const Case& c : cases) {
    EditorRun run(12);
    run.rig.keys.Type("f").Line(c.typed).Type("Qn");
    run.Run();
    const Screen& screen = run.Last();
    EXPECT_EQ(screen.Row(2), std::string(kFindPrompt) + c.typed) << c.typed;
    EXPECT_EQ(screen.Row(3), "") << c.typed;
    // The list starts on row 4, one row higher than that of L, because F asks one question where L
    // asks two.
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(screen.Row(4 + static_cast<int>(i)), c.rows[i]) << c.typed;
    }
    EXPECT_EQ(screen.Row(4 + static_cast<int>(c.rows.size())), "") << c.typed;
    EXPECT_EQ(screen.Row(5 + static_cast<int>(c.rows.size())), kPrompt) << c.typed;
  }
  // The colours of L: the number light green, the name in its own colours.
  EditorRun run(12);
  // Account 1 is used because its name has two colours: columns 10 to 16 are "Mirelle" in b and
  // the next four belong to " the Pale" in f, although the part was typed without any colour.
  run.rig.keys.Type("F").Line("mirelle").Type("Qn");
  run.Run();
  EXPECT_EQ(ColourRow(run.Last(), 4, 1, 3), "aaa");
  EXPECT_EQ(ColourRow(run.Last(), 4, 10, 20), "bbbbbbbffff");
  EXPECT_EQ(ColourRow(run.Last(), 2, 1, 26), "87f7" "88" "aaaaaaaaaaaaaaaa" "8888");
}

TEST(PlayerEditorFind, NothingFoundIsSaidAndNothingTypedDoesNothing) {
  // Each of these has to match nothing; one wrongly counted text, such as the name of an empty
  // account, would bring up a list row in place of the message.
  for (const std::string typed : {"zzz", "x", "blewick"}) {
    EditorRun run(12);
    run.rig.keys.Type("F").Line(typed).Type("Qn");
    run.Run();
    EXPECT_EQ(run.Last().Text(), ExpectedText({{1, std::string(kPrompt)},
                                               {2, std::string(kFindPrompt) + typed},
                                               {4, "No account has that in its name."},
                                               {6, std::string(kPrompt)},
                                               {7, "Save (Y/n):"}}))
        << typed;
    EXPECT_EQ(ColourRow(run.Last(), 4, 1, 2), "cc");
  }
  EditorRun run(12);
  // Blanks alone are treated as no answer: the next prompt follows at once, without the message
  // that nothing was found.
  run.rig.keys.Type("F").Line("  ").Type("Qn");
  run.Run();
  EXPECT_EQ(run.Last().Text(), ExpectedText({{1, std::string(kPrompt)},
                                             {2, "Find (a part of a name) :"},
                                             {3, std::string(kPrompt)},
                                             {4, "Save (Y/n):"}}));
  // Without accounts F does not even ask for a part of a name, so the script has no answer line
  // between F and Q.
  EditorRun none(0);
  none.rig.keys.Type("F").Type("Qn");
  none.Run();
  EXPECT_EQ(none.Last().Row(3), "No accounts.");
}

TEST(PlayerEditorNoAccounts, OnlyAddAndQuitDoAnything) {
  // Lengths below one record, from an empty file to a partial one, all count as no accounts at
  // all. The filler 'g' makes the leftover bytes recognisable in the file afterwards.
  for (std::size_t length : {0u, 100u, 118u}) {
    EditorRun run(std::string(length, 'g'));
    // D, E and L have to return to the prompt without asking for a number, otherwise the keys
    // behind them would be taken as answers. After A there is an account 0, so L asks its two
    // questions, and the empty answers list just that account.
    run.rig.keys.Type("DEL?").Type("A").Type("L").Line("").Line("").Type("Q").Enter();
    run.Run();
    // The screen as the prompt after Add waits, scrolled up two rows; the
    // list then scrolls it further.
    EXPECT_EQ(run.rig.keys.Frames().at(5).Text(), ExpectedText({{1, "No accounts."},
                                               {3, std::string(kPrompt)},
                                               {5, "No accounts."},
                                               {7, std::string(kPrompt)},
                                               {9, "No accounts."},
                                               {11, std::string(kPrompt)},
                                               {13, "A - Add new Player"},
                                               {14, "D - Delete Player"},
                                               {15, "E - Edit Player"},
                                               {16, "F - Find Player"},
                                               {17, "L - List Players"},
                                               {18, "V - View Unsaved Changes"},
                                               {19, "Q - Quit"},
                                               {21, std::string(kPrompt)},
                                               {23, "Added..."},
                                               {25, std::string(kPrompt)}}))
        << length << " bytes";
    EXPECT_EQ(run.Last().Row(20), "Ending (0 - 0) :");
    EXPECT_EQ(run.Last().Row(22), " 0       Empty Account");
    // The new account starts from the bytes the file held at its place.
    PlayerRecord marked;
    std::fill_n(marked.RawBytes().begin(), length, 'g');
    MarkAccountEmpty(marked);
    const std::string after = run.rig.FileBytes();
    EXPECT_EQ(after, std::string(marked.RawBytes().begin(), marked.RawBytes().end())) << length << " bytes";
  }
}

TEST(PlayerEditorQuit, OnlyNLeavesWithoutWriting) {
  struct Case { Key key; bool writes; };
  // The question behaves as "yes" unless told otherwise: Enter, an unrelated letter and even
  // Escape write the file, and n works in both cases.
  for (const Case& c : {Case{'n', false}, Case{'N', false}, Case{kKeyEnter, true}, Case{'Y', true}, Case{'x', true},
                        Case{kKeyEscape, true}}) {
    EditorRun run(6);
    run.rig.keys.Type("D").Line("0").Type("Q").Press(c.key);
    run.Run();
    // One key settles the question; none may be left over and no further one asked for.
    EXPECT_EQ(run.rig.keys.Remaining(), 0u);
    EXPECT_EQ(IsEmptyAccount(run.Saved().Record(0)), c.writes) << "key " << c.key;
  }
}

TEST(PlayerEditorAdd, UnsavedChangesSurviveAndEachNewAccountIsMarked) {
  EditorRun run(6);
  // Gems of account 1 to 55 in the field editor, then two Adds, then back to
  // account 1: the change is still there.
  run.rig.keys.Type("E").Line("1").Enter().Type("9").Line("55").Type("Q");
  run.rig.keys.Type("AA").Type("E").Line("1").Enter().Type("Q").Type("Q").Enter();
  run.Run();
  const auto& frames = run.rig.keys.Frames();
  // Third frame from the end: the field editor's page, before the Q that leaves it, the Q that
  // quits and the Enter that saves. Reading the value here shows that growing the table twice did
  // not lose the edit.
  EXPECT_EQ(frames.at(frames.size() - 3).Row(11), "  (9)Gems            : 55");
  const PlayerTable saved = run.Saved();
  ASSERT_EQ(saved.Count(), 8u);
  EXPECT_EQ(saved.Record(1).Get(f::Gems), 55);
  EXPECT_TRUE(IsEmptyAccount(saved.Record(6)));
  EXPECT_TRUE(IsEmptyAccount(saved.Record(7)));
}

TEST(PlayerEditorMemory, TheSharedNumberTextOutlivesTheVisit) {
  EditorRun run(6);
  // The visit is left with n, so the deletion is dropped while the "4" stays in run.memory. The
  // file and the shared text are thus independent of each other.
  run.rig.keys.Type("D").Line("4").Type("Qn");
  run.Run();
  // The next visit: Enter alone for Gems of account 0 re-applies the 4.
  run.rig.keys.Type("E").Line("0").Enter().Type("9").Enter().Type("Q").Type("Q").Enter();
  run.Run();
  EXPECT_EQ(run.Saved().Record(0).Get(f::Gems), 4);
  EXPECT_EQ(run.memory.sharedNumberText, "4");
}

TEST(PlayerEditorSave, AnAccountTheGameChangedMeanwhileKeepsTheGamesBytes) {
  EditorRun run(6);
  const std::string before = run.rig.FileBytes();
  const std::string game(kPlayerRecordSize, 'G');
  // Only account 2 is changed by the editor, while the callback overwrites account 5. The save
  // therefore has to write single accounts, as writing the whole table back would undo the change
  // to account 5.
  run.rig.keys.Type("D").Line("2").Type("Q").Press('y');
  // Key waits: D, the 2 and Enter of the answer, Q, then the save question.
  KeyboardWithInterruption keyboard(run.rig.keys, 4, [&] { ASSERT_TRUE(run.rig.file.Write(5 * kPlayerRecordSize, game)); });
  // The rig's own console reads the plain scripted keys, so the wrapped keyboard needs a console
  // of its own on the same screen. Waits are counted from 0: the callback at 4 runs before the
  // answer to the save question is read.
  Console console{run.rig.screen, keyboard};
  PlayerEditor(console, run.rig.file, run.memory);
  // The save question is the last frame, so no message about an overwritten change followed: the
  // account changed in the file was not one the editor had touched.
  EXPECT_EQ(run.rig.keys.Frames().back().Row(7), "Save (Y/n):");
  const std::string after = run.rig.FileBytes();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(5 * kPlayerRecordSize), game);
  EXPECT_TRUE(IsEmptyAccount(run.Saved().Record(2)));
  // Account 2 is left out of these two comparisons because its names were emptied; accounts 0, 1,
  // 3 and 4 must be untouched.
  EXPECT_EQ(after.substr(0, 2 * kPlayerRecordSize), before.substr(0, 2 * kPlayerRecordSize));
  EXPECT_EQ(after.substr(3 * kPlayerRecordSize, 2 * kPlayerRecordSize),
            before.substr(3 * kPlayerRecordSize, 2 * kPlayerRecordSize));
}

TEST(PlayerEditorSave, AFailedSaveIsReportedAndAskedAgainUntilWritten) {
  EditorRun run(6);
  const std::string game(kPlayerRecordSize, 'G');
  std::optional<FileSizeLimit> full;
  // The limit is exactly the present size, so the six old accounts fit and the one added by A does
  // not, which makes the first save fail.
  full.emplace(6 * kPlayerRecordSize);
  run.rig.keys.Type("D").Line("0").Type("A").Type("Q").Press('y').Press(' ').Press('y').Press(' ');
  // Key waits: D, 0, Enter, A, Q, the question, the failure message, then the
  // question again: by then the disk has room, and another node has changed
  // account 0; the second try writes the whole save again.
  KeyboardWithInterruption keyboard(run.rig.keys, 7, [&] {
    full.reset();
    ASSERT_TRUE(run.rig.file.Write(0, game));
  });
  Console console{run.rig.screen, keyboard};
  // Must be given the console with the wrapped keyboard. The failure message waits for a key, and
  // that wait has to be counted for the callback to run at the second question.
  ReportFileFailures(run.rig.file, console);
  PlayerEditor(console, run.rig.file, run.memory);
  EXPECT_EQ(run.rig.keys.Remaining(), 0u);
  const Screen& failed = run.rig.keys.Frames().at(6);
  // Only the beginning of the row is compared, since the reason for the failure follows it.
  EXPECT_EQ(failed.Row(22).rfind("Could not write " + run.rig.file.Path() + ": ", 0), 0u) << failed.Row(22);
  const Screen& again = run.rig.keys.Frames().at(7);
  // The second question appears below the first, which stays on the screen: the rows under the
  // message are restored before asking again.
  EXPECT_EQ(again.Row(11), "Save (Y/n):");
  EXPECT_EQ(again.Row(12), "Save (Y/n):");
  EXPECT_EQ(again.ColourAt(12, 1), 15);
  const std::string after = run.rig.FileBytes();
  ASSERT_EQ(after.size(), 7 * kPlayerRecordSize);
  EXPECT_TRUE(IsEmptyAccount(run.Saved().Record(0))) << "written again by the second try";
  // The other node had changed the names too: the save says it wrote over them.
  EXPECT_EQ(run.rig.keys.Frames().at(8).Row(22),
            "Saved over a change in the file: account 0 PlayerName, RealName. Press a key.");
  EXPECT_TRUE(IsEmptyAccount(run.Saved().Record(6)));
}

TEST(PlayerEditorSave, NAfterAFailedSaveLeavesWithoutWriting) {
  EditorRun run(6);
  ReportFileFailures(run.rig.file, run.rig.console);
  const std::string before = run.rig.FileBytes();
  // The added account cannot be written under the limit below, so y leads to the failure message,
  // the blank closes it, and n then gives up.
  run.rig.keys.Type("A").Type("Q").Press('y').Press(' ').Press('n');
  {
    // Kept in a block of its own so that the limit is lifted before the file is examined.
    const FileSizeLimit full(6 * kPlayerRecordSize);
    run.Run();
  }
  EXPECT_EQ(run.rig.keys.Remaining(), 0u);
  EXPECT_EQ(run.rig.FileBytes(), before);
}

TEST(PlayerEditorRead, AFileThatCannotBeReadIsNotEdited) {
  EditorRun run(6);
  ReportFileFailures(run.rig.file, run.rig.console);
  // With the file closed the load at the start of the visit fails. The rig can still fetch the
  // bytes for the comparison.
  run.rig.file.Close();
  const std::string before = run.rig.FileBytes();
  // The blank answers the message. The three keys behind it would add an account and save it if
  // the editor went on, so that all three remain proves that it ended.
  run.rig.keys.Press(' ').Type("AQy");
  run.Run();
  EXPECT_EQ(run.rig.keys.Remaining(), 3u) << "only the failure message waited for a key";
  const Screen& message = run.rig.keys.Frames().at(0);
  EXPECT_EQ(message.Row(22).rfind("Could not read ", 0), 0u) << message.Row(22);
  EXPECT_EQ(message.Row(23), "Nothing was changed. Press a key.");
  EXPECT_EQ(message.Row(1), "") << "no prompt";
  EXPECT_EQ(run.rig.FileBytes(), before);
}

TEST(PlayerEditorRead, AFileTooLargeForMemoryIsNamedAndNotEdited) {
  EditorRun run(6);
  const std::string before = run.rig.FileBytes();
  run.rig.keys.Press(' ').Type("AQy");
  {
    // Room for five records, while the file has six of 236 bytes each, which makes the 1416 bytes
    // named in the message. The budget ends with the block, before the file is looked at again.
    const ScopedMemoryBudget budget(5 * kPlayerRecordSize);
    run.Run();
  }
  EXPECT_EQ(run.rig.keys.Remaining(), 3u) << "only the message waited for a key";
  const Screen& message = run.rig.keys.Frames().at(0);
  EXPECT_EQ(message.Row(22), run.rig.file.Path() + " is too large to load into memory.");
  EXPECT_EQ(message.Row(23), "1416 bytes. Nothing was changed. Press a key.");
  EXPECT_EQ(message.ColourAt(22, 1), kLightRed);
  EXPECT_EQ(run.rig.FileBytes(), before);
}

// Another VYK's save into the file, holding its save lock on a descriptor
// of its own.
class SaveInProgress {
 public:
  // The lock belongs to this open file description and not to the process. That is why it stands
  // in the way of the editor although both run in the same test process, where ordinary record
  // locks would not conflict.
  explicit SaveInProgress(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &Lock(F_WRLCK)), 0);
  }
  ~SaveInProgress() {
    // The thread uses fd_, so it has to finish before the descriptor is closed; a std::thread
    // destroyed while joinable would also end the program. Closing the descriptor releases the
    // lock if no finisher did so.
    if (finisher_.joinable()) finisher_.join();
    ::close(fd_);
  }
  // A while from now the save puts `whole` in the file and ends.
  void EndsSoonWith(const std::string& whole) {
    // The text is captured by copy, while the object itself is captured by pointer and must stay
    // in place until the thread is joined. The bytes are written before the lock is released, so
    // whoever waits for the lock finds the whole file.
    finisher_ = std::thread([this, whole] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_EQ(::pwrite(fd_, whole.data(), whole.size(), 0), static_cast<ssize_t>(whole.size()));
      ::fcntl(fd_, F_OFD_SETLK, &Lock(F_UNLCK));
    });
  }

 private:
  // Gives fcntl an object with an address that stays valid after the return. Being thread_local,
  // the finisher thread has its own and cannot disturb the other one. The reference holds its
  // values only until the next call on the same thread.
  static struct flock& Lock(short type) {
    static thread_local struct flock lock {};
    // Clears what the last call left; l_pid in particular must be 0 for the F_OFD commands.
    lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(kBetweenVyksLockByte);
    lock.l_len = 1;
    return lock;
  }

  int fd_;
  // Stays unjoinable until EndsSoonWith is called, which may happen once at most: assigning to a
  // std::thread that is still joinable ends the program.
  std::thread finisher_;
};

TEST(PlayerEditorRead, ASaveRunningIntoTheFileIsWaitedFor) {
  EditorRun run(12);
  const std::string whole = run.rig.FileBytes();
  // Half-written: the save has put back only the first accounts so far.
  run.rig.dir.Write("PLAYER.DAT", whole.substr(0, 4 * kPlayerRecordSize));
  SaveInProgress save(run.rig.dir.File("PLAYER.DAT"));
  save.EndsSoonWith(whole);
  // Account 9 lies beyond the four records in the file at the start of the visit, so it can be
  // found only if the editor waited for the lock and then read the whole file.
  run.rig.keys.Type("f").Line("wenna").Type("Qn");
  run.Run();
  EXPECT_EQ(run.Last().Row(4), " 9       Wenna Tallow");
}

TEST(PlayerEditorRead, ASaveThatDoesNotEndIsSaidAndNothingIsEdited) {
  EditorRun run(6);
  const std::string before = run.rig.FileBytes();
  // EndsSoonWith is not called, so the lock is held until the end of the test and the editor has
  // to give up waiting by itself.
  SaveInProgress save(run.rig.dir.File("PLAYER.DAT"));
  run.rig.keys.Press(' ').Type("AQy");
  run.Run();
  EXPECT_EQ(run.rig.keys.Remaining(), 3u) << "only the message waited for a key";
  const Screen& message = run.rig.keys.Frames().at(0);
  EXPECT_EQ(message.Row(22), "another VYK is saving PLAYER.DAT; try again when it is done.");
  EXPECT_EQ(message.Row(23), "Nothing was changed. Press a key.");
  EXPECT_EQ(run.rig.FileBytes(), before);
}

TEST(PlayerEditorAdd, NoMemoryForAnotherAccountKeepsTheEdits) {
  EditorRun run(6);
  run.rig.keys.Type("D").Line("1").Type("A").Press(' ').Type("Q").Enter();
  // Key waits: D, 1, Enter, then A: the budget shrinks before A is read.
  std::optional<ScopedMemoryBudget> budget;
  // The budget begins only at wait 3, when the six accounts are already loaded. It leaves room for
  // those six but not for the seventh that A asks for.
  KeyboardWithInterruption keyboard(run.rig.keys, 3, [&] { budget.emplace(6 * kPlayerRecordSize); });
  Console console{run.rig.screen, keyboard};
  PlayerEditor(console, run.rig.file, run.memory);
  // Lifted before the test loads the table for itself.
  budget.reset();
  EXPECT_EQ(run.rig.keys.Remaining(), 0u);
  const Screen& message = run.rig.keys.Frames().at(4);
  EXPECT_EQ(message.Row(22), "No memory is left for another account.");
  const PlayerTable saved = run.Saved();
  EXPECT_EQ(saved.Count(), 6u);
  // The refused A costs nothing but the new account: the deletion made before it is still written
  // by the save.
  EXPECT_TRUE(IsEmptyAccount(saved.Record(1)));
}

TEST(PlayerEditorSave, AFileReplacedMeanwhileGetsTheChangedAccounts) {
  EditorRun run(6);
  const std::string before = run.rig.FileBytes();
  // The game directory restored from a backup that holds other accounts.
  const std::string backup = PlayerRig::SampleBytes(12).substr(6 * kPlayerRecordSize);
  // Behind the y come two messages, each closed with a blank: first that the file was replaced,
  // then that the names of account 2 were written over.
  run.rig.keys.Type("D").Line("2").Type("Q").Press('y').Press(' ').Press(' ');
  // Key waits: D, 2, Enter, Q, then the save question.
  KeyboardWithInterruption keyboard(run.rig.keys, 4, [&] {
    run.rig.dir.Write("BACKUP.DAT", backup);
    // Renaming puts a different file under the same path, while a descriptor opened earlier still
    // refers to the old one. The save has to reach the file that now bears the name.
    std::filesystem::rename(run.rig.dir.File("BACKUP.DAT"), run.rig.dir.File("PLAYER.DAT"));
  });
  Console console{run.rig.screen, keyboard};
  PlayerEditor(console, run.rig.file, run.memory);
  EXPECT_EQ(run.rig.keys.Remaining(), 0u);
  EXPECT_EQ(run.rig.keys.Frames().at(5).Row(22), run.rig.file.Path() + " was replaced since it was opened.");
  // The backup's account 2 has other names, which the save wrote over.
  EXPECT_EQ(run.rig.keys.Frames().back().Row(22),
            "Saved over a change in the file: account 2 PlayerName, RealName. Press a key.");
  const std::string after = run.rig.FileBytes();
  ASSERT_EQ(after.size(), backup.size());
  for (std::size_t k = 0; k < 6; ++k) {
    const std::string account = after.substr(k * kPlayerRecordSize, kPlayerRecordSize);
    if (k == 2) {
      // Only the names were changed: the rest is the backup's.
      PlayerRecord emptied(*reinterpret_cast<const PlayerRecord::Bytes*>(backup.data() + k * kPlayerRecordSize));
      MarkAccountEmpty(emptied);
      EXPECT_EQ(account, std::string(emptied.RawBytes().begin(), emptied.RawBytes().end()));
    } else {
      EXPECT_EQ(account, backup.substr(k * kPlayerRecordSize, kPlayerRecordSize)) << "account " << k;
    }
  }
}

}  // namespace
}  // namespace vyk

namespace vyk {
namespace {

TEST(PlayerEditorSave, ASaveThatCannotBeJournalledWritesNothingAndIsAskedAgain) {
  EditorRun run(6);
  // Kept to compare with the bytes seen after the failed save, so that even a partial write would
  // be noticed.
  const std::string before = run.rig.dir.Read("PLAYER.DAT");
  // Something that is no journal of VYK's lies where the journal goes.
  run.rig.dir.Write("PLAYER.DAT-journal", "notes of the sysop");
  run.rig.keys.Type("D").Line("0").Type("Q").Press('y').Press(' ').Press('y');
  // Key waits: D, 0, Enter, Q, the question, the failure message, then the
  // question again: by then the sysop has moved the notes away.
  std::string atFailure;
  // Wait 6 is the second save question. The file is read first, while the failed try is the only
  // one made, and then the obstacle is removed so that the second y can succeed.
  test::KeyboardWithInterruption keyboard(run.rig.keys, 6, [&] {
    atFailure = run.rig.dir.Read("PLAYER.DAT");
    ASSERT_EQ(::unlink(run.rig.dir.File("PLAYER.DAT-journal").c_str()), 0);
  });
  Console console{run.rig.screen, keyboard};
  ReportFileFailures(run.rig.file, console);
  PlayerEditor(console, run.rig.file, run.memory);
  EXPECT_EQ(run.rig.keys.Remaining(), 0u);
  EXPECT_EQ(atFailure, before) << "nothing written without its journal";
  // Frame 5 is the failure message, frame 6 the repeated question. The message names the journal,
  // not just the player file, so that the user knows what is in the way.
  const Screen& failed = run.rig.keys.Frames().at(5);
  EXPECT_EQ(failed.Row(22).rfind("Could not write " + run.rig.file.Path() + ": PLAYER.DAT-journal in ", 0), 0u) << failed.Row(22);
  EXPECT_EQ(run.rig.keys.Frames().at(6).Row(7), "Save (Y/n):");
  EXPECT_EQ(run.rig.keys.Frames().at(6).Row(8), "Save (Y/n):");
  EXPECT_TRUE(IsEmptyAccount(run.Saved().Record(0))) << "written by the second try";
}

}  // namespace
}  // namespace vyk

/*
 * Drives the monster editor with scripted keys and checks the screens it shows and the bytes it
 * leaves in the file. A test queues keys on its rig, calls Run, then reads Frame(n), the screen as
 * it stood when key n, counted from 0, was awaited. Adding or removing a key therefore shifts the
 * frame numbers that follow. A rig can be run again: the frames go on counting and the memory of
 * typed entries stays, but the table is loaded afresh. A script usually ends with Q and an answer,
 * so the last frame is the save question.
 */
#include "monsters/monster_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/colour_text.h"
#include "monster_rig.h"
#include "editing/failure_message.h"
#include "support/screen_assertions.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::ExpectedText;
using test::MonsterRig;
using test::RecordIn;
using test::SampleMonsterBytes;
using test::WithRecord;
namespace m = monster_fields;

const std::string kRule = RepeatText("-=", 40);
const std::string kNotice = std::string(32, ' ') + "-=VYK Editor=-";

// Row 2: the level's number from column 24, the monster's from column 59.
std::string HeaderRow(int level, int monster) {
  // Sixteen blanks and the seven characters of "Level: " put the number in column 24. Filling the
  // row to 49 characters then sets "Monster: " at column 50 and its number at 59, whether the
  // level has one digit or two.
  std::string row = std::string(16, ' ') + "Level: " + std::to_string(level);
  row.resize(49, ' ');
  return row + "Monster: " + std::to_string(monster);
}

// The colours of the row's glyphs; a blank shows no colour.
std::string VisibleColours(const Screen& screen, int row) {
  std::string colours = ColourRow(screen, row);
  for (int column = 1; column <= kScreenColumns; ++column) {
    // Columns count from 1 and the string from 0. The dot is no colour digit, so a blank can never
    // match a glyph's colour, while two blanks of different colours count as equal.
    if (screen.CellAt(row, column).glyph == ' ') colours[static_cast<std::size_t>(column - 1)] = '.';
  }
  return colours;
}

std::string NameRow(std::string_view name) { return "  (N)ame    : " + std::string(name); }

// "]" pressed until record `number` is shown.
std::string StepsTo(int number) { return std::string(static_cast<std::size_t>(number - 1), ']'); }

// Gives the bytes of the whole sample file with one record altered. The change is a plain function
// pointer, so a lambda passed here must not capture anything; a test that needs a local value has
// to build it again inside the lambda.
std::string SampleWith(int number, void (*change)(MonsterRecord&)) {
  MonsterRecord record = sample::SampleMonsterRecord(number);
  change(record);
  return WithRecord(SampleMonsterBytes(), number, record);
}

TEST(MonsterEditorScreen, OpensOnLevelOneMonsterOneLaidOutCellForCell) {
  MonsterRig rig;
  rig.keys.Type("Qn");
  rig.Run();
  const Screen& shown = rig.Frame(0);
  EXPECT_EQ(shown.Text(), ExpectedText({{2, HeaderRow(1, 1)},
                                        {4, kRule},
                                        {6, NameRow("Meadow Rat")},
                                        {7, "  (S)trength: 15"},
                                        {8, "  (G)old    : 57"},
                                        {9, "  (W)eapon  : sharp teeth"},
                                        {10, "  (E)xp     : 30"},
                                        {11, "  (H)p      : 19"},
                                        {12, "  (D)eath   : The Meadow Rat falls and lies still."},
                                        {13, "            :"},
                                        {15, "                       (Q)uit & Save         (?)Help"},
                                        {16, kRule},
                                        {25, kNotice}}));
  // One hexadecimal colour digit stands for each column: seven 2s for "Level: " and an f for the
  // number. In the menu rows below, the 5 marks the key letter between its brackets.
  EXPECT_EQ(ColourRow(shown, 2, 17, 24), "2222222f");
  EXPECT_EQ(ColourRow(shown, 2, 50, 59), "222222222f");
  EXPECT_EQ(ColourRow(shown, 4), std::string(80, '8'));
  EXPECT_EQ(ColourRow(shown, 16), std::string(80, '8'));
  for (int row = 6; row <= 12; ++row) EXPECT_EQ(ColourRow(shown, row, 3, 13), "25222222222") << row;
  EXPECT_EQ(ColourRow(shown, 6, 15, 24), std::string(10, '2'));
  EXPECT_EQ(ColourRow(shown, 7, 15, 16), "22");
  EXPECT_EQ(ColourRow(shown, 15, 24, 26), "252");
  EXPECT_EQ(ColourRow(shown, 15, 46, 48), "252");
  EXPECT_EQ(ColourRow(shown, 25, 33, 46), "87ffffffffff78");
}

TEST(MonsterEditorScreen, EscAndUnlistedKeysDoNothing) {
  MonsterRig rig;
  rig.keys.Press(kKeyEscape).Type("x1\r").Press(kKeyExtended).Type("Qn");
  rig.Run();
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(rig.Frame(i), rig.Frame(0)) << i;
}

TEST(MonsterEditorScreen, HelpThenTheWholeScreenDrawnAgain) {
  MonsterRig rig;
  rig.keys.Type("?").Type(" ").Type("Qn");
  rig.Run();
  const Screen& help = rig.Frame(1);
  const std::string at30(29, ' ');
  EXPECT_EQ(help.Text(), ExpectedText({{11, at30 + "(-)Down a Level"},
                                       {12, at30 + "(+)Up a Level"},
                                       {13, at30 + "([)Previous Monster"},
                                       {14, at30 + "(])Next Monster"},
                                       {15, at30 + "(F)ind a Monster by Name"},
                                       {16, at30 + "(V)iew Unsaved Changes"},
                                       {17, at30 + "(U)ndo This Monster's Changes"}}));
  for (int row = 11; row <= 17; ++row) EXPECT_EQ(ColourRow(help, row, 30, 33), "2522") << row;
  EXPECT_EQ(rig.Frame(2).Text(), rig.Frame(0).Text());
  for (int row = 1; row <= kScreenRows; ++row) {
    // Only the colours of glyphs are compared, so a blank cell that has another colour after the
    // redraw does not fail the test.
    EXPECT_EQ(VisibleColours(rig.Frame(2), row), VisibleColours(rig.Frame(0), row)) << row;
  }
}

// F goes from the monster shown to the next one whose name holds the part
// typed, round past 131; Enter alone looks for the same part again.
TEST(MonsterEditorFind, GoesToTheNextMonsterWhoseNameHoldsThePart) {
  MonsterRig rig;
  rig.keys.Type("F").Line("WOLF").Type("F").Enter().Type("F").Line("meadow rat").Type("F").Line("zzz").Type(" ");
  rig.keys.Type("Qn");
  rig.Run();
  EXPECT_EQ(rig.Frame(1).Row(21), "  Find: a part of a monster's name; Enter alone finds the last one again");
  // F, four letters and Enter are six keys, so the result is in frame 6. The next search takes two
  // keys (8), "meadow rat" twelve (20) and "zzz" five (25); the blank that takes the notice away
  // gives 26.
  EXPECT_EQ(rig.Frame(6).Row(2), HeaderRow(1, 3));
  EXPECT_EQ(rig.Frame(6).Row(21), "");
  EXPECT_EQ(rig.Frame(8).Row(2), HeaderRow(2, 3));
  EXPECT_EQ(rig.Frame(20).Row(2), HeaderRow(1, 1));
  // None holds it: said on row 20 in light red until a key, and the monster stays.
  EXPECT_EQ(rig.Frame(25).Row(20), "  No monster has that in its name.");
  EXPECT_EQ(ColourRow(rig.Frame(25), 20, 3, 4), "cc");
  EXPECT_EQ(rig.Frame(26).Row(2), HeaderRow(1, 1));
  EXPECT_EQ(rig.Frame(26).Row(20), "");
  EXPECT_EQ(rig.FileBytes(), SampleMonsterBytes());
}

TEST(MonsterEditorFind, ColourCodesAndLetterCaseAside) {
  MonsterRig rig(SampleWith(131, [](MonsterRecord& r) { SetRaw(r, m::Name, 11, "`4Red `2Rat"); }));
  // From the last monster round to the first that holds it; the text behind
  // the name's length counts for nothing.
  rig.keys.Type(StepsTo(130)).Type("f").Line("RED RAT").Type("F").Line("rat").Type("Qn");
  rig.Run();
  // StepsTo(130) is 129 keys and the first search nine, so its result is up from frame 138. Frame
  // 139 follows the next F, which leaves row 2 alone. The second search likewise ends in frame
  // 143, and 144 comes after Q.
  EXPECT_EQ(rig.Frame(130 + 9).Row(2), HeaderRow(12, 10));
  EXPECT_EQ(rig.Frame(130 + 9 + 5).Row(2), HeaderRow(1, 1));
}

TEST(MonsterEditorScreen, ColourCodesInANameTakeEffect) {
  MonsterRig rig(SampleWith(1, [](MonsterRecord& r) { SetRaw(r, m::Name, 11, "`4Red `2Rat"); }));
  rig.keys.Type("Qn");
  rig.Run();
  EXPECT_EQ(rig.Frame(0).Row(6), NameRow("Red Rat"));
  EXPECT_EQ(ColourRow(rig.Frame(0), 6, 15, 21), "4444222");
}

TEST(MonsterEditorScreen, ADeathTextOf75CharactersRunsOverTwoRows) {
  const std::string death = std::string(30, 'a') + std::string(30, 'b') + std::string(15, 'c');
  MonsterRig rig(SampleWith(1, [](MonsterRecord& r) {
    SetRaw(r, m::Death, 75, std::string(30, 'a') + std::string(30, 'b') + std::string(15, 'c'));
  }));
  rig.keys.Type("Qn");
  rig.Run();
  EXPECT_EQ(rig.Frame(0).Row(12), "  (D)eath   : " + death.substr(0, 60));
  EXPECT_EQ(rig.Frame(0).Row(13), "            : " + death.substr(60));
  EXPECT_EQ(rig.Frame(0).ColourAt(13, 15), 2);
}

TEST(MonsterEditorScreen, AShorterNumberWipesOutALongerOne) {
  // Written as a subtraction because 2147483648 alone does not fit an int. The result is the
  // widest value, 11 characters with the sign, and the sign takes the place that is blank before
  // 74.
  MonsterRig rig(SampleWith(1, [](MonsterRecord& r) { Set(r, m::Gold, -2147483647 - 1); }));
  rig.keys.Type("]Qn");
  rig.Run();
  EXPECT_EQ(rig.Frame(0).Row(8), "  (G)old    :-2147483648");
  EXPECT_EQ(rig.Frame(1).Row(8), "  (G)old    : 74");
}

// from and to are record numbers in the table, 1 to 131; level and monster are what the header
// shows for to.
struct StepCase {
  const char* name;
  int from;
  const char* keys;
  int to;
  int level;
  int monster;
};

class MonsterEditorSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(MonsterEditorSteps, KeysMoveWithinTheTableOnly) {
  const StepCase& c = GetParam();
  MonsterRig rig;
  rig.keys.Type(StepsTo(c.from)).Type(c.keys).Type("Qn");
  rig.Run();
  EXPECT_EQ(rig.Last().Row(2), HeaderRow(c.level, c.monster));
  EXPECT_EQ(rig.Last().Row(6), NameRow(sample::SampleMonsterName(c.to)));
}

// Levels 1 to 11 have 11 monsters each and level 12 has 10, so record = (level - 1) * 11 +
// monster. + and - move by 11: from 120 that gives 131, the last record, while 121 would give 132
// and therefore stays, as 11 does for -, which would give 0.
INSTANTIATE_TEST_SUITE_P(
    Borders, MonsterEditorSteps,
    ::testing::Values(StepCase{"PreviousOnFirstStays", 1, "[", 1, 1, 1},
                      StepCase{"NextOnLastStays", 131, "]", 131, 12, 10},
                      StepCase{"NextCrossesToLevel2", 11, "]", 12, 2, 1},
                      StepCase{"PreviousCrossesToLevel1", 12, "[", 11, 1, 11},
                      StepCase{"NextCrossesToLevel12", 121, "]", 122, 12, 1},
                      StepCase{"UpKeepsTheMonsterNumber", 1, "+", 12, 2, 1},
                      StepCase{"UpFrom115To126", 115, "+", 126, 12, 5},
                      StepCase{"UpFrom120ToTheLast", 120, "+", 131, 12, 10},
                      StepCase{"UpOn121Stays", 121, "+", 121, 11, 11},
                      StepCase{"UpOnLevel12Stays", 126, "+", 126, 12, 5},
                      StepCase{"DownFrom126To115", 126, "-", 115, 11, 5},
                      StepCase{"DownFrom12To1", 12, "-", 1, 1, 1},
                      StepCase{"DownOnLevel1Stays", 5, "-", 5, 1, 5},
                      StepCase{"DownOn11Stays", 11, "-", 11, 1, 11}),
    test::CaseName<StepCase>);

TEST(MonsterEditorNumbers, EachKeyKeepsItsEntryAcrossMonstersAndVisits) {
  MonsterRig rig;
  // Visit 1: 500 through S on monster 1, then S and G with Enter alone on 2.
  rig.keys.Type("S").Line("500").Type("]S").Enter().Type("G").Enter().Type("]]]Q").Enter();
  rig.Run();
  // Visit 2 opens on monster 1 again; S with Enter alone on monster 3.
  const std::size_t second = rig.keys.Frames().size();
  rig.keys.Type("]]S").Enter().Type("Qy");
  rig.Run();
  EXPECT_EQ(rig.Frame(second).Row(2), HeaderRow(1, 1));
  EXPECT_EQ(rig.Frame(second).Row(7), "  (S)trength: 500") << "the table is loaded afresh";
  const std::string saved = rig.FileBytes();
  for (const int number : {1, 2, 3}) EXPECT_EQ(Get(RecordIn(saved, number), m::Strength), 500) << number;
  // Enter alone at a number stores the remembered entry, and an empty entry counts as 0, so the
  // sample's 74 is overwritten.
  EXPECT_EQ(Get(RecordIn(saved, 2), m::Gold), 0) << "G's entry was still empty";
  EXPECT_EQ(rig.memory.strengthEntry, "500");
  EXPECT_EQ(rig.memory.goldEntry, "");
}

TEST(MonsterEditorNumbers, ChangesNotSavedAreGoneAtTheNextVisit) {
  MonsterRig rig;
  rig.keys.Type("H").Line("9").Type("Qn");
  rig.Run();
  // Both runs add to the same list of frames, so its size now is the index of the first frame of
  // the next visit.
  const std::size_t second = rig.keys.Frames().size();
  rig.keys.Type("Qn");
  rig.Run();
  EXPECT_EQ(rig.Frame(second).Row(11), "  (H)p      : 19");
  EXPECT_EQ(rig.memory.hpEntry, "9");
  EXPECT_EQ(rig.FileBytes(), SampleMonsterBytes());
}

// stored is the value in the file, kept the entry the memory holds afterwards, and shown the text
// behind the colon, where a value that is not negative has a blank in the sign's place.
struct NumberCase {
  const char* name;
  const char* typed;
  std::int32_t stored;
  const char* kept;
  const char* shown;
};

class MonsterEditorNumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(MonsterEditorNumberRule, GoldTakesTheThirtyTwoBitRule) {
  const NumberCase& c = GetParam();
  MonsterRig rig;
  rig.keys.Type("G").Line(c.typed).Type("Q").Enter();
  rig.Run();
  EXPECT_EQ(Get(RecordIn(rig.FileBytes(), 1), m::Gold), c.stored);
  EXPECT_EQ(rig.memory.goldEntry, c.kept);
  EXPECT_EQ(rig.Last().Row(8), std::string("  (G)old    :") + c.shown);
}

// A number outside 32 bits becomes 0, and the kept entry turns into "0" with it. Otherwise the
// entry stays as typed, even where only part of it counts: "12abc" stores 12, and 3.5 goes to 4,
// its even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Entries, MonsterEditorNumberRule,
    ::testing::Values(NumberCase{"Negative", "-250", -250, "-250", "-250"},
                      NumberCase{"Largest", "2147483647", 2147483647, "2147483647", " 2147483647"},
                      NumberCase{"Smallest", "-2147483648", -2147483647 - 1, "-2147483648", "-2147483648"},
                      NumberCase{"AboveTheLimitIsZero", "2147483648", 0, "0", " 0"},
                      NumberCase{"TooLongIsCutFirst", "99999999999", 0, "0", " 0"},
                      NumberCase{"DigitsBeforeLettersCount", "12abc", 12, "12abc", " 12"},
                      NumberCase{"HalfRoundsToEven", "3.5", 4, "3.5", " 4"}),
    test::CaseName<NumberCase>);

struct TextCase {
  const char* name;
  char key;
  std::string typed;
  BlockTextField field;
  std::string block;
};

class MonsterEditorTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(MonsterEditorTexts, ATypedTextFillsTheFieldToItsCapacity) {
  const TextCase& c = GetParam();
  MonsterRig rig;
  rig.keys.Press(c.key).Line(c.typed).Type("Qy");
  rig.Run();
  const std::string saved = rig.FileBytes();
  const MonsterRecord record = RecordIn(saved, 1);
  EXPECT_EQ(LengthOf(record, c.field), c.field.capacity);
  EXPECT_EQ(BlockOf(record, c.field), c.block);
  // No byte outside the field has changed, in any record.
  const std::string before = SampleMonsterBytes();
  ASSERT_EQ(saved.size(), before.size());
  // Record 1 starts the file, so an offset within the record is also the offset in the file and
  // the extent can be compared with i directly.
  const FieldExtent extent = ExtentOf(c.field);
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (i >= extent.first && i < extent.first + extent.size) continue;
    ASSERT_EQ(saved[i], before[i]) << "byte " << i;
  }
}

const std::string k60 = std::string(20, 'x') + std::string(20, 'y') + std::string(20, 'z');
const std::string k100 = k60 + std::string(40, 'w');

// Name and weapon hold 60 characters and the death text 100. "Elk" gets 57 blanks, and since these
// count as text its stored length is 60, not 3.
INSTANTIATE_TEST_SUITE_P(
    Lengths, MonsterEditorTexts,
    ::testing::Values(TextCase{"ShortNameIsPaddedWithBlanks", 'N', "Elk", m::Name, "Elk" + std::string(57, ' ')},
                      TextCase{"NameOfExactlyTheCapacity", 'N', k60, m::Name, k60},
                      TextCase{"LongerNameIsCut", 'n', k60 + "overflow", m::Name, k60},
                      TextCase{"WeaponOfExactlyTheCapacity", 'W', k60, m::Weapon, k60},
                      TextCase{"DeathOfExactlyTheCapacity", 'D', k100, m::Death, k100},
                      TextCase{"LongerDeathIsCut", 'D', k100 + "overflow", m::Death, k100}),
    test::CaseName<TextCase>);

TEST(MonsterEditorTexts, AHundredCharacterDeathIsShownOnBothRows) {
  MonsterRig rig;
  rig.keys.Type("D").Line(k100).Type("Qn");
  rig.Run();
  EXPECT_EQ(rig.Last().Row(12), "  (D)eath   : " + k100.substr(0, 60));
  EXPECT_EQ(rig.Last().Row(13), "            : " + k100.substr(60));
}

TEST(MonsterEditorTexts, AShorterDeathInColourOnTheNextMonsterLeavesNothingOfTheLongerOne) {
  MonsterRig rig;
  // The long text runs on to row 13 for monster 1, and the step to monster 2, whose text fits on
  // row 12, has to clear it.
  rig.keys.Type("D").Line(k100).Type("]Qn");
  rig.Run();
  EXPECT_EQ(rig.Last().Row(12), "  (D)eath   : The Meadow Goblin falls and lies still.");
  EXPECT_EQ(rig.Last().Row(13), "            :");
}

TEST(MonsterEditorTexts, EnterAloneLeavesEveryTextExactlyAsItWas) {
  MonsterRig rig;
  // Enter alone means no change for a text, unlike for a number, where it stores the remembered
  // entry. Writing the shown text back instead would pad the field with blanks and raise its
  // length, which the byte comparison would catch.
  rig.keys.Type("N").Enter().Type("W").Enter().Type("D").Enter().Type("Qy");
  rig.Run();
  // The characters behind each text's length stay behind it.
  EXPECT_EQ(rig.Last().Row(6), NameRow("Meadow Rat"));
  EXPECT_EQ(rig.FileBytes(), SampleMonsterBytes());
}

struct SaveCase {
  const char* name;
  Key answer;
  bool writes;
};

class MonsterEditorSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(MonsterEditorSave, OnlyNLeavesWithoutWriting) {
  const SaveCase& c = GetParam();
  MonsterRig rig;
  // Two steps reach monster 3, whose Exp is 40 in the sample; the entry 1 differs from it, so
  // there is a change for the answer to save or drop.
  rig.keys.Type("]]E").Line("1").Type("Q").Press(c.answer);
  rig.Run();
  EXPECT_EQ(rig.Last().Row(20), "  Save (Y/n):");
  EXPECT_EQ(ColourRow(rig.Last(), 20, 3, 13), std::string(11, 'a'));
  const std::string saved = rig.FileBytes();
  EXPECT_EQ(Get(RecordIn(saved, 3), m::Exp), c.writes ? 1 : 40);
  if (!c.writes) {
    EXPECT_EQ(saved, SampleMonsterBytes());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, MonsterEditorSave,
                         ::testing::Values(SaveCase{"UpperN", 'N', false}, SaveCase{"LowerN", 'n', false},
                                           SaveCase{"Y", 'y', true}, SaveCase{"Enter", kKeyEnter, true},
                                           SaveCase{"Esc", kKeyEscape, true}, SaveCase{"AnyOther", 'x', true}),
                         test::CaseName<SaveCase>);

TEST(MonsterEditorSave, AFailedSaveIsReportedAndAskedAgain) {
  MonsterRig rig;
  // A slot opened for reading only makes the write fail, while the editor can still load the
  // table.
  rig.file = FileSlot::OpenForReading(rig.dir.File("VENEMY.DAT"));
  ReportFileFailures(rig.file, rig.console);
  rig.keys.Type("G").Line("1").Type("Qy").Type(" ").Type("n");
  rig.Run();
  // The keys after the failure are the blank that ends the report and n for the question asked
  // again, so the report is the last frame but one.
  const Screen& report = rig.Frame(rig.keys.Frames().size() - 2);
  EXPECT_TRUE(report.Row(22).starts_with("Could not write ")) << report.Text();
  EXPECT_EQ(report.Row(23), "Nothing was saved: the file is as it was. The changes are kept. Press a key.");
  EXPECT_EQ(rig.Last().Row(20), "  Save (Y/n):") << "asked again";
  EXPECT_EQ(rig.FileBytes(), SampleMonsterBytes());
}

TEST(MonsterEditorSave, AFileReplacedMeanwhileGetsTheChangedMonster) {
  MonsterRig rig;
  // The game writes its file anew: another file under the name.
  const std::string rewritten = SampleWith(5, [](MonsterRecord& record) { Set(record, m::Gold, 5); });
  rig.dir.Write("NEW.DAT", rewritten);
  // Renaming puts a different file under the name, while the slot was opened on the old one.
  // Monster 5's gold is set to 5 only in the new file and has to survive the save.
  std::filesystem::rename(rig.dir.File("NEW.DAT"), rig.dir.File("VENEMY.DAT"));
  rig.keys.Type("G").Line("1").Type("Qy").Type(" ");
  rig.Run();
  EXPECT_EQ(rig.Last().Row(22), rig.file.Path() + " was replaced since it was opened.");
  EXPECT_EQ(rig.FileBytes(), WithRecord(rewritten, 1, [] {
              MonsterRecord record = sample::SampleMonsterRecord(1);
              Set(record, m::Gold, 1);
              return record;
            }()));
}

TEST(MonsterEditorFile, AFailedReadDoesNotStartTheEditor) {
  MonsterRig rig;
  int reports = 0;
  rig.file.SetReadFailureHandler([&](const FileSlot&, const std::string&) { ++reports; });
  // Reading through a closed slot fails. No keys are queued, since the editor has to give up
  // before it waits for one.
  rig.file.Close();
  rig.Run();
  EXPECT_TRUE(rig.keys.Frames().empty());
  EXPECT_EQ(reports, 1);
}

TEST(MonsterEditorFile, AShortFileShowsZerosAndGrowsOnlyForAChangedRecord) {
  const std::string bytes = SampleMonsterBytes().substr(0, 10 * kMonsterRecordSize);
  MonsterRig rig(bytes);
  rig.keys.Type(StepsTo(12)).Type("Qy");
  rig.Run();
  EXPECT_EQ(rig.Last().Row(6), "  (N)ame    :");
  EXPECT_EQ(rig.Last().Row(7), "  (S)trength: 0");
  EXPECT_EQ(rig.FileBytes(), bytes) << "untouched: neither rewritten nor extended";
  rig.keys.Type(StepsTo(12)).Type("H").Line("3").Type("Qy");
  rig.Run();
  const std::string saved = rig.FileBytes();
  // The file grows to the end of the changed record 12 and no further, not to the full 131.
  ASSERT_EQ(saved.size(), 12 * kMonsterRecordSize);
  EXPECT_EQ(saved.substr(0, bytes.size()), bytes);
  EXPECT_EQ(Get(RecordIn(saved, 12), m::Hp), 3);
}

// U puts the monster shown back as the file holds it; the others keep what
// the visit did to them, and the save writes only that.
TEST(MonsterEditorPutBack, UndoesTheChangesOfTheMonsterShownOnly) {
  MonsterRig rig;
  rig.keys.Type("G").Line("4242").Type("]").Type("G").Line("77").Type("N").Line("Bog Wight").Type("U").Type("Qy");
  rig.Run();
  std::size_t onTwo = 0;
  while (rig.Frame(onTwo).Row(2) != HeaderRow(1, 2)) ++onTwo;
  // The last frame waits for the answer y; the one before it, read below, waited for Q and still
  // has the notice.
  const Screen& afterU = rig.keys.Frames().back();
  // onTwo is the first frame with monster 2 in the header, taken before G and N changed it, so it
  // shows the rows as the file has them.
  for (int row = 6; row <= 13; ++row) EXPECT_EQ(afterU.Row(row), rig.Frame(onTwo).Row(row)) << "drawn as it came, row " << row;
  // Said on the prompt row, until the next key (Q, whose question is there).
  const Screen& whenPutBack = rig.keys.Frames()[rig.keys.Frames().size() - 2];
  EXPECT_EQ(whenPutBack.Row(20), "  Put back as the file holds it.");
  EXPECT_EQ(rig.Frame(onTwo).Row(20), "");
  EXPECT_EQ(afterU.Row(20), "  Save (Y/n):");
  MonsterRecord first = RecordIn(SampleMonsterBytes(), 1);
  Set(first, m::Gold, 4242);
  EXPECT_EQ(rig.FileBytes(), WithRecord(SampleMonsterBytes(), 1, first)) << "monster 2 is as it was";
}

// V lists what a save writes, then the whole editor screen is there again.
TEST(MonsterEditorUnsavedChanges, ListedThenTheScreenAsItWas) {
  MonsterRig rig;
  rig.keys.Type("G").Line("4242").Type("]").Type("V").Type(" ").Type("Qn");
  rig.Run();
  std::size_t list = 0;
  while (list < rig.keys.Frames().size() && rig.Frame(list).Row(1).find("What a save writes") == std::string::npos) ++list;
  // The search above stops at the end of the frames if no list is found; without this check the
  // frames read below would not exist.
  ASSERT_LT(list, rig.keys.Frames().size());
  EXPECT_EQ(rig.Frame(list).Row(3), "  monster 1 (Meadow Rat): Gold " +
                                        std::to_string(Get(RecordIn(SampleMonsterBytes(), 1), m::Gold)) + " -> 4242");
  EXPECT_EQ(rig.Frame(list).Row(4), "");
  EXPECT_EQ(rig.Frame(list + 1), rig.Frame(list - 1));
  EXPECT_EQ(rig.FileBytes(), SampleMonsterBytes());
}

}  // namespace
}  // namespace vyk

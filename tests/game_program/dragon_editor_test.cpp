/*
 * Checks the dragon editor's screen, its counted texts and its two 16-bit numbers by running it on
 * queued keys. PutText and PutNumber turn a copy of rig.original into the file a save should
 * leave, finding the fields by name. memory belongs to the fixture, so the number entries carry
 * over between the Visits of one test, while another test starts with fresh ones.
 */
#include "game_program/dragon_editor.h"

#include <gtest/gtest.h>

#include "console/colour_text.h"
#include "program_rig.h"
#include "support/screen_assertions.h"

namespace vyk::test {
namespace {

Field DragonField(std::string_view name) { return FieldOf(ProgramEditor::kDragon, name); }

// Bytes behind a shorter text have to stay as they were, as they do in a save; otherwise the
// comparison after "claws" replaces "fiery breath" would fail.
void PutText(Bytes& bytes, std::string_view name, std::string_view text) {
  WriteCountedText(bytes, std::get<CountedTextField>(DragonField(name)), text);
}

// value has to fit 16 bits, because the cast would turn a larger one into another number: 40000
// would become -25536.
void PutNumber(Bytes& bytes, std::string_view name, int value) {
  Set(bytes, std::get<Int16Field>(DragonField(name)), static_cast<std::int16_t>(value));
}

class DragonEditorTest : public ::testing::Test {
 protected:
  void Visit() {
    rig.Run([&] { DragonEditor(rig.console, rig.file, memory); });
  }
  std::string Shown(int row) const { return rig.screen.Row(row); }

  ProgramRig rig;
  DragonEditorMemory memory;
};

TEST_F(DragonEditorTest, DrawsItsScreenCellForCell) {
  rig.keys.Type("qn");
  Visit();
  const Screen& shown = rig.Frame(0);
  EXPECT_EQ(shown.Text(), ExpectedText({
                              {4, kRule},
                              {6, "  (E)ncounter : A dragon blocks your way!"},
                              {7, "  (A)pproach  : It lowers its huge head..."},
                              {8, "  (N)ame      : Skarnveth"},
                              {9, "  (W)eapon    : fiery breath"},
                              {10, "  (D)eath     : The dragon crashes down and moves no more!"},
                              {11, "  (S)trength  :  2400"},
                              {12, "  (H)p        :  30000"},
                              {13, "  (Q)uit & Save"},
                              {15, kRule},
                              {25, NoticeRow()},
                          }));
  for (int row = 6; row <= 13; ++row) EXPECT_EQ(ColourRow(shown, row, 3, 15), "25" + std::string(11, '2')) << row;
  EXPECT_EQ(ColourRow(shown, 8, 17, 17), "c") << "each value in its own colours";
  // A number is drawn with a sign place before it and a blank behind it, so " 2400 " takes columns
  // 17 to 22.
  EXPECT_EQ(ColourRow(shown, 11, 17, 22), std::string(6, '2')) << "the numbers in the labels' green";
  EXPECT_EQ(ColourRow(shown, 12, 17, 23), std::string(7, '2'));
}

TEST_F(DragonEditorTest, TextsAreCutToTheirCapacityAndNeverPadded) {
  // The Name slot holds 18 characters, so the final "ng" is lost. Enter alone at A keeps the
  // Approach text, and w works like W.
  rig.keys.Type("N").Line("Vorthrax the Undying").Type("w").Line("claws").Type("A").Enter().Type("qy");
  Visit();
  EXPECT_EQ(Shown(8), "  (N)ame      : Vorthrax the Undyi");
  EXPECT_EQ(Shown(9), "  (W)eapon    : claws");
  Bytes expected = rig.original;
  PutText(expected, "Name", "Vorthrax the Undyi");
  PutText(expected, "Weapon", "claws");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

TEST_F(DragonEditorTest, AShorterTextLeavesTheOldBytesOfItsSlotBehindIt) {
  rig.Prepare([](Bytes& bytes) { PutText(bytes, "Name", "Skarnveth the Old!"); });
  rig.keys.Type("N").Line("Ratty").Type("qy");
  Visit();
  Bytes expected = rig.original;
  // Set by hand to pin the layout: the length byte at `at`, the characters from at + 1. Five new
  // ones end at at + 5, so the 13 old ones from at + 6 to at + 18 must survive.
  const std::size_t at = std::get<CountedTextField>(DragonField("Name")).lengthOffset;
  expected[at] = 5;
  for (std::size_t i = 0; i < 5; ++i) expected[at + 1 + i] = static_cast<std::uint8_t>("Ratty"[i]);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
  const Bytes saved = rig.FileBytes();
  EXPECT_EQ(std::string(saved.begin() + static_cast<std::ptrdiff_t>(at + 6),
                        saved.begin() + static_cast<std::ptrdiff_t>(at + 19)),
            "veth the Old!");
}

TEST_F(DragonEditorTest, AStoredEmptyTextIsShownEmptyAndWrittenBackEmpty) {
  rig.Prepare([](Bytes& bytes) { PutText(bytes, "Weapon", ""); });
  rig.keys.Type("qy");
  Visit();
  EXPECT_EQ(Shown(9), "  (W)eapon    :");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
}

struct NumberCase {
  const char* name;
  const char* entry;
  int value;
  const char* kept;  // what the Strength entry holds afterwards
};
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class DragonNumberTest : public DragonEditorTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(DragonNumberTest, StrengthFollowsTheSixteenBitRule) {
  const NumberCase& c = GetParam();
  rig.keys.Type("S").Line(c.entry).Type("qy");
  Visit();
  // PlainNumber ends in a blank, which Row does not return at the end of a line, so the last
  // character is cut: 12 gives " 12 " and is compared as " 12".
  EXPECT_EQ(Shown(11), "  (S)trength  : " + PlainNumber(c.value).substr(0, PlainNumber(c.value).size() - 1));
  EXPECT_EQ(memory.strengthEntry, c.kept);
  Bytes expected = rig.original;
  PutNumber(expected, "Strength", c.value);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

// The entry is cut to five digits, not counting a minus sign, before its range is checked:
// "327670" becomes 32767 and is accepted, while "40000" is out of range and gives 0. Letters
// behind the digits do not affect the value but stay in the kept entry.
INSTANTIATE_TEST_SUITE_P(Entries, DragonNumberTest,
                         ::testing::Values(NumberCase{"AboveTheRange", "40000", 0, "0"},
                                           NumberCase{"BelowTheRange", "-40000", 0, "0"},
                                           NumberCase{"Negative", "-10000", -10000, "-10000"},
                                           NumberCase{"CutToFiveDigits", "327670", 32767, "32767"},
                                           NumberCase{"DigitsThenLetters", "12ab", 12, "12ab"},
                                           NumberCase{"Lowest", "-32768", -32768, "-32768"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragonEditorTest, StrengthAndHpEachKeepTheirEntryForTheWholeRun) {
  // The first empty entry of the run gives 0.
  rig.keys.Type("H").Enter().Type("qn");
  Visit();
  EXPECT_EQ(rig.keys.Frames().back().Row(12), "  (H)p        :  0");
  rig.keys.Type("S").Line("500").Type("H").Line("77").Type("qn");
  Visit();
  // The visits left with n saved nothing, yet their entries were kept: 500 and 77 must come from
  // memory, since the file holds 2400 and 30000.
  rig.WriteFile(rig.original);
  rig.keys.Type("S").Enter().Type("h").Enter().Type("qy");
  Visit();
  EXPECT_EQ(Shown(11), "  (S)trength  :  500");
  EXPECT_EQ(Shown(12), "  (H)p        :  77");
  Bytes expected = rig.original;
  PutNumber(expected, "Strength", 500);
  PutNumber(expected, "Hp", 77);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

TEST_F(DragonEditorTest, ATextEndingInASemicolonLetsTheNextLabelFollowOnItsRow) {
  rig.Prepare([](Bytes& bytes) { PutText(bytes, "Name", "Skarn;"); });
  rig.keys.Type("qy");
  Visit();
  // The joined row pulls up what follows: Death moves from row 10 to 9 and Quit from 13 to 12.
  EXPECT_EQ(Shown(8), "  (N)ame      : Skarn  (W)eapon    : fiery breath");
  EXPECT_EQ(Shown(9), "  (D)eath     : The dragon crashes down and moves no more!");
  EXPECT_EQ(Shown(12), "  (Q)uit & Save");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original)) << "the text keeps its \";\"";
}

TEST_F(DragonEditorTest, ASaveChangesExactlyTheDragonsBytes) {
  rig.keys.Type("E").Line("`@A wyrm!").Type("D").Line("`0It falls.").Type("S").Line("-5").Type("H").Line("9");
  // Escape at the save question counts as yes. The texts are stored with their colour codes as
  // typed, so "`@A wyrm!" has a length of 9.
  rig.keys.Type("q").Press(kKeyEscape);
  Visit();
  Bytes expected = rig.original;
  PutText(expected, "Encounter", "`@A wyrm!");
  PutText(expected, "Death", "`0It falls.");
  PutNumber(expected, "Strength", -5);
  PutNumber(expected, "Hp", 9);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

}  // namespace
}  // namespace vyk::test

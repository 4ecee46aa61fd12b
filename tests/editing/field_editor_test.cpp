/*
 * Drives the field editor with scripted keys over a screen in memory: a table of rows is drawn
 * from a byte array, ChangeField reads one answer and stores it in those bytes, and AskToSave runs
 * the write it is given. Keys are queued before the call that reads them. What the user saw while
 * an answer was awaited is looked up in the keyboard's Frames, what is left afterwards in the
 * screen itself. Kept entries live in an array of the caller's, where a row finds its own by
 * index.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/colour_text.h"
#include "editing/editor_frame.h"
#include "editing/field_row.h"
#include "editing/save_question.h"
#include "game_program/patch_positions.h"
#include "game_program/program_texts.h"
#include "players/player_fields.h"
#include "support/scripted_keyboard.h"

namespace vyk {
namespace {

// The keyboard is built from the screen and the console from both, so the members must stay in
// this order.
struct Rig {
  Screen screen;
  test::ScriptedKeyboard keyboard{screen};
  Console console{screen, keyboard};
};

// The fields share a record of 16 bytes: the name's length at 0 and its characters at 1 to 8, the
// number at 9 and 10, the code at 11 to 14. The closing 9 of the last row is its screen row;
// following on from the others it would be drawn on row 8.
const std::array<FieldRow, 3> kRows = {{
    {'N', "  `2(`5N`2)ame: ", BlockTextField{0, 8}, &field_rules::kBlockText},
    {'S', "  `2(`5S`2)trength: ;", Int16Field{9}, &field_rules::kNumber16, AnswerFrom::kKeptEntry, 0},
    {'C', "  `2(`5C`2)ode: ", GameCodeField{11}, &field_rules::kGameCode, AnswerFrom::kField, 0, 9},
}};

TEST(FieldEditorTest, RowsAreDrawnFromTheTableWithLabelsAndValues) {
  Rig rig;
  std::array<std::uint8_t, 16> bytes{};
  SetRaw(bytes, BlockTextField{0, 8}, 3, "Rat");
  Set(bytes, Int16Field{9}, std::int16_t{-7});
  WriteGameCode(bytes, GameCodeField{11}, "ab");
  rig.screen.MoveTo(6, 1);
  DrawFieldRows(rig.screen, kRows, bytes, ValueEnd::kEndsRow);
  EXPECT_EQ(rig.screen.Row(6), "  (N)ame: Rat");
  EXPECT_EQ(rig.screen.Row(7), "  (S)trength: -7");
  EXPECT_EQ(rig.screen.Row(9), "  (C)ode: AB");
  // Columns count from 1: column 4 is the key N, in the colour its `5 sets, and column 11 is the R
  // of the value, which goes on in the label's last colour, 2.
  EXPECT_EQ(rig.screen.ColourAt(6, 4), 5);
  EXPECT_EQ(rig.screen.ColourAt(6, 11), 2);
}

TEST(FieldEditorTest, AValueEndingInSemicolonEndsItsRowOnlyWhenAsked) {
  std::array<std::uint8_t, 16> bytes{};
  SetRaw(bytes, BlockTextField{0, 8}, 4, "Rat;");
  for (const ValueEnd end : {ValueEnd::kAsRendered, ValueEnd::kEndsRow}) {
    Rig rig;
    rig.screen.MoveTo(6, 1);
    DrawFieldRow(rig.screen, kRows[0], bytes, end);
    // The semicolon is not shown in either mode. As rendered, it holds the cursor on row 6; with
    // kEndsRow the row ends all the same and the next one would start on row 7.
    EXPECT_EQ(rig.screen.CursorRow(), end == ValueEnd::kEndsRow ? 7 : 6);
    EXPECT_EQ(rig.screen.Row(6), "  (N)ame: Rat");
  }
}

TEST(FieldEditorTest, AFieldAnswerLeavesTheFieldAloneWhenEmptyAndAKeptEntryIsAppliedAgain) {
  Rig rig;
  std::array<std::uint8_t, 16> bytes{};
  SetRaw(bytes, BlockTextField{0, 8}, 3, "Rat");
  std::array<std::string, 1> kept{};
  // One answer for each ChangeField below, in order: nothing for the name, 500 for the number,
  // then Enter alone for the number again.
  rig.keyboard.Enter().Line("500").Enter();
  ChangeField(rig.console, *FindFieldRow(kRows, 'n'), bytes, kept);
  EXPECT_EQ(LengthOf(bytes, BlockTextField{0, 8}), 3) << "an empty answer changes nothing";
  ChangeField(rig.console, kRows[1], bytes, kept);
  // Zeroed in between, so that the 500 found afterwards can come only from kept[0].
  Set(bytes, Int16Field{9}, std::int16_t{0});
  ChangeField(rig.console, kRows[1], bytes, kept);
  EXPECT_EQ(Get(bytes, Int16Field{9}), 500) << "Enter alone applies the kept entry";
  EXPECT_EQ(kept[0], "500");
  EXPECT_EQ(FindFieldRow(kRows, 'X'), nullptr);
}

TEST(FieldEditorTest, TheNameOfAFieldIsItsLabelWithoutKeyAndColours) {
  struct Case {
    std::string_view label;
    std::string name;
  };
  // A letter key is the first letter of its word and stays, as in (N)ame; a digit or a $ is only a
  // key and goes, as in (1)Player Name. Blanks before the colon go too.
  const Case cases[] = {
      {"  `2(`51`2)Player Name     : `0", "Player Name"},
      {"  `2(`5N`2)ame    :", "Name"},
      {"  `2(`5I`2)ndenture : ;", "Indenture"},
      {"`2(`53`2) Header1: ", "Header1"},
      {"  `2(`5F`2)x 2   :", "Fx 2"},
      {"  `2(`5$`2)Day Reincarnated: `0", "Day Reincarnated"},
  };
  for (const Case& c : cases) {
    const FieldRow row{'X', c.label, Int16Field{0}, &field_rules::kNumber16};
    EXPECT_EQ(FieldNameOf(row), c.name) << c.label;
  }
}

// Up brings what the entry is about: a field's own stored value (a text with
// its colour codes, a number in digits, without the blanks that fill a block),
// or a kept entry that several fields share.
TEST(FieldEditorTest, UpBringsTheStoredValueOrTheSharedEntry) {
  std::array<std::uint8_t, 16> bytes{};
  // The three blanks fill the block up to 8. Up brings `4Rat without them, the typed s makes
  // `4Rats, and storing fills up with two blanks again.
  SetRaw(bytes, BlockTextField{0, 8}, 8, "`4Rat   ");
  Set(bytes, Int16Field{9}, std::int16_t{-7});
  struct Case {
    FieldRow row;
    std::string typed;  // after Up
    std::string about;  // the row that tells about the field
  };
  // The last two rows differ only in where Up looks: the kept entry's row brings the stored -7 and
  // typing 0 gives -70, the shared entry's row brings the 12 from kept and gives 120.
  const Case cases[] = {
      {kRows[0], "s", "  Name: up to 8 characters; Up: the stored text"},
      {kRows[1], "0", "  Strength: a number, -32768 to 32767; Up: the stored number"},
      {{'S', "  `2(`5S`2)trength: ;", Int16Field{9}, &field_rules::kNumber16, AnswerFrom::kSharedEntry, 0}, "0",
       "  Strength: a number, -32768 to 32767; Up: the number typed last"},
  };
  for (const Case& c : cases) {
    Rig rig;
    std::array<std::string, 1> kept{"12"};
    rig.keyboard.Press(kKeyUp).Type(c.typed).Enter();
    std::array<std::uint8_t, 16> changed = bytes;
    ChangeField(rig.console, c.row, changed, kept);
    // The hint stands on row 21 while the entry is open and is wiped when it ends.
    EXPECT_EQ(rig.keyboard.Frames().at(0).Row(21), c.about);
    EXPECT_EQ(rig.screen.Row(21), "");
    if (c.row.answerFrom == AnswerFrom::kField) {
      EXPECT_EQ(ValueOf(changed, BlockTextField{0, 8}), "`4Rats  ");
    } else if (c.row.answerFrom == AnswerFrom::kKeptEntry) {
      EXPECT_EQ(Get(changed, Int16Field{9}), -70);
      EXPECT_EQ(kept[0], "-70");
    } else {
      EXPECT_EQ(Get(changed, Int16Field{9}), 120);
      EXPECT_EQ(kept[0], "120");
    }
  }
}

// The hint row says what the entry really does with a number: the range a
// row keeps it in, the wrap of Hit Points, the first character of Indenture,
// and Up only where there is something to bring.
TEST(FieldEditorTest, TheHintSaysWhatANumberEntryTakes) {
  const auto players = PlayerFieldTable();
  const FieldRow zeroTo9999{'Q', "  `2(`5Q`2)uests: ", Int16Field{0}, &field_rules::kNumber16,
                            AnswerFrom::kSharedEntry, 0, 0, NumberRange{0, 9999}};
  struct Case {
    FieldRow row;
    std::string keptBefore;
    std::string about;
  };
  // With an empty kept entry the shared rows leave out the part about Up. Indenture offers it even
  // so, since there Up brings the number stored in the field.
  const Case cases[] = {
      {FindTableField(players, "HitPoints")->screen, "7",
       "  Hit Points: a number; wraps to 16 bits; Up: the number typed last"},
      {FindTableField(players, "MaxHP")->screen, "", "  Max HP: a number; wraps to 16 bits"},
      {FindTableField(players, "Gems")->screen, "", "  Gems: a number, -32768 to 32767"},
      {zeroTo9999, "3", "  Quests: a number, 0 to 9999; Up: the number typed last"},
      {TextRowOf(ProgramEditor::kChat, chat_texts::Indenture).screen, "",
       "  Indenture: the first character: 0, 1 or 2 (higher: 2); Up: the stored number"},
  };
  for (const Case& c : cases) {
    Rig rig;
    std::array<std::uint8_t, 240> bytes{};
    std::array<std::string, 1> kept{c.keptBefore};
    rig.keyboard.Enter();
    ChangeField(rig.console, c.row, bytes, kept);
    EXPECT_EQ(rig.keyboard.Frames().at(0).Row(21), c.about);
  }
}

TEST(FieldEditorTest, FrameHasTwoRulesAndTheNoticeLine) {
  Rig rig;
  DrawEditorFrame(rig.screen, 15);
  // The first rule is always on row 4, the second on the row passed in; 40 pairs fill 80 columns.
  EXPECT_EQ(rig.screen.Row(4), RepeatText("-=", 40));
  EXPECT_EQ(rig.screen.Row(15), rig.screen.Row(4));
  EXPECT_EQ(rig.screen.ColourAt(15, 1), 8);
  EXPECT_NE(rig.screen.Row(25), "");
}

TEST(SaveQuestionTest, NWritesNothingAndOtherKeysWrite) {
  // Enter and Escape count as yes: leaving the question without N still writes.
  for (const Key key : {Key{'N'}, Key{'n'}, Key{'Y'}, kKeyEnter, kKeyEscape}) {
    Rig rig;
    rig.keyboard.Press(key);
    int writes = 0;
    const bool saved = AskToSave(rig.console, {20, 3}, [&] { return ++writes > 0; });
    const bool no = key == 'N' || key == 'n';
    EXPECT_EQ(saved, !no) << key;
    EXPECT_EQ(writes, no ? 0 : 1) << key;
    EXPECT_EQ(rig.keyboard.Frames().front().Row(20), "  Save (Y/n):");
    EXPECT_EQ(rig.keyboard.Frames().front().ColourAt(20, 3), 10);
  }
}

TEST(SaveQuestionTest, AFailedWriteAsksAgainUntilWrittenOrAnsweredN) {
  Rig rig;
  rig.keyboard.Type("yyy");
  int writes = 0;
  // The write fails twice and succeeds the third time, using up one y for each try.
  EXPECT_TRUE(AskToSave(rig.console, {20, 3}, [&] { return ++writes == 3; }));
  EXPECT_EQ(writes, 3);
  Rig refused;
  refused.keyboard.Type("yn");
  writes = 0;
  // This write cannot succeed. The y tries it once, and the n to the repeated question ends with
  // false and no second try.
  EXPECT_FALSE(AskToSave(refused.console, {}, [&] { return ++writes < 0; }));
  EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace vyk

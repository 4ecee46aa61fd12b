/*
 * Runs the account field editor with scripted keys and checks what it drew, what it changed in
 * memory and what it left in the file. A test builds a FieldEditorRun, sets up records where the
 * case needs it, queues keys that end in a quit key, and then calls Run, which uses them up. The
 * rig keeps a copy of the screen for every wait for a key, so Frame(0) is the page before the
 * first key and Frame(n) is what the first n keys led to. Case tables take a fresh run per case,
 * because records and the shared number text carry over within one.
 */
#include "players/player_field_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "player_rig.h"
#include "players/player_fields.h"
#include "support/screen_assertions.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::ExpectedText;
using test::PlayerRig;
namespace f = player_fields;

// One character stands for the colour of one screen cell, so pieces can be joined and compared
// with ColourRow, whose first and last column both count. The count must not be negative: the cast
// would turn it into a huge length.
std::string Span(char colour, int count) { return std::string(static_cast<std::size_t>(count), colour); }
// The colours of a label such as "  (1)Player Name     : ", its two leading
// blanks still in the colour the row before left set.
std::string LabelColours(char before) { return Span(before, 2) + "25" + Span('2', 19); }
// 34 blanks and the 11 characters of the text put the number at column 46, index 45 of the row,
// where Positions reads it.
std::string Header(std::size_t account) { return std::string(34, ' ') + "Account: : " + std::to_string(account); }
constexpr std::string_view kCommandRow = "  Command (?/Help):";
// A help line with another from column 41.
std::string Beside(std::string_view left, std::string_view right) {
  std::string row(left);
  // Pads a short left part and would cut one longer than 40. The right parts bring two blanks of
  // their own, which puts their key letter in column 43.
  row.resize(40, ' ');
  return row + std::string(right);
}

// Six sample accounts, the field editor run on one of them with a script.
struct FieldEditorRun {
  FieldEditorRun() = default;
  // Setting rig here replaces its default initializer, so the six accounts are not built first;
  // table then loads from this rig.
  explicit FieldEditorRun(int accounts) : rig(PlayerRig::WithSample(accounts)) {}

  // rig has to stay above table: members are initialized in the order they are declared, and table
  // is loaded from rig.file.
  PlayerRig rig = PlayerRig::WithSample(6);
  PlayerTable table = *LoadPlayerTable(rig.file);
  // Starts empty and is handed to the editor, which reads and changes it: what one number entry
  // leaves here answers a later one given by Enter alone.
  std::string sharedNumberText;

  // Comes back when the script leaves the editor, so the keys have to be queued before this call.
  void Run(std::size_t account) { PlayerFieldEditor(rig.console, table, account, sharedNumberText); }
  // at throws for a wait that did not happen, so a script that ended early fails the test instead
  // of reading past the frames.
  const Screen& Frame(std::size_t i) const { return rig.keys.Frames().at(i); }
  // Changes the table in memory while the file stays as it was; that difference is what U undoes
  // and V lists.
  PlayerRecord& Record(std::size_t account) { return table.RecordToChange(account); }
};

TEST(PlayerFieldEditorScreen, PageOneWithAColourCodedName) {
  FieldEditorRun run;
  run.rig.keys.Type("Q");
  run.Run(1);
  const Screen& page = run.Frame(0);
  EXPECT_EQ(page.Text(), ExpectedText({
                             {1, Header(1)},
                             {3, "  (1)Player Name     : Mirelle the Pale"},
                             {4, "  (2)Real Name       : Anke Sollmer"},
                             {5, "  (3)Hit Points      : 241"},
                             {6, "  (4)Max HP          : 271"},
                             {7, "  (5)Weapon #        : 2"},
                             {8, "  (6)Weapon Name     : Ashwood Staff"},
                             {9, "  (7)Seen Master     : No"},
                             {10, "  (8)Forest Fights   : 11"},
                             {11, "  (9)Human Fights    : 1"},
                             {12, "  (0)Gold on Hand    : 7517"},
                             {13, "  (!)Gold in Bank    : 324001"},
                             {14, "  (@)Defense         : 36"},
                             {15, "  (#)Strength        : 50"},
                             {16, "  ($)Charm           : 1"},
                             {18, std::string(kCommandRow)},
                         }));
  // Nine cells of label, then the second colon, a blank and the one digit of account 1.
  EXPECT_EQ(ColourRow(page, 1, 35, 46), Span('2', 9) + "aaa");
  // The stored name carries two colour codes, which take up no cells and switch the colour: 7
  // cells of b for the first word, 9 of f for the rest. With the 23 cells of the label that ends
  // at column 39.
  EXPECT_EQ(ColourRow(page, 3, 1, 39), LabelColours('a') + Span('b', 7) + Span('f', 9));
  // The name left colour f behind, so the two blanks in front of the next label are f; the label
  // then sets its own colours.
  EXPECT_EQ(ColourRow(page, 4, 1, 35), LabelColours('f') + Span('a', 12));
  EXPECT_EQ(ColourRow(page, 13, 1, 29), LabelColours('a') + Span('a', 6));
  // Column 20 is the blank after the colon: it has a colour, though the row's text ends at column
  // 19.
  EXPECT_EQ(ColourRow(page, 18, 3, 20), "22aaa2222" "5" "aaaaa" "222");
}

TEST(PlayerFieldEditorScreen, PagesTwoToFour) {
  FieldEditorRun run;
  // Frame 0 is page 1, so the three Enters make frames 1 to 3 the pages 2 to 4.
  run.rig.keys.Press(kKeyEnter).Press(kKeyEnter).Press(kKeyEnter).Type("Q");
  run.Run(1);
  EXPECT_EQ(run.Frame(1).Text(), ExpectedText({
                                     {1, Header(1)},
                                     {3, "  (1)Seen Dragon     : No"},
                                     {4, "  (2)Seen Violet/Seth: No"},
                                     {5, "  (3)Level           : 6"},
                                     {6, "  (4)Day # Last On   : 101"},
                                     {7, "  (5)Armor Name      : Silk Robe"},
                                     {8, "  (6)Armor #         : 4"},
                                     {9, "  (7)Dead            : No"},
                                     {10, "  (8)At Inn          : Yes"},
                                     {11, "  (9)Gems            : 1"},
                                     {12, "  (0)Experience      : 61203"},
                                     {13, "  (!)Sex             : Female"},
                                     {14, "  (@)Seen Bard       : No"},
                                     {15, "  (#)Day Reincarnated: 1"},
                                     {16, "  ($)Lays            : 1"},
                                     {18, std::string(kCommandRow)},
                                 }));
  EXPECT_EQ(run.Frame(2).Text(), ExpectedText({
                                     {1, Header(1)},
                                     {3, "  (1)OnNow?          : No"},
                                     {4, "  (2)Day OnNow Used  : 101"},
                                     {5, "  (3)Time            : 9:05"},
                                     {6, "  (4)Class           : Magic User"},
                                     {7, "  (5)Has Horse?      : Yes"},
                                     {8, "  (6)Married to      : 2"},
                                     {9, "  (7)Kids            : 1"},
                                     {10, "  (8)Won             : 0"},
                                     {11, "  (9)Fighter Points  : 3"},
                                     {12, "  (0)Magical Points  : 7"},
                                     {13, "  (!)Thief Points    : 11"},
                                     {14, "  (@)Fighter Uses    : 1"},
                                     {15, "  (#)Magical Uses    : 1"},
                                     {16, "  ($)Thief Uses      : 1"},
                                     {18, std::string(kCommandRow)},
                                 }));
  // The class name is 10 cells after the 23 of the label, hence column 33.
  EXPECT_EQ(ColourRow(run.Frame(2), 6, 1, 33), LabelColours('a') + Span('a', 10));
  // Page 4 has four fields. The command row stays on row 18, and the rows in between are empty.
  EXPECT_EQ(run.Frame(3).Text(), ExpectedText({
                                     {1, Header(1)},
                                     {3, "  (1)Kills           : 1"},
                                     {4, "  (2)Weird Event?    : No"},
                                     {5, "  (3)Done Special?   : No"},
                                     {6, "  (4)Flirted w/Player: No"},
                                     {18, std::string(kCommandRow)},
                                 }));
}

TEST(PlayerFieldEditorScreen, ClassOutsideOneToThreeShowsTheLabelAlone) {
  FieldEditorRun run;
  run.Record(0).Set(f::Class, 0);
  // Two Enters reach page 3, so frame 2 shows it before the 4 asks for the next class.
  run.rig.keys.Press(kKeyEnter).Press(kKeyEnter).Type("4Q");
  run.Run(0);
  const Screen& page3 = run.Frame(2);
  // Class 0 has no name to show, yet the row still ends, so the fields below keep their places.
  EXPECT_EQ(page3.Row(6), "  (4)Class           :");
  EXPECT_EQ(page3.Row(7), "  (5)Has Horse?      : No");
  EXPECT_EQ(page3.Row(16), "  ($)Thief Uses      : 0");
  EXPECT_EQ(run.Record(0).Get(f::Class), 0) << "the cycle leaves other values alone";
}

TEST(PlayerFieldEditorScreen, ATextEndingInSemicolonStillEndsItsRow) {
  FieldEditorRun run;
  // Five characters are stored and four are shown: the closing semicolon is not printed, and the
  // next field still starts on row 4 instead of running on behind the name.
  run.Record(0).SetRaw(f::PlayerName, 5, "Vask;");
  run.rig.keys.Type("Q");
  run.Run(0);
  EXPECT_EQ(run.Frame(0).Row(3), "  (1)Player Name     : Vask");
  EXPECT_EQ(run.Frame(0).Row(4), "  (2)Real Name       : Jonas Pellworth");
}

TEST(PlayerFieldEditorScreen, HelpLinesOnRowsTwentyToTwentyFiveWithoutScrolling) {
  FieldEditorRun run;
  // The help waits for a key of its own: frame 1 is the page with the help under it, the blank
  // ends that wait, and frame 2 is the page drawn anew.
  run.rig.keys.Type("?").Press(' ').Type("Q");
  run.Run(2);
  // Comparing the whole screen also shows that nothing scrolled: writing on row 25 must not push
  // the header off row 1.
  const Screen& help = run.Frame(1);
  EXPECT_EQ(help.Text(), ExpectedText({
                             {1, Header(2)},
                             {3, "  (1)Player Name     : Bram"},
                             {4, "  (2)Real Name       : Piet van Oord"},
                             {5, "  (3)Hit Points      : 442"},
                             {6, "  (4)Max HP          : 497"},
                             {7, "  (5)Weapon #        : 3"},
                             {8, "  (6)Weapon Name     : Dagger"},
                             {9, "  (7)Seen Master     : No"},
                             {10, "  (8)Forest Fights   : 12"},
                             {11, "  (9)Human Fights    : 2"},
                             {12, "  (0)Gold on Hand    : 13784"},
                             {13, "  (!)Gold in Bank    : 1089002"},
                             {14, "  (@)Defense         : 66"},
                             {15, "  (#)Strength        : 90"},
                             {16, "  ($)Charm           : 2"},
                             {18, std::string(kCommandRow)},
                             {20, Beside("  (1-$) - Edit Option", "  V     - View Unsaved Changes")},
                             {21, Beside("  ENTER - Next Options", "  U     - Undo This Player's Changes")},
                             {22, "  ]     - Next Player"},
                             {23, "  [     - Previous Player"},
                             {24, "  ?     - Help"},
                             {25, "  Q     - Quit"},
                         }));
  // The two ends of the key range and the words are a; the brackets, the dashes and the blanks
  // around them are 2.
  EXPECT_EQ(ColourRow(help, 20, 3, 21), "2a2a" "2222" "aaaaaaaaaaa");
  // The key name is padded to six cells of a, then the dash and its blank are 2.
  EXPECT_EQ(ColourRow(help, 21, 3, 22), "aaaaaa" "22" "aaaaaaaaaaaa");
  // The keys of our own, from column 41, in the same colours.
  EXPECT_EQ(ColourRow(help, 20, 43, 51), "aaaaaa" "22" "a");
  EXPECT_EQ(ColourRow(help, 21, 43, 51), "aaaaaa" "22" "a");
  // After the key the page is drawn again in full.
  EXPECT_EQ(run.Frame(2).Row(20), "");
  EXPECT_EQ(run.Frame(2).Row(3), "  (1)Player Name     : Bram");
}

// The account and page shown at every key wait, as "account/page".
std::vector<std::string> Positions(const FieldEditorRun& run) {
  std::vector<std::string> positions;
  for (const Screen& frame : run.rig.keys.Frames()) {
    // The first label tells the page: six characters from index 5, past two blanks and the key in
    // brackets. Whatever is not one of the first three labels counts as page 4, so use this for
    // runs whose frames are all field pages.
    const std::string label = frame.Row(3).substr(5, 6);
    const char* page = label == "Player" ? "1" : label == "Seen D" ? "2" : label == "OnNow?" ? "3" : "4";
    // Takes the rest of the row from column 46, so an account number of more than one digit works
    // too.
    positions.push_back(frame.Row(1).substr(45) + "/" + page);
  }
  return positions;
}

// Each wait is recorded before its key is taken, so a case lists one position per key, Q included.
// Starting at account 2, two Enters reach 2/3, then ] gives 3/3 and two [ give 2/3 and 1/3: a
// change of account keeps the page. Enter on page 4 wraps to page 1, while [ at account 0 and ] at
// the highest account stay put.
TEST(PlayerFieldEditorMoves, PagesAndAccounts) {
  struct Case { std::size_t start; std::string keys; std::vector<std::string> shown; };
  // Keys the editor has no use for, Esc among them, draw the same page again and do not leave.
  const Case cases[] = {
      {0, "\r\r\r\rQ", {"0/1", "0/2", "0/3", "0/4", "0/1"}},
      {0, "[]Q", {"0/1", "0/1", "1/1"}},
      {4, "]]]Q", {"4/1", "5/1", "5/1", "5/1"}},
      {2, "\r\r][[Q", {"2/1", "2/2", "2/3", "3/3", "2/3", "1/3"}},
      {99, "][Q", {"5/1", "5/1", "4/1"}},  // above the highest: the highest
      {0, "xZ\x1b Q", {"0/1", "0/1", "0/1", "0/1", "0/1"}},
  };
  for (const Case& c : cases) {
    FieldEditorRun run;
    run.rig.keys.Type(c.keys);
    run.Run(c.start);
    EXPECT_EQ(Positions(run), c.shown) << "keys from account " << c.start;
    EXPECT_EQ(run.rig.screen.Text(), ExpectedText({})) << "Q leaves a cleared screen";
  }
}

TEST(PlayerFieldEditorMoves, LowerCaseQLeavesAndNothingIsWritten) {
  FieldEditorRun run;
  // Taken before the run, since the 7 changes a record in memory and the test shows that this does
  // not reach the file.
  const std::string before = run.rig.FileBytes();
  run.rig.keys.Type("7q");
  run.Run(0);
  // Nothing left over means that the editor read as far as the small q, the last key, and returned
  // on it.
  EXPECT_EQ(run.rig.keys.Remaining(), 0u);
  // The 7 did act, so the file is not unchanged merely for want of a change.
  EXPECT_EQ(run.Record(0).Get(f::SeenMaster), 0) << "sample account 0 has seen the master";
  EXPECT_EQ(run.rig.FileBytes(), before);
}

TEST(PlayerFieldEditorMoves, PageFourIgnoresTheKeysOfMissingRows) {
  FieldEditorRun run;
  // A copy, not a reference to the record the run works on.
  const PlayerRecord before = run.Record(0);
  // Three Enters, ten keys that have no row on page 4, and Q: 14 keys and 14 waits. An entry line
  // opened by one of the ten would have swallowed the keys behind it as text, Q too.
  run.rig.keys.Type("\r\r\r567890!@#$Q");
  run.Run(0);
  EXPECT_EQ(run.Record(0), before);
  EXPECT_EQ(run.rig.keys.Frames().size(), 14u) << "every key redraws, no entry line";
}

using IntegerPlace = std::variant<ByteField, Int16Field, Int32Field>;

// Widens to long long, which holds the values of all three widths: a byte field reads as 0 to 255,
// the other two keep their sign.
long long Read(const PlayerRecord& record, IntegerPlace place) {
  return std::visit([&](auto field) -> long long { return record.Get(field); }, place);
}

// The casts narrow to the field's width, so the value must fit it. A type added to IntegerPlace
// needs a line here as well; without one the visit would still compile and write nothing.
void Write(PlayerRecord& record, IntegerPlace place, long long value) {
  std::visit(
      [&](auto field) {
        using Field = decltype(field);
        if constexpr (std::is_same_v<Field, ByteField>) record.Set(field, static_cast<std::uint8_t>(value));
        if constexpr (std::is_same_v<Field, Int16Field>) record.Set(field, static_cast<std::int16_t>(value));
        if constexpr (std::is_same_v<Field, Int32Field>) record.Set(field, static_cast<std::int32_t>(value));
      },
      place);
}

// One key press on one field. before is stored directly, even a value the key itself does not
// produce, such as 9 in a flag, and after is what the record must hold once the editor has
// returned.
struct KindCase {
  const char* name;
  int page;
  char key;
  IntegerPlace field;
  long long before;
  // No value means the key alone makes the change. That differs from an empty string, which would
  // be Enter alone on an entry line.
  std::optional<std::string> answer;  // typed on the entry line, for numbers
  long long after;
};

// Flags and sex go from 0 to 5 or 1, depending on the kind, and from the other values listed to 0,
// whatever the page shows: a flag 5 holding 1 reads No and still becomes 0. Class goes round 1, 2,
// 3, 1 and leaves a 9 alone. A step adds one up to 40 and then starts again, so 39 becomes 40,
// while 40 and 255 become 0. A plain number outside its field's width gives 0, and 123456 typed
// for the weapon number keeps its first five digits.
const KindCase kKindCases[] = {
    {"flag 5, 16 bits", 1, '7', f::SeenMaster, 0, {}, 5},
    {"flag 5, 16 bits", 1, '7', f::SeenMaster, 5, {}, 0},
    {"flag 5 shown No", 1, '7', f::SeenMaster, 1, {}, 0},
    {"flag 5, byte", 2, '7', f::Dead, 0, {}, 5},
    {"flag 5, byte", 2, '8', f::AtInn, 9, {}, 0},
    {"flag 5, byte", 2, '@', f::SeenBard, 0, {}, 5},
    {"flag 5, 16 bits", 4, '2', f::WeirdEvent, 0, {}, 5},
    {"flag 5, byte", 4, '4', f::FlirtedWithPlayer, 5, {}, 0},
    {"flag 1", 3, '5', f::HasHorse, 0, {}, 1},
    {"flag 1", 3, '5', f::HasHorse, 5, {}, 0},
    {"flag not 0", 3, '1', f::OnNow, 0, {}, 1},
    {"flag not 0 shown Yes", 3, '1', f::OnNow, 7, {}, 0},
    {"flag not 0", 4, '3', f::DoneSpecial, 0, {}, 1},
    {"sex", 2, '!', f::Sex, 0, {}, 5},
    {"sex", 2, '!', f::Sex, 5, {}, 0},
    {"sex shown Male", 2, '!', f::Sex, 3, {}, 0},
    {"class", 3, '4', f::Class, 1, {}, 2},
    {"class", 3, '4', f::Class, 2, {}, 3},
    {"class", 3, '4', f::Class, 3, {}, 1},
    {"class", 3, '4', f::Class, 9, {}, 9},
    {"step", 3, '9', f::FighterPoints, 39, {}, 40},
    {"step", 3, '9', f::FighterPoints, 40, {}, 0},
    {"step", 3, '9', f::FighterPoints, 255, {}, 0},
    {"step", 3, '0', f::MagicalPoints, 0, {}, 1},
    {"step", 3, '!', f::ThiefPoints, 41, {}, 0},
    {"step", 3, '@', f::FighterUses, 12, {}, 13},
    {"step", 3, '#', f::MagicalUses, 40, {}, 0},
    {"step", 3, '$', f::ThiefUses, 7, {}, 8},
    {"int16", 2, '3', f::Level, 6, "40000", 0},
    {"int16", 2, '3', f::Level, 6, "-123", -123},
    {"int16", 1, '5', f::WeaponNumber, 1, "123456", 12345},
    {"int16", 3, '6', f::MarriedTo, 1, "-1", -1},
    {"int16", 4, '1', f::Kills, 0, "12", 12},
    {"int16 by 32-bit rule", 1, '3', f::HitPoints, 5, "40000", -25536},
    {"int16 by 32-bit rule", 1, '3', f::HitPoints, 5, "65536", 0},
    {"int16 by 32-bit rule", 1, '4', f::MaxHP, 5, "100000", -31072},
    {"int16 by 32-bit rule", 1, '4', f::MaxHP, 5, "-40000", 25536},
    {"int32", 1, '0', f::GoldOnHand, 5, "2000000000", 2000000000},
    {"int32", 1, '!', f::GoldInBank, 5, "2147483648", 0},
    {"int32", 2, '0', f::Experience, 5, "-5", -5},
};

// Hit Points and Max HP keep the low 16 bits of the typed number: 40000 is stored as 40000 - 65536
// = -25536, 100000 as 100000 - 131072 = -31072, and 65536 as 0. Level is 16 bits wide too but
// follows the plain rule, so the same 40000 gives 0 there.
TEST(PlayerFieldEditorKinds, EachKindChangesItsFieldInItsOwnWidth) {
  for (const KindCase& c : kKindCases) {
    FieldEditorRun run;
    Write(run.Record(3), c.field, c.before);
    // Copied once the starting value is in, then given the expected one, so the last comparison
    // covers the whole record: a 16-bit write to a byte field would show in its neighbour.
    PlayerRecord expected = run.Record(3);
    Write(expected, c.field, c.after);
    // The editor starts on page 1, so page p takes p - 1 Enters.
    for (int i = 1; i < c.page; ++i) run.rig.keys.Enter();
    run.rig.keys.Press(c.key);
    if (c.answer) run.rig.keys.Line(*c.answer);
    run.rig.keys.Type("Q");
    run.Run(3);
    EXPECT_EQ(Read(run.Record(3), c.field), c.after) << c.name << " key " << c.key << " from " << c.before;
    EXPECT_EQ(run.Record(3), expected) << c.name << ": no other byte changes";
  }
}

TEST(PlayerFieldEditorNumbers, TheSharedNumberTextAnswersEveryNumericField) {
  FieldEditorRun run;
  // In a fresh run Enter alone gives 0; then 77 typed for Gems is what Enter
  // alone gives Forest Fights on page 1.
  run.rig.keys.Enter().Type("3").Enter().Type("9").Line("77");
  // Three Enters pass pages 3 and 4 and wrap to page 1, where 8 is Forest Fights; the Enter after
  // it is the empty answer.
  run.rig.keys.Enter().Enter().Enter().Type("8").Enter().Type("Q");
  run.Run(0);
  EXPECT_EQ(run.Record(0).Get(f::Level), 0);
  EXPECT_EQ(run.Record(0).Get(f::Gems), 77);
  EXPECT_EQ(run.Record(0).Get(f::ForestFights), 77);
  EXPECT_EQ(run.sharedNumberText, "77");
}

// Every number field of the table, typed at the edges of its range and of
// the 16-bit numbers through the editor's keys, holds a value its row allows
// (what the import takes), and a value in its range as typed.
TEST(PlayerFieldEditorNumbers, TheEdgesOfEachRangeTypedThroughTheKeysStayInIt) {
  for (const TableField& row : PlayerFieldTable()) {
    // Leaves out rows without a numeric range and rows whose key makes the change without an entry
    // line.
    if (row.allowed.kind != ValueRule::Kind::kRange || !row.screen.rule->asksForEntry) continue;
    // long long leaves room for highest + 1 even where highest is the top of 32 bits. Numbers
    // outside the range are typed on purpose: what gets stored may differ from them but has to be
    // allowed.
    for (const long long typed : {-1LL, 0LL, row.allowed.lowest, row.allowed.highest, row.allowed.highest + 1,
                                  -32768LL, 32767LL}) {
      FieldEditorRun run;
      for (int i = 1; i < row.page; ++i) run.rig.keys.Enter();
      run.rig.keys.Press(row.screen.key).Line(std::to_string(typed)).Type("Q");
      run.Run(3);
      // Read through the table row instead of a named field, so a row added to the table is
      // covered with no change here.
      const FieldValue stored = row.Read(run.Record(3).RawBytes());
      EXPECT_TRUE(row.Allows(stored)) << row.name << " after " << typed;
      // A row whose rule has something in takes is held to the check above alone; for the others
      // an allowed number has to come back unchanged.
      if (row.Allows(typed) && row.screen.rule->takes.empty()) {
        EXPECT_EQ(std::get<long long>(stored), typed) << row.name;
      }
    }
  }
}

TEST(PlayerFieldEditorNumbers, TheRewrittenTextStaysShared) {
  FieldEditorRun run;
  // 40000 does not fit Level, and the shared text itself becomes 0 along with the field. Enter
  // alone on Gems then answers with that 0, not with the 40000 that was typed.
  run.rig.keys.Enter().Type("3").Line("40000").Type("9").Enter().Type("Q");
  run.Run(0);
  EXPECT_EQ(run.Record(0).Get(f::Level), 0);
  EXPECT_EQ(run.Record(0).Get(f::Gems), 0);
  EXPECT_EQ(run.sharedNumberText, "0");
}

TEST(PlayerFieldEditorNumbers, TheEntryLineOnRowTwenty) {
  FieldEditorRun run;
  // Characters on the entry line are waits too: 8, 1, 2 and Enter are taken at frames 0 to 3, so
  // frame 3 has both digits and frame 4 is the page after the answer.
  run.rig.keys.Type("8").Type("12").Enter().Type("Q");
  run.Run(0);
  const Screen& typing = run.Frame(3);
  EXPECT_EQ(typing.Row(20), "  : 12");
  // The colon and its blank are a, the two typed digits f.
  EXPECT_EQ(ColourRow(typing, 20, 3, 6), "aaff");
  EXPECT_EQ(typing.Row(10), "  (8)Forest Fights   : 10") << "the page stays behind the entry";
  EXPECT_EQ(run.Frame(4).Row(10), "  (8)Forest Fights   : 12");
  EXPECT_EQ(run.Frame(4).Row(20), "");
}

// length is the stored count and block the text area behind it. The two need not agree: the cases
// use lengths shorter than the text, and one of 200 for a block of 20.
struct TextCase {
  const char* name;
  int page;
  char key;
  std::uint8_t length;  // the field before
  std::string block;
  std::string typed;  // empty: Enter alone
  std::uint8_t lengthAfter;
  std::string blockAfter;
};

// A typed answer fills the block with blanks to its end and sets the length to the whole block:
// Bob gives length 20 with 17 blanks behind it, and 25 letters are cut to 20. Three blanks are an
// answer as well and give a blank name of length 20. Enter alone keeps both parts, even characters
// past the length, such as the two behind the 12 of the real name.
TEST(PlayerFieldEditorTexts, TypedAnswersFillTheBlockEmptyAnswersKeepIt) {
  const TextCase cases[] = {
      {"name typed", 1, '1', 3, "Bramblewick", "Bob", 20, "Bob"},
      {"name typed longer than the block", 1, '1', 3, "Bram", std::string(25, 'n'), 20, std::string(20, 'n')},
      {"name Enter alone", 1, '1', 4, "Bramblewick", "", 4, "Bramblewick"},
      {"name of blanks typed", 1, '1', 4, "Bram", "   ", 20, ""},
      {"real name typed", 1, '2', 12, "Anke Sollmer~1", "Anke Sollmer-Vries", 50, "Anke Sollmer-Vries"},
      {"real name Enter alone", 1, '2', 12, "Anke Sollmer~1", "", 12, "Anke Sollmer~1"},
      {"weapon typed", 1, '6', 6, "Dagger", "`@Fire Brand", 20, "`@Fire Brand"},
      {"armor Enter alone", 2, '5', 200, "Chain Mail", "", 200, "Chain Mail"},
      {"armor typed", 2, '5', 10, "Chain Mail", "Mithril Coat", 20, "Mithril Coat"},
  };
  for (const TextCase& c : cases) {
    FieldEditorRun run;
    // Keys 1 and 2 decide by themselves; 6 on page 1 and 5 on page 2 are told apart by the page. A
    // case for a further text field needs a branch of its own, or it would be checked against one
    // of these four.
    const BlockTextField field = c.key == '1' ? f::PlayerName : c.key == '2' ? f::RealName
                                 : c.page == 1 ? f::WeaponName : f::ArmorName;
    // SetRaw stores the length as given and pads a short block with blanks, so an empty blockAfter
    // stands for a block of blanks.
    run.Record(0).SetRaw(field, c.length, c.block);
    PlayerRecord expected = run.Record(0);
    expected.SetRaw(field, c.lengthAfter, c.blockAfter);
    for (int i = 1; i < c.page; ++i) run.rig.keys.Enter();
    run.rig.keys.Press(c.key).Line(c.typed).Type("Q");
    run.Run(0);
    EXPECT_EQ(run.Record(0), expected) << c.name;
  }
}

TEST(PlayerFieldEditorTexts, EnterAloneLeavesAnEmptyAccountEmpty) {
  FieldEditorRun run;
  // Without an empty account to begin with, the checks below would prove nothing.
  ASSERT_TRUE(IsEmptyAccount(run.Record(4)));
  const PlayerRecord before = run.Record(4);
  // The marker is a name of length 1 holding X. If Enter alone stored the name again as an edited
  // text, its length would become 20 and the account would no longer count as empty.
  run.rig.keys.Type("1").Enter().Type("2").Enter().Type("Q");
  run.Run(4);
  EXPECT_EQ(run.Record(4), before);
  EXPECT_TRUE(IsEmptyAccount(run.Record(4)));
}

TEST(PlayerFieldEditorTexts, TimeIsCutOrPaddedToFiveAndKeepsItsNeighbours) {
  struct Case { std::string typed; std::string after; };
  // An empty answer keeps the time of the sample account, leading blank included, while a single
  // typed blank is an answer and clears all five characters.
  for (const Case& c : {Case{"7:00", "7:00 "}, Case{"12:34:56", "12:34"}, Case{"", " 0:30"}, Case{" ", "     "}}) {
    FieldEditorRun run;
    PlayerRecord expected = run.Record(3);
    // The other bytes are those of the sample, so a sixth character running into the next field
    // would fail the comparison.
    expected.WriteCharacters(f::Time, c.after);
    run.rig.keys.Enter().Enter().Type("3").Line(c.typed).Type("Q");
    run.Run(3);
    EXPECT_EQ(run.Record(3), expected) << "typed '" << c.typed << "'";
  }
}

TEST(PlayerFieldEditorTexts, FileInclusionFillsATextField) {
  FieldEditorRun run;
  run.rig.dir.Write("NAME.TXT", "`$Gilded One   ");
  // An answer of %% and a path is replaced by the text of that file. The first path is in another
  // letter case than the file was written with; the second names a file that is not there, and the
  // name stays as it was.
  run.rig.keys.Type("1").Line("%%" + run.rig.dir.File("name.txt")).Type("1").Line("%%" + run.rig.dir.File("NONE.TXT"));
  run.rig.keys.Type("Q");
  run.Run(0);
  // The colour code counts as two characters of the block: 12 with the name, then blanks up to 20.
  EXPECT_EQ(run.Record(0).Block(f::PlayerName), "`$Gilded One        ");
  EXPECT_EQ(run.Record(0).Length(f::PlayerName), 20);
  EXPECT_EQ(run.Frame(run.rig.keys.Frames().size() - 1).Row(3), "  (1)Player Name     : Gilded One");
}

// U puts the account shown back as the file holds it; every other account
// keeps what the visit did to it.
TEST(PlayerFieldEditorPutBack, UndoesTheChangesOfTheAccountShownOnly) {
  FieldEditorRun run;
  // Copies from before the run, while memory and file still agree.
  const PlayerRecord one = run.Record(1);
  const PlayerRecord two = run.Record(2);
  // Account 1 gets 12345 gold and a new name. On account 2 Enter alone repeats the 12345 from the
  // shared text, and the next line goes back to account 1 for the U.
  run.rig.keys.Type("0").Line("12345").Type("1").Line("Someone Else").Type("]").Type("0").Enter();
  run.rig.keys.Type("[").Type("U").Type("Q");
  run.Run(1);
  EXPECT_EQ(run.Record(1), one);
  EXPECT_EQ(run.Record(2).Get(f::GoldOnHand), 12345) << "account 2 keeps its change";
  EXPECT_NE(run.Record(2), two);
  // The last frame is the wait for Q, right after the U.
  const Screen& afterU = run.rig.keys.Frames().back();
  EXPECT_EQ(afterU.Row(3), "  (1)Player Name     : Mirelle the Pale") << "drawn again as the file holds it";
  EXPECT_EQ(afterU.Row(12), "  (0)Gold on Hand    : 7517");
  // And it says so on the row the page leaves free, until the next key.
  EXPECT_EQ(afterU.Row(17), "  Put back as the file holds it.");
  EXPECT_EQ(ColourRow(afterU, 17, 3, 5), "aaa");
  // One frame earlier is the wait that took the U, with no message yet.
  EXPECT_EQ(run.rig.keys.Frames()[run.rig.keys.Frames().size() - 2].Row(17), "");
}

TEST(PlayerFieldEditorPutBack, AnAccountAddedInMemoryGoesBackToEmpty) {
  FieldEditorRun run;
  // Adds account 6 behind the samples 0 to 5. The file has no record for it, so U has to go back
  // to the record as it was added, empty marker included.
  ASSERT_TRUE(GrowPlayerTable(run.table, run.rig.file));
  const PlayerRecord added = run.Record(6);
  run.rig.keys.Type("1").Line("Carol").Type("U").Type("Q");
  run.Run(6);
  EXPECT_EQ(run.Record(6), added);
  EXPECT_TRUE(IsEmptyAccount(run.Record(6)));
}

// Sample account 3 is in the game (its OnNow is 1 in the file).
TEST(PlayerFieldEditorInTheGame, SaidOnRowSeventeenWhileTheFileSaysThePlayerIsOn) {
  // 76 characters after two blanks end at column 78, so the warning fits on its row; the colour
  // check counts on these numbers.
  constexpr std::string_view kWarning = "  In the game now (OnNow): the game may write its own copy over these changes.";
  struct Case {
    const char* name;
    std::size_t account;
    std::string keys;
    bool said;
  };
  // The file decides, not the record in memory. Key 1 on page 3 flips OnNow, which leaves the
  // warning up for account 3 and does not bring it up for account 2.
  const Case cases[] = {
      {"in the game", 3, "", true},
      {"on every page", 3, "\r\r\r", true},
      {"also once OnNow is set to No here", 3, "\r\r1", true},
      {"not in the game", 2, "", false},
      {"not when OnNow is only set here", 2, "\r\r1", false},
  };
  for (const Case& c : cases) {
    FieldEditorRun run;
    run.rig.keys.Type(c.keys).Type("Q");
    run.Run(c.account);
    const Screen& last = run.rig.keys.Frames().back();
    EXPECT_EQ(last.Row(17), c.said ? std::string(kWarning) : "") << c.name;
    if (c.said) {
      EXPECT_EQ(ColourRow(last, 17, 3, 78), Span('c', 76)) << c.name << ": in light red";
    }
    EXPECT_EQ(last.Row(18), std::string(kCommandRow)) << c.name;
  }
  FieldEditorRun moved;
  // Steps from account 2 to 3 and on to 4, seen in frames 0, 1 and 2.
  moved.rig.keys.Type("]]Q");
  moved.Run(2);
  EXPECT_EQ(moved.Frame(1).Row(17), kWarning) << "stepping onto the account says it too";
  EXPECT_EQ(moved.Frame(2).Row(17), "") << "and stepping off it clears the row";
}

// V: what a save writes, in the dry run's form, then the page as it was.
constexpr std::string_view kChangesTitle = "  What a save writes: the file's value -> the new value";

// The key waits that showed the list of changes.
std::vector<std::size_t> ListFrames(const FieldEditorRun& run) {
  // The list has its title on row 1, where a field page has the account header. Each page of a
  // long list is a wait of its own and adds its own index.
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < run.rig.keys.Frames().size(); ++i) {
    if (run.Frame(i).Row(1) == kChangesTitle) found.push_back(i);
  }
  return found;
}

TEST(PlayerFieldEditorUnsavedChanges, ListedThenThePageAsItWas) {
  FieldEditorRun run;
  // Account 1 gets the gold, account 2 the same number for Human Fights by Enter alone. The x
  // changes nothing but has the page drawn once more, so the frame before the list is a plain
  // redraw to compare the return with.
  run.rig.keys.Type("0").Line("12345").Type("]").Type("9").Enter().Type("x").Type("V").Press(' ').Type("Q");
  run.Run(1);
  const std::vector<std::size_t> list = ListFrames(run);
  // Stops here if the list did not show, since list[0] is read below.
  ASSERT_EQ(list.size(), 1u);
  const Screen& shown = run.Frame(list[0]);
  EXPECT_EQ(shown.Text(), ExpectedText({
                              {1, std::string(kChangesTitle)},
                              // The name as the file holds it, colour codes and all, as the dry run shows it.
                              {3, "  account 1 (`!Mirelle`% the Pale): GoldOnHand 7517 -> 12345"},
                              {4, "  account 2 (Bram): HumanFights 2 -> 12345"},
                              {24, "  A key goes back."},
                          }));
  EXPECT_EQ(ColourRow(shown, 1, 3, 4), "aa");
  EXPECT_EQ(ColourRow(shown, 3, 3, 4), "77");
  EXPECT_EQ(ColourRow(shown, 24, 3, 4), "88");
  EXPECT_FALSE(shown.CursorVisible());
  EXPECT_EQ(run.Frame(list[0] + 1), run.Frame(list[0] - 1)) << "the page comes back cell for cell";
}

TEST(PlayerFieldEditorUnsavedChanges, APageAtATimeAndLongLinesGoOnBelow) {
  FieldEditorRun run(30);
  // One changed field in each of 30 accounts. Rows 3 to 22 hold 20 lines, so account 19 closes
  // page 1 on row 22 and account 20 opens page 2 on row 3.
  for (std::size_t k = 0; k < 30; ++k) run.Record(k).Set(f::Gems, static_cast<std::int16_t>(1000 + k));
  run.Record(29).WriteEdited(f::RealName, std::string(50, 'r'));
  // The first blank turns to page 2 of the list, the second goes back to the fields.
  run.rig.keys.Type("x").Type("V").Press(' ').Press(' ').Type("Q");
  run.Run(0);
  ASSERT_EQ(ListFrames(run), (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(run.Frame(2).Row(24), "  Page 1 of 2. A key shows the next page, Esc goes back.");
  EXPECT_EQ(run.Frame(2).Row(22).substr(0, 13), "  account 19 ");
  EXPECT_EQ(run.Frame(3).Row(24), "  Page 2 of 2. A key goes back.");
  EXPECT_EQ(run.Frame(3).Row(3).substr(0, 13), "  account 20 ");
  // Account 29's RealName line is longer than a row: it goes on, indented.
  const Screen& last = run.Frame(3);
  // Account 29 comes nine lines after account 20 on row 3, hence row 12.
  EXPECT_NE(last.Row(12).find("RealName"), std::string::npos) << last.Row(12);
  EXPECT_EQ(last.Row(12).size(), 80u);
  EXPECT_EQ(last.Row(13).substr(0, 6), "      ");
  // Takes the six blanks of indent off the two rows that go on, so the quoted 50 letters can be
  // found whole although a row end splits them.
  const std::string joined = last.Row(12) + last.Row(13).substr(6) + last.Row(14).substr(6);
  EXPECT_NE(joined.find("\"" + std::string(50, 'r') + "\""), std::string::npos) << joined;
  EXPECT_EQ(run.Frame(4), run.Frame(1));
}

TEST(PlayerFieldEditorUnsavedChanges, EscStopsTheListOnAnyPage) {
  FieldEditorRun run(30);
  for (std::size_t k = 0; k < 30; ++k) run.Record(k).Set(f::Gems, static_cast<std::int16_t>(1000 + k));
  run.rig.keys.Type("x").Type("V").Press(kKeyEscape).Type("Q");
  run.Run(0);
  // A single index although the list has two pages: Esc on the first goes straight back, and the
  // second is not shown.
  EXPECT_EQ(ListFrames(run), std::vector<std::size_t>{2});
  EXPECT_EQ(run.Frame(3), run.Frame(1));
}

TEST(PlayerFieldEditorUnsavedChanges, NoneToList) {
  FieldEditorRun run;
  // x is no change, so there is nothing to list; V still shows its own screen and waits for a key.
  run.rig.keys.Type("x").Type("V").Press(' ').Type("Q");
  run.Run(0);
  EXPECT_EQ(run.Frame(2).Row(3), "  No unsaved changes.");
  EXPECT_EQ(run.Frame(3), run.Frame(1));
}

}  // namespace
}  // namespace vyk

/*
 * Drives the chat editor with queued keystrokes and compares the drawn screens and the bytes left
 * in the program file. A test first prepares stored bytes where it needs to, then queues its keys,
 * then runs a visit, since the visit answers its prompts from the keys already waiting. Frame k is
 * the screen as key k was awaited, counted from 0 and onwards across visits, while Shown reads the
 * screen as the visit left it. Expected files start from rig.original, which includes the prepared
 * bytes, so a stray write anywhere in the file fails the comparison.
 */
#include "game_program/chat_editor.h"

#include <gtest/gtest.h>

#include "console/blanks.h"
#include "console/colour_text.h"
#include "program_rig.h"
#include "support/logged_changes.h"
#include "support/screen_assertions.h"

namespace vyk::test {
namespace {

// Begin Chat is 64 bytes wide and ends right before the Indenture byte: 214955 + 64 = 215019. A
// text written one character too long would change the Indenture.
constexpr std::size_t kBeginChat = 214955;
constexpr std::size_t kIndenture = 215019;
constexpr std::size_t kHeader = 215020;
constexpr std::size_t kExitChat = 215040;

// Overwrites exactly text.size() bytes, without fill, terminator or bounds check. A caller that
// expects a filled field passes text already fitted to the width.
void Put(Bytes& bytes, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) bytes[offset + i] = static_cast<std::uint8_t>(text[i]);
}

class ChatEditorTest : public ::testing::Test {
 protected:
  // A test that does not press C can leave out the callback; the default one does nothing.
  void Visit(const std::function<void()>& openSettings = [] {}) {
    rig.Run([&] { ChatEditor(rig.console, rig.file, openSettings); });
  }
  // Indenture and the two Header characters as stored.
  void PrepareHeader(std::uint8_t indenture, std::string_view header) {
    rig.Prepare([&](Bytes& bytes) {
      bytes[kIndenture] = indenture;
      Put(bytes, kHeader, header);
    });
  }
  std::string Shown(int row) const { return rig.screen.Row(row); }

  ProgramRig rig;
};

TEST_F(ChatEditorTest, DrawsItsScreenCellForCell) {
  rig.keys.Type("qn");
  Visit();
  const Screen& shown = rig.Frame(0);
  EXPECT_EQ(shown.Text(), ExpectedText({
                              {4, kRule},
                              {6, "  (B)egin Chat: The sysop steps out of the shadows to have a word with you..."},
                              {7, "  (E)xit Chat : The sysop fades away. Back to your quest!"},
                              {8, "  (I)ndenture :  2"},
                              {9, "  (H)eader    : >"},
                              {10, "  (Q)uit & Save"},
                              {12, kRule},
                              {25, NoticeRow()},
                          }));
  EXPECT_EQ(ColourRow(shown, 4), std::string(80, '8'));
  EXPECT_EQ(ColourRow(shown, 12), std::string(80, '8'));
  // Labels green with the key in magenta; each value in the colour its own
  // codes or the label leave.
  EXPECT_EQ(ColourRow(shown, 6, 3, 16), "25" + std::string(12, '2'));
  // The label takes 16 columns, so the value starts at column 17, and its 61 characters end at
  // column 77.
  EXPECT_EQ(ColourRow(shown, 6, 17, 77), std::string(61, 'a'));
  EXPECT_EQ(ColourRow(shown, 7, 3, 57), "25" + std::string(53, '2'));
  EXPECT_EQ(ColourRow(shown, 8, 3, 18), "25" + std::string(14, '2'));
  EXPECT_EQ(ColourRow(shown, 9, 3, 17), "25" + std::string(13, '2'));
  EXPECT_EQ(ColourRow(shown, 10, 3, 15), "25" + std::string(11, '2'));
}

TEST_F(ChatEditorTest, BeginAndExitChatAreFittedToTheirWidths) {
  const std::string full(64, 'x');
  rig.keys.Type("B").Line(full).Type("E").Line("Bye now").Type("qy");
  Visit();
  // 16 columns of label and 64 of text make exactly 80. The Exit Chat label must still stand on
  // row 7, with no blank row pushed in by the full line.
  EXPECT_EQ(Shown(6), "  (B)egin Chat: " + full) << "a full Begin Chat fills row 6 to column 80";
  EXPECT_EQ(Shown(7), "  (E)xit Chat : Bye now");
  EXPECT_EQ(Shown(8), "  (I)ndenture :  2");
  Bytes expected = rig.original;
  Put(expected, kBeginChat, full);
  // The seven characters typed are stored with blanks up to the field's 45, so nothing of the
  // longer old text remains behind them.
  Put(expected, kExitChat, FitToWidth("Bye now", 45));
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

TEST_F(ChatEditorTest, ASaveLogsTheFieldItChanged) {
  rig.keys.Type("E").Line("Bye now").Type("qy");
  KeepChangeLog(rig.dir.File("VYK.LOG"), nullptr);
  Visit();
  // The log is switched off before the first ASSERT, which returns from the test when it fails and
  // would otherwise leave logging on for the tests after it.
  KeepNoChangeLog();
  const std::vector<std::string> changes = test::LoggedChanges(rig.dir.File("VYK.LOG"));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].starts_with("chat VORN.EXE: chat: Exit Chat \"")) << changes[0];
  // The logged value ends at the last character typed, although the file gets the text filled up
  // to 45 bytes.
  EXPECT_TRUE(changes[0].ends_with("-> \"Bye now\"")) << changes[0];
}

TEST_F(ChatEditorTest, AnOverlongEntryLosesWhatIsBeyondTheWidthAndAnEmptyOneChangesNothing) {
  // The Z is character 46 of a field of 45 and must be dropped. Enter alone at Begin Chat keeps
  // its old text, so the save changes Exit Chat and nothing else.
  rig.keys.Type("E").Line(std::string(45, 'e') + "Z").Type("B").Enter().Type("qy");
  Visit();
  Bytes expected = rig.original;
  Put(expected, kExitChat, std::string(45, 'e'));
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

// `entry` is what is typed at I, `indenture` the number then shown and stored, `header` what is
// left on the Header row of a stored "AB".
struct IndentureCase {
  const char* name;
  const char* entry;
  int indenture;
  const char* header;
};
void PrintTo(const IndentureCase& c, std::ostream* out) { *out << c.name; }

class ChatIndentureTest : public ChatEditorTest, public ::testing::WithParamInterface<IndentureCase> {};

// The first character of the entry decides: below "0" gives 0, above "2" gives 2, and "0" to "2"
// give their own number. "12" therefore gives 1, and "-1" gives 0 because "-" sorts before "0".
TEST_P(ChatIndentureTest, AnyEntryGivesZeroOneOrTwoAndCutsTheHeader) {
  const IndentureCase& c = GetParam();
  PrepareHeader(2, "AB");
  rig.keys.Type("I").Line(c.entry).Type("qy");
  Visit();
  EXPECT_EQ(Shown(8), "  (I)ndenture :  " + std::to_string(c.indenture));
  EXPECT_EQ(Shown(9), WithoutTrailingBlanks(std::string("  (H)eader    : ") + c.header));
  // The Header is cut on the screen, but its two bytes in the file stay "AB", because the Header
  // itself was not edited. Only the Indenture byte differs.
  Bytes expected = rig.original;
  expected[kIndenture] = static_cast<std::uint8_t>(c.indenture);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

// The high byte shows that characters compare as unsigned: 0xE9 is 233 and gives 2, while as a
// signed value it would be negative and give 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChatIndentureTest,
    ::testing::Values(IndentureCase{"Seven", "7", 2, "AB"}, IndentureCase{"Letter", "k", 2, "AB"},
                      IndentureCase{"Minus", "-1", 0, ""}, IndentureCase{"Blank", " 1", 0, ""},
                      IndentureCase{"Twelve", "12", 1, "A"}, IndentureCase{"One", "1", 1, "A"},
                      // The stored byte 2 taken as a character sorts before "0".
                      IndentureCase{"EmptyAsTheFirst", "", 0, ""},
                      IndentureCase{"HighByte", "\xE9", 2, "AB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter alone reuses the text of the last entry. After "1" that is the character "1", so the
// result stays 1 instead of the 0 that the stored byte 2 gives on a first empty entry.
TEST_F(ChatEditorTest, ASecondEmptyIndentureEntryKeepsTheOneBefore) {
  PrepareHeader(2, "AB");
  rig.keys.Type("I").Line("1").Type("I").Enter().Type("qn");
  Visit();
  EXPECT_EQ(Shown(8), "  (I)ndenture :  1");
  EXPECT_EQ(Shown(9), "  (H)eader    : A");
}

struct HeaderCase {
  const char* name;
  std::uint8_t stored;
  const char* indentureEntry;  // null: no I
  const char* headerEntry;
  const char* written;  // the two Header bytes after the save
};
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class ChatHeaderTest : public ChatEditorTest, public ::testing::WithParamInterface<HeaderCase> {};

// The Indenture in force when H is answered limits how many characters are taken, and blanks fill
// the rest of the two bytes. With I = 1, "xyz" becomes "x" and one blank.
TEST_P(ChatHeaderTest, TheHeaderTakesTheFirstIndentureCharactersPaddedToTwo) {
  const HeaderCase& c = GetParam();
  PrepareHeader(c.stored, "AB");
  if (c.indentureEntry) rig.keys.Type("I").Line(c.indentureEntry);
  rig.keys.Type("H").Line(c.headerEntry).Type("qy");
  Visit();
  EXPECT_EQ(Shown(9), WithoutTrailingBlanks("  (H)eader    : " + std::string(c.written)));
  Bytes expected = rig.original;
  // Subtracting "0" from the first character holds for the entries used here, "0" and "1"; an
  // entry outside "0" to "2" would need the limits of the Indenture tests.
  if (c.indentureEntry) expected[kIndenture] = static_cast<std::uint8_t>(c.indentureEntry[0] - '0');
  Put(expected, kHeader, c.written);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

// The stored 7 is larger than the field, yet the result still has two bytes: "x" and a blank.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChatHeaderTest,
    ::testing::Values(HeaderCase{"IndentureOne", 2, "1", "xyz", "x "}, HeaderCase{"IndentureZero", 2, "0", "xyz", "  "},
                      HeaderCase{"StoredTwo", 2, nullptr, "xyz", "xy"}, HeaderCase{"StoredSeven", 7, nullptr, "x", "x "},
                      // Enter alone starts from the Header as held: one character after I = 1.
                      HeaderCase{"EmptyAfterIndentureOne", 2, "1", "", "A "},
                      HeaderCase{"EmptyAsStored", 2, nullptr, "", "AB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatEditorTest, AStoredIndentureOfOneStillShowsBothHeaderCharacters) {
  PrepareHeader(1, "AB");
  rig.keys.Type("qn");
  Visit();
  EXPECT_EQ(Shown(8), "  (I)ndenture :  1");
  EXPECT_EQ(Shown(9), "  (H)eader    : AB");
}

// The limit of 2 applies to typed entries. A stored 7 is neither lowered for the screen nor by a
// save, here reached with an empty entry at B.
TEST_F(ChatEditorTest, AStoredIndentureAboveTwoIsShownAndWrittenBackUnchanged) {
  PrepareHeader(7, "AB");
  rig.keys.Type("B").Enter().Type("qy");
  Visit();
  EXPECT_EQ(Shown(8), "  (I)ndenture :  7");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
}

TEST_F(ChatEditorTest, TheHiddenKeyCOpensTheSettingsAndNothingIsReadAgain) {
  PrepareHeader(2, "AB");
  int opened = 0;
  // The file changes while the settings are open: the visit keeps its own
  // values, and writes only what it changed: a field it did not edit keeps
  // the file's new bytes.
  const auto openSettings = [&] {
    ++opened;
    // Clearing the screen makes sure that rows 6 and 9 seen afterwards were drawn again by the
    // chat editor and are not left over.
    rig.screen.Clear();
    Bytes changed = rig.FileBytes();
    Put(changed, kBeginChat, "Changed on disk");
    Put(changed, kHeader, "YZ");
    rig.WriteFile(changed);
  };
  // The keys number I 0, "1" 1, Enter 2, c 3 and q 4, so frame 3 is the screen before the settings
  // open and frame 4 the one after they return.
  rig.keys.Type("I").Line("1").Type("c").Type("qy");
  Visit(openSettings);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(rig.Frame(4).Row(6), rig.Frame(3).Row(6));
  EXPECT_EQ(rig.Frame(4).Row(9), "  (H)eader    : A");
  Bytes expected = rig.original;
  // Of the visit's values only the Indenture reaches the file. The Header was cut to "A" in the
  // visit, but that does not count as an edit, so "YZ" stays.
  expected[kIndenture] = 1;
  Put(expected, kBeginChat, "Changed on disk");
  Put(expected, kHeader, "YZ");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

// A closing ";" is not shown and suppresses the line break, which moves the later rows up by one.
// The 44 characters and the ";" fill the 45 bytes exactly.
TEST_F(ChatEditorTest, AValueEndingInASemicolonLetsTheNextLabelFollowOnItsRow) {
  rig.Prepare([](Bytes& bytes) { Put(bytes, kExitChat, std::string(44, 'e') + ";"); });
  rig.keys.Type("qy");
  Visit();
  EXPECT_EQ(Shown(7), "  (E)xit Chat : " + std::string(44, 'e') + "  (I)ndenture :  2");
  EXPECT_EQ(Shown(8), "  (H)eader    : >");
  EXPECT_EQ(Shown(9), "  (Q)uit & Save");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original)) << "the value keeps its \";\"";
}

// Typing B, "Lost", Enter, I, "1", Enter, q and N takes 11 keys, so frame 11 is the first screen
// of the second visit and must match frame 0.
TEST_F(ChatEditorTest, NWritesNothingAndTheNextVisitStartsFromTheFile) {
  rig.keys.Type("B").Line("Lost").Type("I").Line("1").Type("qN");
  Visit();
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
  // An empty entry tells the two cases apart: had the "1" of the first visit survived, the result
  // would be 1; from the stored byte 2 it is 0.
  rig.keys.Type("I").Enter().Type("qn");
  Visit();
  EXPECT_EQ(rig.Frame(11).Row(6), rig.Frame(0).Row(6));
  EXPECT_EQ(Shown(8), "  (I)ndenture :  0") << "the Indenture text starts again from the stored byte";
}

}  // namespace
}  // namespace vyk::test

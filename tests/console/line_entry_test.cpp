/*
 * Runs the line entry against a scripted keyboard and a screen held in memory, then checks the
 * resulting string and the screen after single keys. The keys are queued before LineEntry is
 * called, since the call reads them until Enter. Frames().at(n) is the screen after n keys, so
 * frame 0 shows the prompt before typing and LastFrame() the line as Enter found it. Later tests
 * cover the help row of a named field, the recall of a stored text with Up, and answers starting
 * with "%%", which take their text from a file. The last one checks IsFilePresent directly.
 */
#include "console/line_entry.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/art/screen_files.h"
#include "platform/files/file_slot.h"
#include "support/screen_assertions.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::ExpectedText;
using test::ScriptedKeyboard;
using test::TempDir;

// The keyboard and the console are built from the screen, and members are initialised in the order
// of their declaration, so screen has to stay first.
struct Rig {
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
};

TEST(LineEntry, PromptTypingAndBlankRowAfterwards) {
  Rig rig;
  rig.screen.MoveTo(20, 1);
  // A row full of # shows both what the prompt leaves and what it wipes. Exactly 80 characters fit
  // without moving on to row 21.
  rig.screen.Print(std::string(80, '#'));
  rig.keys.Type("Hel").Press(kKeyBackspace).Type("p!").Enter();
  std::string entry = "old";
  LineEntry(rig.console, entry);
  EXPECT_EQ(entry, "Hep!");
  // While typing: the prompt at column 3, the text from column 5, cursor shown.
  const Screen& typing = rig.keys.Frames().at(3);
  EXPECT_EQ(typing.Row(20), "##: Hel");  // columns 1-2 are left as they were
  // One digit per column, counting on from 9 with letters: columns 3 and 4, the colon and its
  // blank, are in colour 10 (a), the three typed letters in 15 (f).
  EXPECT_EQ(ColourRow(typing, 20, 3, 7), "aafff");
  EXPECT_TRUE(typing.CursorVisible());
  // Three characters from column 5 fill 5 to 7, so the next one goes to 8.
  EXPECT_EQ(typing.CursorColumn(), 8);
  // Afterwards: row 20 blank over its full width, cursor hidden, colour white.
  EXPECT_EQ(rig.screen.Row(20), "");
  EXPECT_FALSE(rig.screen.CursorVisible());
  EXPECT_EQ(rig.screen.Colour(), 15);
}

TEST(LineEntry, EmptyAnswerKeepsOldValueBlanksReplaceIt) {
  struct Case { std::string old; std::string typed; std::string after; };
  // Only an answer with no characters at all keeps the old value; three blanks count as an answer.
  // In the last case a blank stands before the %%, so the answer is plain text and names no file.
  for (const Case& c : {Case{"kept text", "", "kept text"}, Case{"   ", "", "   "}, Case{"x", "   ", "   "},
                        Case{"x", " %%file", " %%file"}}) {
    Rig rig;
    rig.keys.Line(c.typed);
    std::string entry = c.old;
    LineEntry(rig.console, entry);
    EXPECT_EQ(entry, c.after) << "typed '" << c.typed << "'";
  }
}

TEST(LineEntry, LongLinesCanBeTypedAndStayOnRow20) {
  Rig rig;
  const std::string typed(300, 'z');
  rig.keys.Line(typed);
  std::string entry;
  LineEntry(rig.console, entry);
  EXPECT_EQ(entry, typed);
  // The row shows the last 75 of the 300 characters in columns 5 to 79, and column 80 stays blank.
  // The limit is one of display only, as the entry keeps the whole text.
  EXPECT_EQ(rig.keys.LastFrame().Row(20), "  : " + std::string(75, 'z'));
  EXPECT_EQ(rig.keys.LastFrame().Row(21), "");
}

TEST(LineEntry, EditingKeysMoveAndDeleteWithinTheLine) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string after;
  };
  const auto typed = [](std::string_view text) { return std::vector<Key>(text.begin(), text.end()); };
  const auto join = [](std::vector<std::vector<Key>> parts) {
    std::vector<Key> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  // The case of the ends, step by step: after "b" the second Left has nowhere to go and Backspace
  // finds nothing before the cursor. "a" then goes in front, giving "ab" with the cursor on b. The
  // second Right stops after the b, Delete finds nothing there, and "c" is appended.
  const Case cases[] = {
      {"Left then typing inserts", join({typed("acd"), {kKeyLeft, kKeyLeft}, typed("b")}), "abcd"},
      {"Home then typing inserts first", join({typed("bc"), {kKeyHome}, typed("a")}), "abc"},
      {"End after Home appends", join({typed("ab"), {kKeyHome, kKeyEnd}, typed("c")}), "abc"},
      {"Delete takes the character under the cursor", join({typed("abxc"), {kKeyLeft, kKeyLeft, kKeyDelete}}),
       "abc"},
      {"Backspace takes the one before it", join({typed("abxc"), {kKeyLeft, kKeyBackspace}}), "abc"},
      {"nothing moves beyond the ends",
       join({typed("b"), {kKeyLeft, kKeyLeft, kKeyBackspace}, typed("a"), {kKeyRight, kKeyRight, kKeyDelete},
             typed("c")}),
       "abc"},
      {"Esc clears wherever the cursor is", join({typed("xyz"), {kKeyHome, kKeyEscape}, typed("new")}), "new"},
      {"Up without a stored text and Down do nothing", join({typed("ab"), {kKeyUp, kKeyDown}}), "ab"},
  };
  for (const Case& c : cases) {
    Rig rig;
    for (Key key : c.keys) rig.keys.Press(key);
    rig.keys.Enter();
    // None of the expected texts contains "old", so a stored value that slipped into the line
    // being edited would show up here.
    std::string entry = "old";
    LineEntry(rig.console, entry);
    EXPECT_EQ(entry, c.after) << c.what;
  }
}

TEST(LineEntry, TheCursorShowsWhereTheNextCharacterGoes) {
  Rig rig;
  // Frame 4 follows "abcd", frame 6 the two Lefts and frame 7 Home. The cursor column is 5 plus
  // the number of characters before the cursor: 9, 7 and 5.
  rig.keys.Type("abcd").Press(kKeyLeft).Press(kKeyLeft).Press(kKeyHome).Enter();
  std::string entry;
  LineEntry(rig.console, entry);
  EXPECT_EQ(rig.keys.Frames().at(4).CursorColumn(), 9);
  EXPECT_EQ(rig.keys.Frames().at(6).CursorColumn(), 7);  // between b and c
  EXPECT_EQ(rig.keys.Frames().at(7).CursorColumn(), 5);
  EXPECT_EQ(rig.keys.Frames().at(7).Row(20), "  : abcd");
}

TEST(LineEntry, ALongLineScrollsToKeepTheCursorInSight) {
  Rig rig;
  const std::string typed = std::string(100, 'a') + std::string(100, 'b');
  // The 200 characters make frames 1 to 200; Home, Delete and End then give 201, 202 and 203.
  // Delete after Home removes the first a, which is why the entry is the typed text from its
  // second character on.
  rig.keys.Type(typed).Press(kKeyHome).Press(kKeyDelete).Press(kKeyEnd).Enter();
  std::string entry;
  LineEntry(rig.console, entry);
  EXPECT_EQ(entry, typed.substr(1));
  const std::size_t afterTyping = typed.size();
  EXPECT_EQ(rig.keys.Frames().at(afterTyping).Row(20), "  : " + std::string(75, 'b'));
  // Home shows the start of the line, the cursor on its first character.
  EXPECT_EQ(rig.keys.Frames().at(afterTyping + 1).Row(20), "  : " + std::string(75, 'a'));
  EXPECT_EQ(rig.keys.Frames().at(afterTyping + 1).CursorColumn(), 5);
  EXPECT_EQ(rig.keys.Frames().at(afterTyping + 3).Row(20), "  : " + std::string(75, 'b'));
  EXPECT_EQ(rig.keys.LastFrame().Row(21), "");
}

// A field with everything the help row can name: its name, its width and what Up brings. recalled
// is the text that Up puts in the line, recalledIs only the wording for it on the row.
EntryField PlayerNameField(std::string stored) {
  return {.name = "Player Name", .width = 20, .recalled = std::move(stored), .recalledIs = "the stored text"};
}

TEST(LineEntry, UpBringsTheStoredTextColourCodesAndAll) {
  Rig rig;
  // Up replaces the "xx" and leaves the cursor behind the last character. Left moves it onto the
  // final n, Backspace takes the o before it, and N goes in its place: "Dragon" becomes "DragNn".
  rig.keys.Type("xx").Press(kKeyUp).Press(kKeyLeft).Press(kKeyBackspace).Type("N").Enter();
  std::string entry;
  LineEntry(rig.console, entry, PlayerNameField("`4Red `%Dragon"));
  EXPECT_EQ(entry, "`4Red `%DragNn");
  // The codes stand in the line as typed characters, not as colours.
  EXPECT_EQ(rig.keys.Frames().at(3).Row(20), "  : `4Red `%Dragon");
  // Columns 5 to 8 hold "`4Re". Had the code been carried out, the letters after it would be in
  // colour 4 instead of 15.
  EXPECT_EQ(ColourRow(rig.keys.Frames().at(3), 20, 5, 8), "ffff");
}

TEST(LineEntry, AFreeRowSaysWhichFieldItIsAndHowWideInDarkGrey) {
  Rig rig;
  rig.screen.MoveTo(21, 1);
  // With row 21 taken, the help has to move down to row 22.
  rig.screen.Print("row 21 is in use");
  rig.keys.Type(std::string(23, 'z')).Enter();
  std::string entry;
  LineEntry(rig.console, entry, PlayerNameField("Seth"));
  const std::string about = "  Player Name: up to 20 characters; Up: the stored text";
  EXPECT_EQ(rig.keys.Frames().at(0).Row(22), about);
  // The row begins with two blanks, so its text runs from column 3 to the end, which is two
  // columns fewer than the length of the string.
  EXPECT_EQ(ColourRow(rig.keys.Frames().at(0), 22, 3, static_cast<int>(about.size())),
            std::string(about.size() - 2, '8'));
  EXPECT_EQ(rig.keys.Frames().at(0).Row(21), "row 21 is in use");
  // Exactly 20 characters still fit, so the warning must not appear before the 21st.
  EXPECT_EQ(rig.keys.Frames().at(20).Row(22), about);
  // A text beyond the width is cut, and the row says so while it is typed.
  EXPECT_EQ(rig.keys.Frames().at(21).Row(22), "  Player Name: up to 20 characters; 21 typed: cut to 20");
  EXPECT_EQ(rig.keys.Frames().at(23).Row(22), "  Player Name: up to 20 characters; 23 typed: cut to 20");
  // Blank again once the entry has ended; the row in use is left alone.
  EXPECT_EQ(rig.screen.Row(22), "");
  EXPECT_EQ(rig.screen.Row(21), "row 21 is in use");
}

TEST(LineEntry, TheFreeRowFollowsTheTypingBackAndForth) {
  Rig rig;
  // Lengths by frame: 21 characters at frame 21, 20 after Backspace at 22, then 21 and 22 with the
  // two percent signs, and 23 at frame 26 after Home and "a". The %% stands behind other text
  // here, so it is counted like any other characters and the row does not speak of a file.
  rig.keys.Type(std::string(21, 'z')).Press(kKeyBackspace).Type("%%").Press(kKeyHome).Type("a").Enter();
  std::string entry;
  LineEntry(rig.console, entry, PlayerNameField("Seth"));
  const std::string about = "  Player Name: up to 20 characters; Up: the stored text";
  EXPECT_EQ(rig.keys.Frames().at(21).Row(21), "  Player Name: up to 20 characters; 21 typed: cut to 20");
  EXPECT_EQ(rig.keys.Frames().at(22).Row(21), about);
  EXPECT_EQ(rig.keys.Frames().at(23).Row(21), "  Player Name: up to 20 characters; 21 typed: cut to 20");
  EXPECT_EQ(rig.keys.Frames().at(24).Row(21), "  Player Name: up to 20 characters; 22 typed: cut to 20");
  EXPECT_EQ(rig.keys.Frames().at(26).Row(21), "  Player Name: up to 20 characters; 23 typed: cut to 20");
}

TEST(LineEntry, AFileToIncludeIsSaidToBeCutToTheWidth) {
  Rig rig;
  // With %% at the start, the length of the typed line says nothing about the length of the text,
  // so the row gives no count.
  rig.keys.Type("%%f").Enter();
  std::string entry = "old";
  LineEntry(rig.console, entry, PlayerNameField("Seth"));
  EXPECT_EQ(rig.keys.LastFrame().Row(21), "  Player Name: the file's text, cut to 20 characters");
}

TEST(LineEntry, AFieldOfOneCharacterSaysCharacterInTheSingular) {
  // Nothing is set to be recalled, so the row must not mention Up either.
  const EntryField header{.name = "Header", .width = 1};
  Rig rig;
  rig.keys.Type("ab").Enter();
  std::string entry;
  LineEntry(rig.console, entry, header);
  EXPECT_EQ(rig.keys.Frames().at(0).Row(21), "  Header: up to 1 character");
  EXPECT_EQ(rig.keys.LastFrame().Row(21), "  Header: up to 1 character; 2 typed: cut to 1");
  Rig included;
  included.keys.Type("%%f").Enter();
  LineEntry(included.console, entry, header);
  EXPECT_EQ(included.keys.LastFrame().Row(21), "  Header: the file's text, cut to 1 character");
}

TEST(LineEntry, NothingIsShownWhereNoRowIsFreeOrNoFieldIsNamed) {
  Rig rig;
  for (int row = 1; row <= kScreenRows; ++row) {
    // One mark in column 80 is enough to make a row count as used. Printing a single character
    // there does not wrap, so row 25 does not scroll the marks away.
    rig.screen.MoveTo(row, 80);
    rig.screen.Print("|");
  }
  const Screen before = rig.screen;
  rig.keys.Type("a").Enter();
  std::string entry;
  LineEntry(rig.console, entry, PlayerNameField("Seth"));
  for (int row = 1; row <= kScreenRows; ++row) {
    // The prompt row is left out because the entry writes there in any case.
    if (row == kPromptRow) continue;
    EXPECT_EQ(rig.keys.Frames().at(1).Row(row), before.Row(row)) << row;
  }
  Rig unnamed;
  unnamed.keys.Type("a").Enter();
  // A stored text alone brings up no row: without a name the prompt row is the only one with text
  // on it.
  LineEntry(unnamed.console, entry, EntryField{.recalled = "stored"});
  EXPECT_EQ(unnamed.keys.Frames().at(1).Text(), ExpectedText({{20, "  : a"}}));
}

TEST(LineEntry, ANumberSaysWhatItTakesAndUpBringsTheTextTypedLast) {
  Rig rig;
  // Up puts "50" in the line and the 0 is appended to it, giving "500".
  rig.keys.Press(kKeyUp).Type("0").Enter();
  std::string entry = "50";
  LineEntry(rig.console, entry,
            {.name = "Gold on Hand", .takes = "a number, -2147483648 to 2147483647", .recalled = entry,
             .recalledIs = "the number typed last"});
  EXPECT_EQ(entry, "500");
  EXPECT_EQ(rig.keys.Frames().at(0).Row(21),
            "  Gold on Hand: a number, -2147483648 to 2147483647; Up: the number typed last");
}

// Up is offered only where it brings something: with nothing to bring it
// is not named on the row, and pressed it leaves the line as typed.
TEST(LineEntry, UpIsOfferedOnlyWhenItBringsSomething) {
  struct Case {
    std::optional<std::string> recalled;
    std::string about;
    std::string entered;
  };
  // A stored text that is empty is treated like none at all. Where there is one, Up replaces the
  // "ab" typed before it.
  const Case cases[] = {
      {std::nullopt, "  Path: the directory with VORN.EXE, up to 50 characters", "ab"},
      {"", "  Path: the directory with VORN.EXE, up to 50 characters", "ab"},
      {"/old/", "  Path: the directory with VORN.EXE, up to 50 characters; Up: the stored text", "/old/"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.keys.Type("ab").Press(kKeyUp).Enter();
    std::string entry;
    LineEntry(rig.console, entry,
              {.name = "Path", .holds = "the directory with VORN.EXE", .width = 50, .recalled = c.recalled,
               .recalledIs = "the stored text"});
    EXPECT_EQ(rig.keys.Frames().at(0).Row(21), c.about);
    EXPECT_EQ(entry, c.entered);
  }
}

TEST(LineEntry, FileInclusion) {
  TempDir dir;
  std::string big;
  // The loop stops at or just past 2500 characters and the resize cuts to exactly 2500, well
  // beyond the 1000 that an inclusion takes.
  for (int i = 0; big.size() < 2500; ++i) big += "line " + std::to_string(i) + "\r\n";
  big.resize(2500);
  // Line ends, the tab and the control character have to come through unchanged; only the three
  // blanks at the end are dropped.
  std::string padded = "text with\r\nline ends\t" + std::string(1, '\x01') + "   ";
  dir.Write("BIG.TXT", big);
  dir.Write("PAD.TXT", padded);
  dir.Write("BLANKS.TXT", "      ");
  dir.Write("EMPTY.TXT", "");
  dir.Write("lower.txt", "found in any case");

  struct Case { std::string typed; std::string after; };
  // Where a file gives no text, the old value stays. That includes BLANKS.TXT, of which nothing is
  // left once its trailing blanks are gone.
  const Case cases[] = {
      {"%%" + dir.File("BIG.TXT"), big.substr(0, 1000)},
      {"%%" + dir.File("PAD.TXT"), "text with\r\nline ends\t\x01"},
      {"%%" + dir.File("BLANKS.TXT"), "old"},
      {"%%" + dir.File("EMPTY.TXT"), "old"},
      {"%%" + dir.File("MISSING.TXT"), "old"},
      {"%%" + dir.File("LOWER.TXT"), "found in any case"},
      {"%%" + dir.Path(), "old"},  // a directory is no file
      {"%%", "old"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.keys.Line(c.typed);
    std::string entry = "old";
    LineEntry(rig.console, entry);
    EXPECT_EQ(entry, c.after) << c.typed;
  }
  // Including a file of length zero removes it from the directory, while one holding only blanks
  // stays. Asking for a missing file must not leave a new one behind.
  EXPECT_FALSE(dir.Exists("EMPTY.TXT"));
  EXPECT_FALSE(dir.Exists("MISSING.TXT"));
  EXPECT_TRUE(dir.Exists("BLANKS.TXT"));
}

TEST(LineEntry, FileInclusionNeverDeletesAFileHeldOpen) {
  TempDir dir;
  dir.Write("PLAYER.DAT", "");
  // The slot has to stay open until after LineEntry: the file is empty, and the previous test
  // shows that an empty file is otherwise deleted.
  const FileSlot players = FileSlot::Open(dir.File("PLAYER.DAT"));
  Rig rig;
  rig.keys.Line("%%" + dir.File("player.dat"));
  std::string entry = "old";
  LineEntry(rig.console, entry);
  EXPECT_EQ(entry, "old");
  EXPECT_TRUE(dir.Exists("PLAYER.DAT"));
}

TEST(PresenceTest, RegularNonEmptyFilesOnly) {
  TempDir dir;
  dir.Write("ART.ANS", "x");
  dir.Write("EMPTY.ANS", "");
  EXPECT_TRUE(IsFilePresent(dir.File("ART.ANS")));
  EXPECT_TRUE(IsFilePresent(dir.File("art.ans")));
  EXPECT_FALSE(IsFilePresent(dir.File("EMPTY.ANS")));
  // The check itself has a side effect: asking about an empty file deletes it, as an inclusion
  // does.
  EXPECT_FALSE(dir.Exists("EMPTY.ANS"));
  EXPECT_FALSE(IsFilePresent(dir.File("NONE.ANS")));
  EXPECT_FALSE(dir.Exists("NONE.ANS"));
  EXPECT_FALSE(IsFilePresent(dir.Path()));
  EXPECT_FALSE(IsFilePresent(""));
}

}  // namespace
}  // namespace vyk

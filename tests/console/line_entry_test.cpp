#include "console/line_entry.h"

#include <gtest/gtest.h>

#include "console/screen_files.h"
#include "platform/file_slot.h"
#include "support/screen_assertions.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::ColourRow;
using test::ScriptedKeyboard;
using test::TempDir;

struct Rig {
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
};

TEST(LineEntry, PromptTypingAndBlankRowAfterwards) {
  Rig rig;
  rig.screen.MoveTo(20, 1);
  rig.screen.Print(std::string(80, '#'));
  rig.keys.Type("Hel").Press(kKeyBackspace).Type("p!").Enter();
  std::string entry = "old";
  LineEntry(rig.console, entry);
  EXPECT_EQ(entry, "Hep!");
  // While typing: the prompt at column 3, the text from column 5, cursor shown.
  const Screen& typing = rig.keys.Frames().at(3);
  EXPECT_EQ(typing.Row(20), "##: Hel");  // columns 1-2 are left as they were
  EXPECT_EQ(ColourRow(typing, 20, 3, 7), "aafff");
  EXPECT_TRUE(typing.CursorVisible());
  EXPECT_EQ(typing.CursorColumn(), 8);
  // Afterwards: row 20 blank over its full width, cursor hidden, colour white.
  EXPECT_EQ(rig.screen.Row(20), "");
  EXPECT_FALSE(rig.screen.CursorVisible());
  EXPECT_EQ(rig.screen.Colour(), 15);
}

TEST(LineEntry, EmptyAnswerKeepsOldValueBlanksReplaceIt) {
  struct Case { std::string old; std::string typed; std::string after; };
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
  EXPECT_EQ(rig.keys.LastFrame().Row(20), "  : " + std::string(75, 'z'));
  EXPECT_EQ(rig.keys.LastFrame().Row(21), "");
}

TEST(LineEntry, FileInclusion) {
  TempDir dir;
  std::string big;
  for (int i = 0; big.size() < 2500; ++i) big += "line " + std::to_string(i) + "\r\n";
  big.resize(2500);
  std::string padded = "text with\r\nline ends\t" + std::string(1, '\x01') + "   ";
  dir.Write("BIG.TXT", big);
  dir.Write("PAD.TXT", padded);
  dir.Write("BLANKS.TXT", "      ");
  dir.Write("EMPTY.TXT", "");
  dir.Write("lower.txt", "found in any case");

  struct Case { std::string typed; std::string after; };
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
  EXPECT_FALSE(dir.Exists("EMPTY.TXT"));
  EXPECT_FALSE(dir.Exists("MISSING.TXT"));
  EXPECT_TRUE(dir.Exists("BLANKS.TXT"));
}

TEST(LineEntry, FileInclusionNeverDeletesAFileHeldOpen) {
  TempDir dir;
  dir.Write("PLAYER.DAT", "");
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
  EXPECT_FALSE(dir.Exists("EMPTY.ANS"));
  EXPECT_FALSE(IsFilePresent(dir.File("NONE.ANS")));
  EXPECT_FALSE(dir.Exists("NONE.ANS"));
  EXPECT_FALSE(IsFilePresent(dir.Path()));
  EXPECT_FALSE(IsFilePresent(""));
}

}  // namespace
}  // namespace vyk

/*
 * Asks up to two yes/no questions and answers with one of three texts, then waits for a key.
 * PracticeGameScreen clears the screen and works down it in one pass: AnsweredNo prints a question
 * and takes its answer, and RenderLines puts the chosen text below. The screen looks at no files
 * itself; whether the source tree is here comes in as a parameter, of the type that SourceTreeHere
 * returns.
 */
#include "application/practice_game_screen.h"

#include <initializer_list>
#include <string_view>

#include "console/colour_text.h"
#include "console/keys.h"
#include "platform/files/file_slot.h"

namespace vyk {

namespace {

void RenderLines(Screen& screen, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) RenderColourText(screen, line);
}

// Takes a single key. Only N, in either case, counts as no; any other key means yes, the answer
// shown as the capital in the question. The two line ends finish the question's line and leave a
// blank one before what follows.
bool AnsweredNo(Console& console, std::string_view question) {
  RenderColourText(console.screen, question);
  const bool no = UpperKey(console.keyboard.WaitKey()) == 'N';
  console.screen.LineEnd();
  console.screen.LineEnd();
  return no;
}

}  // namespace

SourceTree SourceTreeHere() {
  // Both names are relative to the current directory, and one of them missing is enough for
  // kNotHere.
  return IsRegularDosFile("Makefile") && IsRegularDosFile("src/main.cpp") ? SourceTree::kHere : SourceTree::kNotHere;
}

void PracticeGameScreen(Console& console, SourceTree sourceTree) {
  const bool sources = sourceTree == SourceTree::kHere;
  Screen& screen = console.screen;
  screen.Clear();
  screen.MoveTo(3, 1);
  // The second question is asked only when this one is not answered N.
  if (AnsweredNo(console, "  `0Do you run a VORN board of your own? `2(`0Y`2/n): ;")) {
    RenderLines(screen, {
        "  `2Then VYK will wait for the day you do.",
        sources ? "  `2Until then, `%make demo`2 lets you try every screen on a game of its own."
                : "  `2Until then, `%vyk sample DIR`2 lets you try every screen on a game of its own.",
    });
  } else if (AnsweredNo(console, "  `0Would you like a game to try your changes on first? `2(`0Y`2/n): ;")) {
    RenderLines(screen, {
        "  `2Good luck then: keep a copy of your game directory before you edit it.",
        "  `2Every editor asks before it saves, and `%N`2 leaves a file as it was.",
        "  `2Nothing is written to the game behind your back.",
    });
  } else {
    RenderLines(screen, {
        "  `%vyk sample`2 comes with VYK. It writes a whole practice game:",
        "",
        "  `0*`2 a VORN.EXE and a VORN.OVR of exactly the lengths of release 3.26a,",
        "    with invented texts at every place the text editors change,",
        "  `0*`2 a VENEMY.DAT of 131 invented monsters on twelve levels,",
        "  `0*`2 a PLAYER.DAT of a few invented accounts,",
        "  `0*`2 a VYK.CFG that points at it, and the menu and picture screens.",
        "",
    });
    if (sources) {
      RenderLines(screen, {"  `2Run `%make demo`2 in the VYK source directory, or run", "  `%vyk sample DIR`2 and start VYK in DIR."});
    } else {
      RenderLines(screen, {"  `2Run `%vyk sample DIR`2 and start VYK in DIR."});
    }
    RenderLines(screen, {
        "  `2Edit, save and look at the files as much as you like:",
        "  `2nothing in the practice game belongs to a real board.",
    });
  }
  screen.LineEnd();
  RenderColourText(screen, "`%Press Any Key to Return to VYK");
  console.keyboard.WaitKey();
}

}  // namespace vyk

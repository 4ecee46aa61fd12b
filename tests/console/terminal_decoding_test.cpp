// The parts of the terminal front end that need no terminal: key decoding,
// the end of key sequences, and the colour mapping.
#include <curses.h>

#include <gtest/gtest.h>

#include <string>

#include "console/terminal/colour_mapping.h"
#include "console/terminal/escape_sequence_tail.h"
#include "console/terminal/key_decoding.h"

namespace vyk {
namespace {

using Kind = DecodedInput::Kind;

TEST(TerminalKeys, CharactersBecomeTheProgramsKeys) {
  struct Case {
    char32_t character;
    DecodedInput expected;
  };
  const Case cases[] = {
      {U'\r', {Kind::kKey, kKeyEnter}},
      {U'\n', {Kind::kKey, kKeyEnter}},
      {0x08, {Kind::kKey, kKeyBackspace}},
      {0x7F, {Kind::kKey, kKeyBackspace}},
      {0x1B, {Kind::kEscape, kKeyEscape}},
      {0x00, {Kind::kKey, kKeyExtended}},
      // For the front end, in every state, line entry included.
      {0x0C, {Kind::kRedraw, 0}},
      {0x1A, {Kind::kSuspend, 0}},
      {U'a', {Kind::kKey, 'a'}},
      {U'\t', {Kind::kKey, '\t'}},
      {0x01, {Kind::kKey, 0x01}},
      {U'é', {Kind::kKey, 0x82}},
      {U'░', {Kind::kKey, 0xB0}},
      {U'\u00A0', {Kind::kKey, 0xFF}},
      // Glyphs of control bytes: a typed arrow must not be Esc, a note not Enter.
      {U'←', {Kind::kIgnored, 0}},
      {U'♪', {Kind::kIgnored, 0}},
      {U'⌂', {Kind::kIgnored, 0}},
      {U'€', {Kind::kIgnored, 0}},
      {U'\u0085', {Kind::kIgnored, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCharacter(c.character), c.expected) << "U+" << std::hex << static_cast<unsigned>(c.character);
  }
}

TEST(TerminalKeys, KeyCodesAreEnterBackspaceResizeTheEditingKeysOrOneExtendedKey) {
  EXPECT_EQ(DecodeKeyCode(KEY_ENTER), (DecodedInput{Kind::kKey, kKeyEnter}));
  EXPECT_EQ(DecodeKeyCode(KEY_BACKSPACE), (DecodedInput{Kind::kKey, kKeyBackspace}));
  EXPECT_EQ(DecodeKeyCode(KEY_RESIZE).kind, Kind::kResize);
  // Ctrl-Z where the terminal's description calls it the suspend key (linux).
  EXPECT_EQ(DecodeKeyCode(KEY_SUSPEND).kind, Kind::kSuspend);
  const std::pair<int, Key> editingKeys[] = {
      {KEY_UP, kKeyUp},     {KEY_DOWN, kKeyDown}, {KEY_LEFT, kKeyLeft}, {KEY_RIGHT, kKeyRight},
      {KEY_HOME, kKeyHome}, {KEY_A1, kKeyHome},   {KEY_FIND, kKeyHome}, {KEY_END, kKeyEnd},
      {KEY_C1, kKeyEnd},    {KEY_SELECT, kKeyEnd}, {KEY_DC, kKeyDelete},
  };
  for (const auto& [code, key] : editingKeys) {
    EXPECT_EQ(DecodeKeyCode(code), (DecodedInput{Kind::kKey, key})) << "code " << code;
    // No screen that compares characters can take one for a character.
    EXPECT_GT(key, 0xFF);
  }
  for (int code : {KEY_F(1), KEY_F(12), KEY_IC, KEY_NPAGE, KEY_PPAGE, KEY_SLEFT, KEY_MAX + 7}) {
    EXPECT_EQ(DecodeKeyCode(code), (DecodedInput{Kind::kKey, kKeyExtended})) << "code " << code;
  }
}

// Feeds what follows an ESC and tells how many characters the sequence took.
std::size_t SequenceLength(const std::u32string& afterEscape) {
  EscapeSequenceTail tail;
  for (std::size_t i = 0; i < afterEscape.size(); ++i) {
    if (tail.Feed(afterEscape[i])) return i + 1;
  }
  return 0;  // still open
}

TEST(TerminalKeys, AKeySequenceIsFollowedToItsEnd) {
  struct Case {
    const char* what;
    std::u32string afterEscape;  // with something after the sequence
    std::size_t length;
  };
  const Case cases[] = {
      {"cursor up", U"[Ax", 2},
      {"Ctrl+Up", U"[1;5Ax", 5},
      {"Delete", U"[3~x", 3},
      {"unknown", U"[99~x", 4},
      {"bracketed paste start", U"[200~x", 5},
      {"F1 in application mode", U"OPx", 2},
      {"Alt+x", U"xy", 1},
      {"Alt+e acute", U"éy", 1},
      {"title report ended by BEL", U"]0;vyk\ax", 7},
      {"string ended by ESC \\", U"]0;v\x1b\\x", 6},
      {"a control breaks off a sequence", U"[1\rx", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(SequenceLength(c.afterEscape), c.length) << c.what;
  EXPECT_EQ(SequenceLength(U"[1;2;3"), 0u) << "an unfinished sequence stays open";
}

// What a terminal sends for a key that its description in curses does not
// name still reaches the line entry as that key; anything else, modifiers
// too, stays one extended key.
TEST(TerminalKeys, ASequenceCursesDoesNotKnowIsStillACursorKey) {
  struct Case {
    std::u32string afterEscape;
    Key key;
  };
  const Case cases[] = {
      {U"[A", kKeyUp},       {U"[B", kKeyDown},      {U"[C", kKeyRight},     {U"[D", kKeyLeft},
      {U"OA", kKeyUp},       {U"OD", kKeyLeft},      {U"[H", kKeyHome},      {U"[F", kKeyEnd},
      {U"OH", kKeyHome},     {U"OF", kKeyEnd},       {U"[1~", kKeyHome},     {U"[7~", kKeyHome},
      {U"[4~", kKeyEnd},     {U"[8~", kKeyEnd},      {U"[3~", kKeyDelete},   {U"[1D", kKeyLeft},
      {U"[1;5D", kKeyExtended}, {U"[3;2~", kKeyExtended}, {U"[99~", kKeyExtended}, {U"[2~", kKeyExtended},
      {U"OP", kKeyExtended}, {U"x", kKeyExtended},   {U"]0;A\a", kKeyExtended}, {U"[11111111D", kKeyExtended},
  };
  for (const Case& c : cases) {
    EscapeSequenceTail tail;
    bool ended = false;
    for (char32_t character : c.afterEscape) ended = tail.Feed(character);
    ASSERT_TRUE(ended) << c.key;
    EXPECT_EQ(tail.KeyOfSequence(), c.key) << std::string(c.afterEscape.begin(), c.afterEscape.end());
  }
}

TEST(TerminalColours, DosColoursInTheTerminalsOrder) {
  struct Case {
    int foreground;
    int background;
    bool blink;
    ColourDepth depth;
    TerminalLook expected;
  };
  const Case cases[] = {
      {7, 0, false, ColourDepth::kSixteen, {7, 0, false, false}},
      {1, 0, false, ColourDepth::kSixteen, {4, 0, false, false}},    // blue
      {4, 0, false, ColourDepth::kSixteen, {1, 0, false, false}},    // red
      {3, 0, false, ColourDepth::kSixteen, {6, 0, false, false}},    // cyan
      {6, 0, false, ColourDepth::kSixteen, {3, 0, false, false}},    // brown
      {9, 0, false, ColourDepth::kSixteen, {12, 0, false, false}},   // light blue
      {14, 4, false, ColourDepth::kSixteen, {11, 1, false, false}},  // yellow on red
      {12, 0, true, ColourDepth::kSixteen, {9, 0, false, true}},
      {9, 1, false, ColourDepth::kEight, {4, 4, true, false}},
      {8, 0, false, ColourDepth::kEight, {0, 0, true, false}},
      {6, 3, false, ColourDepth::kEight, {3, 6, false, false}},
      {14, 4, true, ColourDepth::kMonochrome, {-1, -1, false, true}},
      {7, 0, false, ColourDepth::kMonochrome, {-1, -1, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookOf(MakeAttribute(c.foreground, c.background, c.blink), c.depth, false), c.expected)
        << "foreground " << c.foreground << " background " << c.background << " depth "
        << static_cast<int>(c.depth);
  }
}

// A picture that asked for iCE colours: the blink bit is the bright half of
// the background where the terminal has sixteen, blink where it has fewer.
TEST(TerminalColours, IceColoursShowTheBlinkBitAsABrightBackground) {
  struct Case {
    int foreground;
    int background;
    bool blink;
    ColourDepth depth;
    bool ice;
    TerminalLook expected;
  };
  const Case cases[] = {
      {7, 0, true, ColourDepth::kSixteen, true, {7, 8, false, false}},     // on dark grey
      {14, 1, true, ColourDepth::kSixteen, true, {11, 12, false, false}},  // yellow on light blue
      {0, 7, true, ColourDepth::kSixteen, true, {0, 15, false, false}},    // black on white
      {14, 1, false, ColourDepth::kSixteen, true, {11, 4, false, false}},
      {14, 1, true, ColourDepth::kSixteen, false, {11, 4, false, true}},
      {14, 1, true, ColourDepth::kEight, true, {3, 4, true, true}},
      {14, 1, true, ColourDepth::kMonochrome, true, {-1, -1, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookOf(MakeAttribute(c.foreground, c.background, c.blink), c.depth, c.ice), c.expected)
        << "foreground " << c.foreground << " background " << c.background << " blink " << c.blink << " depth "
        << static_cast<int>(c.depth) << " ice " << c.ice;
  }
}

}  // namespace
}  // namespace vyk

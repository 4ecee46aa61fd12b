/*
 * Feeds bytes as a BBS terminal sends them into a DoorKeys and checks which keys come out. The
 * decoder holds state between Feed calls, so a sequence or a line end may arrive in pieces. Keys
 * leave through Take, while cursor reports and redraw requests leave through calls of their own,
 * which hand each out once. Flush ends a sequence that is still waiting for its rest.
 */
#include "door/door_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyk {
namespace {

// Drains the decoder until Take gives nothing, so each expectation covers every key decoded since
// the last drain and leaves none for the next.
std::vector<Key> KeysOf(DoorKeys& keys) {
  std::vector<Key> got;
  while (const std::optional<Key> key = keys.Take()) got.push_back(*key);
  return got;
}

TEST(DoorKeys, TurnWhatBbsTerminalsSendIntoKeys) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"CR", "\r", {kKeyEnter}},
      {"CR LF is one Enter", "\r\n", {kKeyEnter}},
      {"CR NUL is one Enter", std::string("\r\0", 2), {kKeyEnter}},
      {"LF alone", "\n", {kKeyEnter}},
      {"CR CR is two", "\r\r", {kKeyEnter, kKeyEnter}},
      {"CR LF LF is two", "\r\n\n", {kKeyEnter, kKeyEnter}},
      {"DEL and BS", "\x7f\x08", {kKeyBackspace, kKeyBackspace}},
      {"the cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D", {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
      {"in SS3 form", "\x1bOA\x1bOD", {kKeyUp, kKeyLeft}},
      {"Home, End, Delete", "\x1b[H\x1b[K\x1b[1~\x1b[4~\x1b[3~", {kKeyHome, kKeyExtended, kKeyHome, kKeyEnd, kKeyDelete}},
      {"an Esc before a letter", "\x1bq", {kKeyEscape, 'q'}},
      {"two Escs", "\x1b\x1b[A", {kKeyEscape, kKeyUp}},
      {"CP437 bytes as themselves", "\x82\xE1", {0x82, 0xE1}},
      {"Ctrl-C", "\x03", {kKeyCtrlC}},
      {"NUL alone and Ctrl-Z are dropped", std::string("a\0\x1a" "b", 4), {'a', 'b'}},
      {"a function key is one key", "\x1b[15~x", {kKeyExtended, 'x'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoorKeys keys;
    keys.Feed(c.bytes);
    // Nothing may stay pending, even after a CR by itself: Enter comes at once, and an LF or NUL
    // that follows is swallowed later instead of being waited for.
    EXPECT_FALSE(keys.Pending());
    EXPECT_EQ(KeysOf(keys), c.keys);
  }
}

TEST(DoorKeys, ALoneEscIsEscOnceNothingFollowsAndASplitSequenceIsOneKey) {
  DoorKeys keys;
  keys.Feed("\x1b");
  EXPECT_TRUE(keys.Pending());
  EXPECT_EQ(KeysOf(keys), std::vector<Key>{});
  keys.Flush();
  EXPECT_EQ(KeysOf(keys), std::vector<Key>{kKeyEscape});
  keys.Feed("\x1b[");
  keys.Feed("A");
  EXPECT_EQ(KeysOf(keys), std::vector<Key>{kKeyUp});
  keys.Feed("\x1b[1");
  // The cut sequence becomes one key without meaning, not an Esc followed by a typed '[' and '1'.
  keys.Flush();
  EXPECT_EQ(KeysOf(keys), std::vector<Key>{kKeyExtended});
  // CR and its LF split across reads.
  keys.Feed("\r");
  keys.Feed("\n");
  EXPECT_EQ(KeysOf(keys), std::vector<Key>{kKeyEnter});
}

TEST(DoorKeys, ACursorReportAndCtrlLAreNoKeys) {
  DoorKeys keys;
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the 'b'
  // would be read as part of \x0c.
  keys.Feed("a\x1b[25;80R\x0c" "b");
  EXPECT_EQ(KeysOf(keys), (std::vector<Key>{'a', 'b'}));
  const std::optional<WindowSize> report = keys.TakePositionReport();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->rows, 25);
  EXPECT_EQ(report->columns, 80);
  EXPECT_FALSE(keys.TakePositionReport());
  EXPECT_TRUE(keys.TakeRedraw());
  EXPECT_FALSE(keys.TakeRedraw());
  // Out of bounds or malformed: a key of no meaning, no size.
  keys.Feed("\x1b[0;80R\x1b[99999;80R\x1b[;R");
  EXPECT_FALSE(keys.TakePositionReport());
}

}  // namespace
}  // namespace vyk

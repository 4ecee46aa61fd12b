/*
 * Feeds raw telnet bytes to TelnetInput and checks what comes out: the plain data that Feed
 * returns, the option answers it adds to a string, and the window size held until TakeWindowSize
 * fetches it. The parser keeps its option states and a half-read command between calls, so each
 * test, and each row of the first one, starts with a new parser.
 */
#include "door/telnet_input.h"

#include <gtest/gtest.h>

#include <string>

namespace vyk {
namespace {

TEST(TelnetInput, TakesCommandsOutOfTheDataAndAnswersOncePerChange) {
  struct Case {
    const char* name;
    std::string in;
    std::string data;
    std::string answers;
  };
  // Literals are split where a hex digit such as b follows an escape, since \xFF would otherwise
  // take it in.
  const Case cases[] = {
      {"plain bytes", "abc", "abc", ""},
      {"IAC IAC is 255", "a\xFF\xFF" "b", "a\xFF" "b", ""},
      {"DO ECHO: will", "\xFF\xFD\x01x", "x", "\xFF\xFB\x01"},
      {"DO ECHO twice: once", "\xFF\xFD\x01\xFF\xFD\x01", "", "\xFF\xFB\x01"},
      {"DO another: won't, once", "\xFF\xFD\x18\xFF\xFD\x18", "", "\xFF\xFC\x18"},
      {"WILL NAWS: do", "\xFF\xFB\x1F", "", "\xFF\xFD\x1F"},
      {"WILL another: don't", "\xFF\xFB\x27", "", "\xFF\xFE\x27"},
      {"DONT of what is off: nothing", "\xFF\xFE\x01", "", ""},
      {"DO then DONT ECHO", "\xFF\xFD\x01\xFF\xFE\x01", "", "\xFF\xFB\x01\xFF\xFC\x01"},
      {"a subnegotiation is skipped", "a\xFF\xFA\x18\x01xterm\xFF\xF0" "b", "ab", ""},
      {"with IAC IAC inside", std::string("\xFF\xFA\x18\xFF\xFF\xFF\xF0" "c", 8), "c", ""},
      {"NOP, GA, AYT dropped", "\xFF\xF1\xFF\xF9\xFF\xF6" "d", "d", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelnetInput telnet;
    std::string answers;
    EXPECT_EQ(telnet.Feed(c.in, answers), c.data);
    EXPECT_EQ(answers, c.answers);
  }
}

TEST(TelnetInput, SplitAcrossReadsTheSameAsWhole) {
  // The length 17 is given because the window size holds zero bytes, at which a string made from
  // the bare literal would end.
  const std::string whole = std::string("a\xFF\xFD\x01" "b\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0" "c\xFF\xFF", 17);
  TelnetInput telnet;
  std::string answers;
  std::string data;
  for (const char c : whole) data += telnet.Feed(std::string(1, c), answers);
  EXPECT_EQ(data, "abc\xFF");
  // The answer made at byte 4 is still there after 13 more calls: Feed appends to answers.
  EXPECT_EQ(answers, "\xFF\xFB\x01");
  const std::optional<WindowSize> size = telnet.TakeWindowSize();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->columns, 80);
  EXPECT_EQ(size->rows, 25);
  EXPECT_FALSE(telnet.TakeWindowSize());
}

TEST(TelnetInput, AWindowSizeOfNothingOrOfTheWrongLengthIsNotTaken) {
  TelnetInput telnet;
  std::string answers;
  (void)telnet.Feed(std::string("\xFF\xFA\x1F\x00\x00\x00\x00\xFF\xF0", 9), answers);
  EXPECT_FALSE(telnet.TakeWindowSize());
  (void)telnet.Feed(std::string("\xFF\xFA\x1F\x00\x50\x00\xFF\xF0", 8), answers);
  // Three bytes came where a size needs four.
  EXPECT_FALSE(telnet.TakeWindowSize());
  // A 255 of the size comes doubled.
  (void)telnet.Feed(std::string("\xFF\xFA\x1F\x00\xFF\xFF\x00\x30\xFF\xF0", 10), answers);
  const std::optional<WindowSize> size = telnet.TakeWindowSize();
  ASSERT_TRUE(size);
  // 00 FF FF 00 30 is read as 00 FF and 00 30: 255 and 48.
  EXPECT_EQ(size->columns, 255);
  EXPECT_EQ(size->rows, 48);
}

}  // namespace
}  // namespace vyk

#include "history/change_lines.h"

#include <gtest/gtest.h>

#include <array>

namespace vyk {
namespace {

struct LineCase {
  FieldChange change;
  std::string text;
  std::string json;
};

TEST(ChangeLinesTest, EachRecordKindHasItsLineAndItsJson) {
  const LineCase cases[] = {
      {{"account", 0, "Bram", "Gems", 0, 5}, "account 0 (Bram): Gems 0 -> 5",
       R"({"account":0,"name":"Bram","field":"Gems","old":0,"new":5})"},
      {{"account", 7, "", "Gems", 1, 2}, "account 7: Gems 1 -> 2", R"({"account":7,"field":"Gems","old":1,"new":2})"},
      {{"monster", 3, "Mire Rat", "Gold", 10, 12}, "monster 3 (Mire Rat): Gold 10 -> 12",
       R"({"record":3,"name":"Mire Rat","field":"Gold","old":10,"new":12})"},
      {{"chat", 0, "", "Greeting", "Hi \"you\"", "Hello\n"}, R"(chat: Greeting "Hi \"you\"" -> "Hello\n")",
       R"({"part":"chat","field":"Greeting","old":"Hi \"you\"","new":"Hello\n"})"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(ChangeLineText(c.change), c.text);
    EXPECT_EQ(ChangeLineJson(c.change), c.json);
  }
}

TEST(ChangeLinesTest, AControlByteOfANameNeverReachesTheTerminal) {
  EXPECT_EQ(ChangedRecordText("account", 2, std::string("Bo\x1b[2J\0b", 8)), "account 2 (Bo\\u001b[2J\\u0000b)");
}

TEST(ChangeLinesTest, AControlByteOfANameLooksAsTheLinesJsonTextsShowIt) {
  for (int c = 0; c < 0x20; ++c) {
    const std::string text = "a" + std::string(1, static_cast<char>(c));
    const std::string quoted = Json(text).dump();
    const std::string inQuotes = quoted.substr(1, quoted.size() - 2);
    EXPECT_EQ(ChangeLineText({"account", 2, text, "PlayerName", text, "b"}),
              "account 2 (" + inQuotes + "): PlayerName " + quoted + " -> \"b\"");
  }
}

TEST(ChangeLinesTest, ANameIsItsGlyphsWithoutTrailingBlanks) {
  // Length 4 of a block of 6: "\x01Bo " then the unused rest.
  std::array<std::uint8_t, 7> bytes = {4, 0x01, 'B', 'o', ' ', 'z', 'z'};
  EXPECT_EQ(RecordNameText(bytes, BlockTextField{0, 6}), "\u263aBo");
}

}  // namespace
}  // namespace vyk

/*
 * Checks how one FieldChange becomes a line for people and a line of JSON, and how a record's name
 * is made fit to show. The JSON is held first to written-out examples and then to what the Json
 * library gives for the same object. Control bytes in names are followed into the readable line,
 * where they must come out as escapes.
 */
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

// An empty name drops both the brackets and the "name" member, while number 0 is still written for
// an account. The chat shows no number in either form.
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

// The line is written without building it as JSON, and must still read as
// the JSON library writes the same object, whatever its texts hold.
TEST(ChangeLinesTest, TheJsonLineIsTheLibrarysWhateverTheTextsHold) {
  // The explicit length 4 keeps the zero byte, at which a plain literal would end.
  const std::string awkward[] = {"plain", "", "q\"uote", "back\\slash", "tab\there", std::string("nul\0", 4),
                                 "del\x7f", "caf\xc3\xa9", "bad\xff", "\x1b[2J"};
  for (const std::string& text : awkward) {
    const FieldChange changes[] = {
        {"account", 3, text, "Gems", 1, -2},
        {"monster", 9, "", text, std::uint64_t{18446744073709551615u}, true},
        {text, 0, text, "Greeting", text, nullptr},
    };
    for (const FieldChange& change : changes) {
      // The two sides are compared as text, so the members are set in the order in which the line
      // has them.
      Json line = Json::object();
      if (change.record == "account") {
        line["account"] = change.number;
      } else if (change.record == "monster") {
        line["record"] = change.number;
      } else {
        line["part"] = change.record;
      }
      if (!change.name.empty()) line["name"] = change.name;
      line["field"] = change.field;
      line["old"] = change.before;
      line["new"] = change.after;
      // By default dump throws on bytes that are not UTF-8, such as the lone \xff; replace writes
      // U+FFFD instead. The -1 keeps the object on one line.
      EXPECT_EQ(ChangeLineJson(change), line.dump(-1, ' ', false, Json::error_handler_t::replace)) << text;
    }
  }
}

TEST(ChangeLinesTest, AControlByteOfANameNeverReachesTheTerminal) {
  EXPECT_EQ(ChangedRecordText("account", 2, std::string("Bo\x1b[2J\0b", 8)), "account 2 (Bo\\u001b[2J\\u0000b)");
}

TEST(ChangeLinesTest, AControlByteOfANameLooksAsTheLinesJsonTextsShowIt) {
  for (int c = 0; c < 0x20; ++c) {
    const std::string text = "a" + std::string(1, static_cast<char>(c));
    const std::string quoted = Json(text).dump();
    // Takes off the opening and closing quotation marks, as the name stands in brackets without
    // them.
    const std::string inQuotes = quoted.substr(1, quoted.size() - 2);
    EXPECT_EQ(ChangeLineText({"account", 2, text, "PlayerName", text, "b"}),
              "account 2 (" + inQuotes + "): PlayerName " + quoted + " -> \"b\"");
  }
}

TEST(ChangeLinesTest, ANameIsItsGlyphsWithoutTrailingBlanks) {
  // Length 4 of a block of 6: "\x01Bo " then the unused rest.
  std::array<std::uint8_t, 7> bytes = {4, 0x01, 'B', 'o', ' ', 'z', 'z'};
  // Byte 1 shows as U+263A, the blank at the end of the four counted bytes is dropped, and the two
  // z lie past the length.
  EXPECT_EQ(RecordNameText(bytes, BlockTextField{0, 6}), "\u263aBo");
}

}  // namespace
}  // namespace vyk

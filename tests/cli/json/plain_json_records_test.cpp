/*
 * Reads the same texts with the full reader alone and with plain records taken at once, and
 * demands the same outcome. Read feeds a text through a ByteStream in pieces of a chosen size and
 * turns the records and errors that come back into strings, so two readings compare with a plain
 * ==. The other two tests look at ScanPlainObject and at the bulk steps of ByteStream by
 * themselves, where a fault is easier to place than in a whole reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/json/byte_stream.h"
#include "cli/json/json_input.h"
#include "cli/json/json_records.h"
#include "cli/json/plain_json_object.h"

namespace vyk {
namespace {

constexpr JsonShape kAccounts{JsonLayout::kRecordList, "a list of accounts"};

// What the reader handed over and said, in words, for comparing two readings.
struct Reading {
  // In the order they were handed over, so a record that comes too early or too late also counts
  // as a difference.
  std::vector<std::string> records;
  std::vector<std::string> errors;
  // The defaulted comparison takes in a member added later without further work.
  bool operator==(const Reading&) const = default;
};

// Puts whatever a handler could notice into one line: place, line number, key, and for each member
// its name, value, type and written form. The dump tells 5 from 5.0, so a number read as the wrong
// sort shows up.
std::string Described(const JsonRecord& record) {
  std::string text = record.where + "|" + std::to_string(record.line) + "|" + record.key + "|";
  // Without members the record was some other value, such as 7 or [1], and that value is described
  // instead.
  if (!record.members) return text + "not an object: " + record.notAnObject.dump();
  for (const JsonMember& member : *record.members) {
    // A strict dump throws on bytes that are not UTF-8; replacing them lets such a record be
    // compared as well.
    text += member.name + "=" + member.value.dump(-1, ' ', false, Json::error_handler_t::replace) + "(" +
            std::string(member.value.type_name()) + ")" + member.written + ";";
  }
  return text;
}

// The input handed over `chunk` bytes at a time, so that records straddle reads.
Reading Read(const std::string& json, std::size_t chunk, JsonReading reading) {
  std::size_t given = 0;
  ByteStream stream([&](std::span<char> into, std::string&) -> std::optional<std::size_t> {
    // The least of the room offered, the piece size and what is left. With room enough, 10 bytes
    // in pieces of 7 are given as 7, 3 and then 0, which tells the stream that the input has
    // ended.
    const std::size_t count = std::min({into.size(), chunk, json.size() - given});
    std::copy_n(json.begin() + static_cast<std::ptrdiff_t>(given), count, into.begin());
    given += count;
    return count;
  });
  Reading read;
  ImportReport report;
  ReadJsonRecords(stream, kAccounts, [&](const JsonRecord& record) { read.records.push_back(Described(record)); },
                  report, reading);
  // Copied after the reading, when the report holds all its errors.
  read.errors = report.errors;
  return read;
}

// Every input, plain or not, well formed or not, gives the same records and
// messages whether plain records are read at once or all fully.
TEST(PlainJsonRecordsTest, PlainRecordsReadAtOnceGiveWhatTheFullReaderGives) {
  // Exactly as long as a token may be. The inputs use it as it is and with one "x" more, so both
  // sides of the limit are tried.
  const std::string longText(kLongestJsonToken, 't');
  std::string manyMembers = "{";
  // Builds 70 members, m0 to m69; only the first goes without a comma before it.
  for (int i = 0; i < 70; ++i) manyMembers += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
  manyMembers += "}";
  // Texts with a zero byte are built with an explicit length, as a bare literal would end at that
  // byte.
  const std::vector<std::string> inputs = {
      "{\"account\":0,\"Gems\":5,\"PlayerName\":\"Bram\",\"empty\":false}\n{\"account\":1,\"Gems\":-7}\n",
      "{ \"account\" : 3 ,\r\n\t\"Gems\" :\n 12 }\n\n  {\"account\":4}",
      "{}\n{\"a\":null,\"b\":true,\"c\":false,\"d\":-0,\"e\":0}",
      // Not plain: each goes to the full reader, which must give the same.
      "{\"account\":0,\"PlayerName\":\"Br\\\"am\"}",
      "{\"account\":0,\"PlayerName\":\"Br\xc3\xa9m\"}",
      "{\"account\":0,\"Gems\":5.0}\n{\"account\":1,\"Gems\":5e0}\n{\"account\":2,\"Gems\":1E2}",
      "{\"account\":0,\"Gems\":1234567890123456789}\n{\"account\":1,\"Gems\":123456789012345678}",
      "{\"account\":0,\"Gems\":99999999999999999999999}",
      "{\"account\":0,\"Gems\":01}",
      "{\"account\":0,\"Gems\":-}",
      "{\"account\":0,\"Gems\":5,\"Gems\":6}",
      "{\"account\":0,\"Gems\":[1,{\"x\":2}],\"Kids\":{}}",
      manyMembers,
      "{\"account\":0,\"PlayerName\":\"" + longText + "\"}",
      "{\"account\":0,\"PlayerName\":\"" + longText + "x\"}",
      "{\"account\":0,\"" + longText + "x\":1}",
      "{\"account\":0,\"Gems\":truex}",
      "{\"account\":0,\"Gems\":tru}",
      "{\"account\":0,\"Gems\":nul",
      "{\"account\":0,\"Gems\":5}x",
      "{\"account\":0,\"Gems\":5}{\"account\":1}",
      "{\"account\":0,\"Gems\":5,}",
      "{\"account\":0 \"Gems\":5}",
      "{\"account\":0,\"Gems\":5",
      "{\"account\":0,\"Gems\":\"a\tb\"}",
      std::string("{\"account\":0,\"Gems\":5}\n{\"account\":1,\"Ge\0ms\":5}", 40),
      std::string("{\"account\":0,\"Gems\":5\0}", 23),
      "{\"account\":0}\n[1]",
      "{\"account\":0}\n7",
      "{'account':0}",
      // Lists: plain records at once, and the full reader on from where one is not.
      "[{\"account\":0,\"Gems\":5},\n {\"account\":1,\"Gems\":-7}]",
      "[]", "[ ]", "[", "[5]", "[{}]  x", "[{}] \n ",
      "[{\"account\":0},{\"account\":1,\"Gems\":1.5},{\"account\":2}]",
      "[{\"account\":0},{\"account\":1}{\"account\":2}]",
      "[{\"account\":0},]",
      "[{\"account\":0},,{\"account\":1}]",
      "[{\"account\":0},7,{\"account\":1}]",
      "[{\"account\":0},{\"account\":1,\"Gems\":tru}]",
      "[{\"account\":0},{\"account\":1}",
      "[{\"account\":0},{\"account\":1},",
      "[{\"account\":0} {\"account\":1}]",
      "[{\"account\":0},[1,2],{\"account\":1}]",
      std::string("[{\"account\":0},{\"account\":1,\"G\0\":2}]", 34),
      "[{\"account\":0},{\"account\":1,\"Gems\":5,\"Gems\":6}]",
      "[{\"account\":0}]]",
      // What the parser quotes goes back to the last text or number it read.
      "[\n\v", "[{\"a\":5},\n\v]", "[{\"a\":5} \n ,\v]", "[{\"a\":true},\v]", "[{\"a\":\"s\"} ,\t{]",
      "[{\"a\":1},{},{\"b\":2}]", "[{\"a\":null}  x", "[{\"a\":1,\"b\" : false } ,{\"c\":tru}]",
  };
  for (const std::string& json : inputs) {
    // The yardstick: the full reader with the whole text in one piece. One more than the size
    // keeps the piece from being zero.
    const Reading full = Read(json, json.size() + 1, JsonReading::kFullOnly);
    // Pieces of one byte split every token, pieces of 7 split at shifting places, and the last
    // size splits nothing.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, json.size() + 1}) {
      EXPECT_EQ(Read(json, chunk, JsonReading::kPlainAtOnce), full) << "chunks of " << chunk << ": " << json.substr(0, 80);
    }
  }
}

// A text that merely stops too soon asks for more, since "fal" may yet become false and 12 may
// gain a digit. One that already shows a fraction, an escape, a repeated name or a list is not
// plain, whatever follows. The scan ends at the object's closing brace, so a second brace after it
// does not spoil the result.
TEST(PlainJsonRecordsTest, OnlyAPlainObjectIsReadAtOnce) {
  const struct {
    std::string json;
    PlainObjectScan scan;
  } cases[] = {
      {R"({"account":7,"Gems":-3,"PlayerName":"Bo","empty":false,"x":null} )", PlainObjectScan::kRead},
      {R"({})", PlainObjectScan::kRead},
      {R"({"account":7,"Gems":)", PlainObjectScan::kNeedMore},
      {R"({"account":7,"Gems":12)", PlainObjectScan::kNeedMore},
      {R"({"account":7)", PlainObjectScan::kNeedMore},
      {R"({"account":7,"Gems":fal)", PlainObjectScan::kNeedMore},
      {R"({"account":7,"Gems":1.5})", PlainObjectScan::kNotPlain},
      {R"({"account":7,"Gems":"\u0041"})", PlainObjectScan::kNotPlain},
      {R"({"account":7,"account":8})", PlainObjectScan::kNotPlain},
      {R"({"account":7,"Gems":[]})", PlainObjectScan::kNotPlain},
      {R"({"account":7,"Gems":1}})", PlainObjectScan::kRead},
  };
  // Shared by all scans and not cleared between them; the count of 3 further down holds only if a
  // scan drops what an earlier one left.
  std::vector<JsonMember> members;
  for (const auto& c : cases) {
    std::size_t length = 0;
    std::size_t lastToken = 0;
    EXPECT_EQ(ScanPlainObject(c.json, kLongestJsonToken, members, length, lastToken), c.scan) << c.json;
  }
  std::size_t length = 0;
  const std::string json = R"({"account":7,"Gems":-3,"PlayerName":"Bo"} {"next":1})";
  std::size_t lastToken = 0;
  ASSERT_EQ(ScanPlainObject(json, kLongestJsonToken, members, length, lastToken), PlainObjectScan::kRead);
  // The length runs to just behind the closing brace: 41 here, where the space stands. The second
  // object is not touched.
  EXPECT_EQ(length, json.find(' '));
  // The last token is told by where it starts, its opening quote included: 36 here.
  EXPECT_EQ(lastToken, json.find("\"Bo\""));
  ASSERT_EQ(members.size(), 3u);
  EXPECT_TRUE(members[0].value.is_number_unsigned());
  EXPECT_EQ(members[1].value.get<long long>(), -3);
  // is_number_integer is true of unsigned numbers too, so the second half is needed to show that
  // -3 was stored as signed while 7 above was not.
  EXPECT_TRUE(members[1].value.is_number_integer() && !members[1].value.is_number_unsigned());
  EXPECT_EQ(members[2].value.get<std::string>(), "Bo");
}

// The line and column after bytes taken at once are those of bytes taken one
// by one, and bytes held are kept when more are read onto them.
TEST(PlainJsonRecordsTest, BytesTakenAtOnceKeepTheLineAndColumn) {
  // Has an empty line and no line feed at the end, so the counts tried below stop before, between
  // and behind line feeds.
  const std::string text = "ab\ncd\n\nefgh";
  for (std::size_t taken = 0; taken <= text.size(); ++taken) {
    ByteStream atOnce = ByteStream::OfText(text);
    ByteStream oneByOne = ByteStream::OfText(text);
    atOnce.Peek();
    atOnce.Take(taken);
    for (std::size_t i = 0; i < taken; ++i) {
      oneByOne.Peek();
      oneByOne.Advance();
    }
    EXPECT_EQ(atOnce.Line(), oneByOne.Line()) << taken;
    EXPECT_EQ(atOnce.Column(), oneByOne.Column()) << taken;
  }
  std::size_t given = 0;
  ByteStream stream([&](std::span<char> into, std::string&) -> std::optional<std::size_t> {
    // One byte a call, and 0 at the end, so the stream has to read 11 times to hold the text.
    if (given == text.size()) return 0;
    into[0] = text[given++];
    return 1;
  });
  stream.Peek();
  // Nothing is taken in this loop, so every byte read must still be held after it. The number is
  // far above the text's 11 bytes.
  while (stream.HoldMore(1 << 20)) {
  }
  EXPECT_EQ(stream.Held(), text);
}

}  // namespace
}  // namespace vyk

#include "editing/field_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_record.h"
#include "players/player_fields.h"
#include "players/player_record.h"
#include "support/scripted_keyboard.h"

namespace vyk {
namespace {

struct Kind {
  const char* name;
  std::span<const TableField> table;
  std::size_t recordSize;
};

std::vector<Kind> Kinds() {
  std::vector<Kind> kinds = {{"players", PlayerFieldTable(), kPlayerRecordSize},
                             {"monsters", MonsterFieldTable(), kMonsterRecordSize}};
  for (const TextPart& part : ProgramTextParts()) kinds.push_back({part.name.data(), part.fields, 0});
  return kinds;
}

const TableField& Row(std::span<const TableField> table, std::string_view name) {
  const TableField* row = FindTableField(table, name);
  if (!row) throw std::logic_error(std::string(name));
  return *row;
}

TEST(FieldTableTest, NamesAreUniqueAndFieldsLieInsideTheirRecordWithoutOverlapping) {
  for (const Kind& kind : Kinds()) {
    std::set<std::string_view> names;
    std::size_t end = 0;
    for (const TableField& row : kind.table) {
      EXPECT_TRUE(names.insert(row.name).second) << kind.name << ": " << row.name;
      const FieldExtent extent = ExtentOf(row.screen.field);
      // In file order, each after the one before.
      EXPECT_GE(extent.first, end) << kind.name << ": " << row.name;
      // A looks text's width is known only in the file: its start counts.
      end = extent.first + (row.widthFromLengthByte ? 1 : extent.size);
      if (kind.recordSize > 0) {
        EXPECT_LE(end, kind.recordSize) << kind.name << ": " << row.name;
      }
    }
  }
}

// The place looked up is the place worked out, in every row of every kind,
// also where a length byte gives the width.
TEST(FieldTableTest, EachRowsPlaceIsWhereItsFieldLies) {
  for (const Kind& kind : Kinds()) {
    for (const std::uint8_t fill : {std::uint8_t{0}, std::uint8_t{7}, std::uint8_t{200}}) {
      const std::vector<std::uint8_t> bytes(std::max<std::size_t>(kind.recordSize, 1 << 16), fill);
      for (const TableField& row : kind.table) {
        EXPECT_EQ(row.ExtentIn(bytes), ExtentOf(row.FieldIn(bytes))) << kind.name << ": " << row.name;
      }
    }
  }
}

TEST(FieldTableTest, AllowsExactlyWhatAKeyOfTheEditorCanGive) {
  const auto players = PlayerFieldTable();
  const auto chat = TextPartOf(ProgramEditor::kChat).fields;
  const auto codes = TextPartOf(ProgramEditor::kSecretCodes).fields;
  struct Case {
    const TableField& row;
    FieldValue value;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {Row(players, "Class"), 200LL, false},      {Row(players, "Class"), 0LL, false},
      {Row(players, "Class"), 3LL, true},         {Row(players, "Sex"), 7LL, false},
      {Row(players, "Sex"), 5LL, true},           {Row(players, "Sex"), 1LL, false},
      {Row(players, "FighterPoints"), 250LL, false}, {Row(players, "FighterPoints"), 40LL, true},
      {Row(players, "FighterPoints"), -1LL, false}, {Row(players, "SeenMaster"), 3LL, false},
      {Row(players, "SeenMaster"), 5LL, true},    {Row(players, "HasHorse"), 5LL, false},
      {Row(players, "HasHorse"), 1LL, true},      {Row(players, "OnNow"), 7LL, false},
      {Row(players, "OnNow"), 1LL, true},         {Row(players, "Gems"), 32767LL, true},
      {Row(players, "Gems"), 32768LL, false},     {Row(players, "HitPoints"), -32768LL, true},
      {Row(players, "GoldOnHand"), 2147483647LL, true}, {Row(players, "GoldOnHand"), 2147483648LL, false},
      {Row(players, "PlayerName"), std::string(20, 'x'), true}, {Row(players, "PlayerName"), std::string(21, 'x'), false},
      {Row(players, "PlayerName"), 5LL, false},   {Row(players, "Gems"), std::string("5"), false},
      {Row(chat, "Indenture"), 2LL, true},        {Row(chat, "Indenture"), 3LL, false},
      {Row(chat, "Indenture"), 255LL, false},     {Row(codes, "Kode 1"), std::string("OWLS"), true},
      {Row(codes, "Kode 1"), std::string("owls"), false}, {Row(codes, "Kode 1"), std::string("OWLSS"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.row.Allows(c.value), c.allowed) << c.row.name << " " << testing::PrintToString(c.value);
  }
}

TEST(FieldTableTest, SaysTheAllowedValuesInWordsAndAsSchemaFacts) {
  const auto players = PlayerFieldTable();
  EXPECT_EQ(Row(players, "Class").AllowedValues(), "1, 2, 3 (Death Knight, Magic User, Thief)");
  EXPECT_EQ(Row(players, "Sex").AllowedValues(), "0, 5 (Male, Female)");
  EXPECT_EQ(Row(players, "Dead").AllowedValues(), "0, 5 (No, Yes)");
  EXPECT_EQ(Row(players, "ThiefUses").AllowedValues(), "0 to 40");
  EXPECT_EQ(Row(players, "Gems").AllowedValues(), "-32768 to 32767");
  EXPECT_EQ(Row(players, "RealName").AllowedValues(), "a text of at most 50 characters");
  EXPECT_EQ(Row(TextPartOf(ProgramEditor::kSecretCodes).fields, "Kode 3").AllowedValues(),
            "a text of at most 4 characters, stored in upper case");

  const SchemaFacts sex = Row(players, "Sex").Schema();
  EXPECT_EQ(sex.type, "integer");
  EXPECT_EQ(sex.enumValues, (std::vector<long long>{0, 5}));
  EXPECT_FALSE(sex.minimum);
  const SchemaFacts gold = Row(players, "GoldInBank").Schema();
  EXPECT_EQ(gold.minimum, -2147483648LL);
  EXPECT_EQ(gold.maximum, 2147483647LL);
  const SchemaFacts death = Row(MonsterFieldTable(), "Death").Schema();
  EXPECT_EQ(death.type, "string");
  EXPECT_EQ(death.maxLength, 100u);
}

// Every key that changes its field at once, pressed again and again from an
// allowed value, gives allowed values only, and all of them.
TEST(FieldTableTest, TheKeysOfThePlayerEditorGiveExactlyTheAllowedValues) {
  for (const TableField& row : PlayerFieldTable()) {
    if (row.screen.rule->asksForEntry) continue;
    ASSERT_EQ(row.allowed.kind == ValueRule::Kind::kText, false) << row.name;
    PlayerRecord::Bytes bytes{};
    SetInteger(bytes, row.screen.field, row.allowed.kind == ValueRule::Kind::kChoices ? row.allowed.choices[0].value
                                                                                    : row.allowed.lowest);
    std::set<long long> seen;
    for (int press = 0; press < 100; ++press) {
      std::string none;
      row.screen.rule->apply(bytes, row.screen.field, none);
      const FieldValue value = row.Read(bytes);
      ASSERT_TRUE(row.Allows(value)) << row.name << " " << std::get<long long>(value);
      seen.insert(std::get<long long>(value));
    }
    const std::size_t all = row.allowed.kind == ValueRule::Kind::kChoices
                                ? row.allowed.choices.size()
                                : static_cast<std::size_t>(row.allowed.highest - row.allowed.lowest + 1);
    EXPECT_EQ(seen.size(), all) << row.name;
  }
}

// What is typed into a field's line entry: some odd answers, and for a
// number the edges of its range and of the 16-bit numbers.
std::vector<std::string> TypedAnswers(const TableField& row) {
  std::vector<std::string> answers = {"", "12abc", "-99999999999", "99999999999", "40000", "abc",
                                      std::string(300, 'q'), "%", "2.5", "9"};
  if (row.allowed.kind == ValueRule::Kind::kRange) {
    for (const long long edge : {-1LL, 0LL, row.allowed.lowest - 1, row.allowed.lowest, row.allowed.highest,
                                 row.allowed.highest + 1, -32768LL, 32767LL}) {
      answers.push_back(std::to_string(edge));
    }
  }
  return answers;
}

// Whatever is typed, keys and all, a field answered by a line entry ends up
// allowed, and a number its range allows is stored as typed.
TEST(FieldTableTest, TypedAnswersGiveAllowedValuesInEveryKind) {
  for (const Kind& kind : Kinds()) {
    for (const TableField& row : kind.table) {
      if (!row.screen.rule->asksForEntry) continue;
      for (const std::string& typed : TypedAnswers(row)) {
        std::vector<std::uint8_t> bytes(kind.recordSize > 0 ? kind.recordSize : ExtentOf(row.screen.field).first + 200, 0);
        // A looks text of the longest width.
        if (row.widthFromLengthByte) bytes[ExtentOf(row.screen.field).first - 1] = 75;
        Screen screen;
        test::ScriptedKeyboard keyboard{screen};
        Console console{screen, keyboard};
        keyboard.Line(typed);
        std::array<std::string, 4> kept{};
        ChangeField(console, row.ScreenIn(bytes), bytes, kept);
        const FieldValue stored = row.Read(bytes);
        EXPECT_TRUE(row.Allows(stored)) << kind.name << ": " << row.name << " after " << typed;
        // Only the plain number rules keep what is typed; Indenture reads its first character.
        const bool plainNumber = row.allowed.kind == ValueRule::Kind::kRange && row.screen.rule->takes.empty();
        if (plainNumber && !typed.empty() && typed.find_first_not_of("-0123456789") == std::string::npos) {
          const long long number = std::stoll(typed);
          if (row.Allows(number)) {
            EXPECT_EQ(std::get<long long>(stored), number) << kind.name << ": " << row.name;
          }
        }
      }
    }
  }
}

// A length byte above a text's room reads no further than the next text's
// length byte (text 7 has 24 characters of room before text 8's); the last
// text, with none after it, at most 75.
TEST(FieldTableTest, ALooksTextIsAsWideAsItsLengthByteAndAtMostItsRoom) {
  struct Case {
    const char* name;
    std::uint8_t lengthByte;
    std::size_t shown;
  };
  for (const Case& c : {Case{"7", 3, 3}, Case{"7", 200, 24}, Case{"100", 200, 75}}) {
    const TableField& text = Row(TextPartOf(ProgramEditor::kLooks).fields, c.name);
    std::vector<std::uint8_t> overlay(160000, 'a');
    overlay[ExtentOf(text.screen.field).first - 1] = c.lengthByte;
    EXPECT_EQ(std::get<std::string>(text.Read(overlay)), std::string(c.shown, 'a'))
        << "text " << c.name << ", length byte " << int{c.lengthByte};
  }
}

}  // namespace
}  // namespace vyk

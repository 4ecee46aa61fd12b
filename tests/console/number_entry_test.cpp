#include "console/number_entry.h"

#include <gtest/gtest.h>

namespace vyk {
namespace {

struct RuleCase {
  std::string answer;
  std::int16_t value16;
  std::string text16;  // the entry text afterwards
  std::int32_t value32;
  std::string text32;
};

// Every row of the rules' own table, then the reading of numbers, then values
// that pass the text test but lie outside the range.
const RuleCase kRuleCases[] = {
    {"", 0, "", 0, ""},
    {"-5", -5, "-5", -5, "-5"},
    {"32767", 32767, "32767", 32767, "32767"},
    {"32768", 0, "0", 32768, "32768"},
    {"123456", 12345, "12345", 123456, "123456"},
    {"-32768", -32768, "-32768", -32768, "-32768"},
    {"-32769", 0, "0", -32769, "-32769"},
    {"-1234567", -12345, "-12345", -1234567, "-1234567"},
    {"2147483648", 21474, "21474", 0, "0"},
    {"12abc", 12, "12abc", 12, "12abc"},
    {"abc", 0, "abc", 0, "abc"},
    {"2.5", 2, "2.5", 2, "2.5"},
    {"3.5", 4, "3.5", 4, "3.5"},
    // Reading: blanks, sign, fraction, exponent, the first other character.
    {"  42", 42, "  42", 42, "  42"},
    {"+17", 17, "+17", 17, "+17"},
    {"-2.5", -2, "-2.5", -2, "-2.5"},
    {"-3.5", -4, "-3.5", -4, "-3.5"},
    {"0.5", 0, "0.5", 0, "0.5"},
    {"1.5", 2, "1.5", 2, "1.5"},
    {".75", 1, ".75", 1, ".75"},
    {"2.51", 3, "2.51", 3, "2.51"},
    {"12E2", 1200, "12E2", 1200, "12E2"},
    {"5e-1", 0, "5e-1", 0, "5e-1"},
    {"15e-1", 2, "15e-1", 2, "15e-1"},
    {"7E+1", 70, "7E+1", 70, "7E+1"},
    {"9E", 9, "9E", 9, "9E"},
    {"4e-x", 4, "4e-x", 4, "4e-x"},
    {"1 2", 1, "1 2", 1, "1 2"},
    {"1,5", 1, "1,5", 1, "1,5"},
    {"-", 0, "-", 0, "-"},
    {".", 0, ".", 0, "."},
    {"0x1F", 0, "0x1F", 0, "0x1F"},
    {"   ", 0, "   ", 0, "   "},
    // In the text test but out of range: clamped.
    {"1E9", 32767, "1E9", 1000000000, "1E9"},
    {"-1E9", -32768, "-1E9", -1000000000, "-1E9"},
    {"9E99", 32767, "9E99", 2147483647, "9E99"},
    {"-9E99", -32768, "-9E99", -2147483647 - 1, "-9E99"},
    {"1E400", 32767, "1E400", 2147483647, "1E400"},
    {"1E-400", 0, "1E-40", 0, "1E-400"},
    {"2147483647.6", 21474, "21474", 2147483647, "2147483647"},
    {"214748364.7", 21474, "21474", 214748364, "214748364."},
    {"3276.75E1", 3276, "3276.", 32768, "3276.75E1"},
    {"32767.5", 32767, "32767", 32768, "32767.5"},
    {"-32768.5", -32768, "-32768", -32768, "-32768.5"},
};

TEST(NumberEntryRules, TableOfAnswers) {
  for (const RuleCase& c : kRuleCases) {
    std::string text16 = c.answer;
    EXPECT_EQ(ApplyNumberRule16(text16), c.value16) << "16-bit rule on '" << c.answer << "'";
    EXPECT_EQ(text16, c.text16) << "16-bit rule on '" << c.answer << "'";
    std::string text32 = c.answer;
    EXPECT_EQ(ApplyNumberRule32(text32), c.value32) << "32-bit rule on '" << c.answer << "'";
    EXPECT_EQ(text32, c.text32) << "32-bit rule on '" << c.answer << "'";
  }
}

TEST(NumberEntryRules, FullWidthTextsCompareByCharacterCodes) {
  // Not numerically: a 5-character text that sorts after "32767" is "0" even
  // when it reads as a small number, and one that sorts before it stays.
  struct Case { std::string answer; std::int16_t value; std::string text; };
  for (const Case& c : {Case{"4abcd", 0, "0"}, Case{"3 999", 3, "3 999"}, Case{"  1E9", 32767, "  1E9"},
                        Case{"-9abcd", 0, "0"}, Case{"-9abc", -9, "-9abc"}, Case{"-3276a", 0, "0"}, Case{"-3276 ", -3276, "-3276 "}}) {
    std::string text = c.answer;
    EXPECT_EQ(ApplyNumberRule16(text), c.value) << c.answer;
    EXPECT_EQ(text, c.text) << c.answer;
  }
}

TEST(NumberEntryRules, ApplyingAgainToTheRewrittenTextGivesTheSameNumber) {
  // The shared number text keeps the rewritten form and is applied again on
  // an empty answer.
  for (const RuleCase& c : kRuleCases) {
    std::string text = c.answer;
    const std::int16_t first = ApplyNumberRule16(text);
    EXPECT_EQ(ApplyNumberRule16(text), first) << c.answer;
  }
}

}  // namespace
}  // namespace vyk

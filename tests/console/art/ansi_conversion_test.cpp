/*
 * Checks how back-quote colour codes in a text become ANSI escape sequences. One parameterised
 * test compares the whole converted string with the expected one, fed by three tables: mixed
 * texts, single selectors, and pairs that have no sequence of their own. A last test plays
 * converted text through the console device and reads characters and colours back from the screen.
 */
#include "console/art/ansi_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console_device.h"
#include "support/screen_assertions.h"
#include "support/test_names.h"

namespace vyk {
namespace {

using test::ColourRow;

struct ConversionCase {
  std::string text;
  std::string converted;
};

class ColourCodesToAnsiConversion : public testing::TestWithParam<ConversionCase> {};

// Built from the input text alone, so the same text twice in one table would give two cases one
// name, which GoogleTest rejects.
std::string CaseName(const testing::TestParamInfo<ConversionCase>& info) { return test::NameFromText(info.param.text); }

TEST_P(ColourCodesToAnsiConversion, Converts) {
  EXPECT_EQ(ColourCodesToAnsi(GetParam().text), GetParam().converted) << testing::PrintToString(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ColourCodesToAnsiConversion,
    testing::Values(ConversionCase{"`4Hello", "\x1b[31mHello"},
                    ConversionCase{"`cWelcome", "\x1b[2J\x1b[2BWelcome"},
                    ConversionCase{"`%A`2B", "\x1b[1;37mA\x1b[32mB"},
                    ConversionCase{"no codes at all; none", "no codes at all; none"},
                    ConversionCase{"", ""}),
    CaseName);

// Digits count colours in DOS order, where blue is 1 and red is 4, while ANSI has red as 31 and
// blue as 34. Selectors from `8 on add "1;" for bright. `c is no colour: it clears the screen and
// moves the cursor down two rows.
INSTANTIATE_TEST_SUITE_P(
    EverySelector, ColourCodesToAnsiConversion,
    testing::Values(ConversionCase{"`1", "\x1b[34m"}, ConversionCase{"`2", "\x1b[32m"},
                    ConversionCase{"`3", "\x1b[36m"}, ConversionCase{"`4", "\x1b[31m"},
                    ConversionCase{"`5", "\x1b[35m"}, ConversionCase{"`6", "\x1b[33m"},
                    ConversionCase{"`7", "\x1b[37m"}, ConversionCase{"`8", "\x1b[1;30m"},
                    ConversionCase{"`9", "\x1b[1;34m"}, ConversionCase{"`0", "\x1b[1;32m"},
                    ConversionCase{"`!", "\x1b[1;36m"}, ConversionCase{"`@", "\x1b[1;31m"},
                    ConversionCase{"`#", "\x1b[1;35m"}, ConversionCase{"`$", "\x1b[1;33m"},
                    ConversionCase{"`%", "\x1b[1;37m"}, ConversionCase{"`c", "\x1b[2J\x1b[2B"}),
    CaseName);

// Back-quotes are taken in pairs from the left. In "````4a" two pairs vanish and "4a" is left as
// plain text; in "```4a" one pair vanishes and the third back-quote starts `4.
INSTANTIATE_TEST_SUITE_P(
    PairsWithoutSequence, ColourCodesToAnsiConversion,
    testing::Values(
        // Before any code: replaced by nothing.
        ConversionCase{"a`)b", "ab"},
        ConversionCase{"a``b", "ab"},
        ConversionCase{"`x", ""},
        // After a code: replaced by the sequence converted last.
        ConversionCase{"`4a`)b", "\x1b[31ma\x1b[31mb"},
        ConversionCase{"`9a`4b``c", "\x1b[1;34ma\x1b[31mb\x1b[31mc"},
        ConversionCase{"`ca`xb", "\x1b[2J\x1b[2Ba\x1b[2J\x1b[2Bb"},
        // Scanning goes on right after the pair: the next code is converted.
        ConversionCase{"`x`4a", "\x1b[31ma"},
        ConversionCase{"```4a", "\x1b[31ma"},
        ConversionCase{"````4a", "4a"},
        // A final back-quote stays.
        ConversionCase{"a`", "a`"},
        ConversionCase{"`", "`"},
        ConversionCase{"`4a`", "\x1b[31ma`"},
        ConversionCase{"```", "`"}),
    CaseName);

// `% sets bright white (15, shown as f). `2 and `4 change only the base colour, so green 2 becomes
// 10 (a) and red 4 becomes 12 (c).
TEST(ColourCodesToAnsi, ShownThroughTheConsoleDeviceBrightStaysOn) {
  Screen screen;
  ConsoleDevice device(screen);
  device.Write(ColourCodesToAnsi("`%A`2B`4C"));
  EXPECT_EQ(screen.Row(1), "ABC");
  // The first seven sequences do not switch bright off.
  EXPECT_EQ(ColourRow(screen, 1, 1, 3), "fac");
}

}  // namespace
}  // namespace vyk

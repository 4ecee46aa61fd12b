/*
 * Checks what the secret code editor draws, by running it on a sample program whose fields hold
 * known texts. A scripted string of keys drives each visit, and Before(n) gives the screen as it
 * stood when key n, counted from 0, was about to be read. A test therefore picks its page by the
 * number of step keys in front of that index. The page tests compare whole screens as text, and
 * the others look at colours, at the widest value and at a code that ends in a semicolon. The keys
 * must end the visit themselves, with Q and an answer to the save question.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colour_text.h"
#include "secret_code_rig.h"
#include "support/screen_assertions.h"

namespace vyk::test {
namespace {

const std::string kRule = RepeatText("-=", 40);
const std::string kNotice = std::string(32, ' ') + "-=VYK Editor=-";
const std::string kStepKeys = std::string(22, ' ') + "([)Previous" + std::string(18, ' ') + "(])Next";
const std::string kQuitKey = std::string(35, ' ') + "(Q)uit & Save";

std::string Purpose(std::string_view text) { return "  (P)urpose: " + std::string(text); }

// Every page's rows apart from the frame and the keys, which all share.
std::string PageText(std::vector<std::pair<int, std::string>> rows) {
  // The page's own rows come first and the shared ones are appended, so a case must not list row
  // 4, 12, 13, 15 or 25 itself.
  rows.insert(rows.end(), {{4, kRule}, {12, kStepKeys}, {13, kQuitKey}, {15, kRule}, {25, kNotice}});
  return ExpectedText(rows);
}

// One page of the editor: how far it lies from the opening page, and the rows that only it
// determines.
struct PageCase {
  const char* name;
  int steps;  // presses of ] from the header page
  std::vector<std::pair<int, std::string>> rows;
};

class SecretCodePageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(SecretCodePageTest, ShowsThePageCellForCell) {
  const PageCase& page = GetParam();
  SecretCodeRun run;
  run.VisitWith(std::string(static_cast<std::size_t>(page.steps), ']') + "QN");
  // With 2 steps the keys are "]]QN": key 2 is the Q, so the screen before it is the one that two
  // presses led to.
  EXPECT_EQ(run.Before(static_cast<std::size_t>(page.steps)).Text(), PageText(page.rows));
}

// The effect is expected without its colour code: KnownProgram stores "`0Effect 5", and the screen
// shows "Effect 5".
std::vector<std::pair<int, std::string>> CodeRows(int code, std::string_view shownCode, std::string_view purpose) {
  return {{6, "  (K)ode   : " + std::string(shownCode)},
          {7, "  (E)ffect : Effect " + std::to_string(code)},
          {10, Purpose(purpose)}};
}

// Takes the rows by value, so the caller's list stays as it is and the longer copy is returned.
// Codes 5, 7 and 11 use it for the third text on row 8.
std::vector<std::pair<int, std::string>> With(std::vector<std::pair<int, std::string>> rows, int row,
                                              std::string text) {
  rows.emplace_back(row, std::move(text));
  return rows;
}

// The header is at 0 steps, the wrong-code page at 1 and code n at n + 1, so code 11 needs 12.
// Step 13 leads round to the header again. KnownProgram writes no "Kode 11" field; the WUFF line
// is expected whatever the tests put into the file.
INSTANTIATE_TEST_SUITE_P(
    Pages, SecretCodePageTest,
    ::testing::Values(
        PageCase{"Header",
                 0,
                 {{6, "  (1)Header: Old Maggra's Riddle Hut"},
                  {7, "  (2)Header: Speak the word"},
                  {10, Purpose("Showed before it asks for the code.")}}},
        PageCase{"Wrong",
                 1,
                 {{6, "  (M)Wrong : Wrong, young man"},
                  {7, "  (F)Wrong : Wrong, young lady"},
                  {10, Purpose("Showed if the code wasn't valid.")}}},
        PageCase{"Code1", 2, CodeRows(1, "OWLS", "+1 Forest Fight")},
        PageCase{"Code2", 3, CodeRows(2, "MOSS", "+1 User Fight")},
        PageCase{"Code3", 4, CodeRows(3, "TARN", "+1000*Level Gold")},
        PageCase{"Code4", 5, CodeRows(4, "FERN", "None")},
        PageCase{"Code5", 6, With(CodeRows(5, "GLIM", "None"), 8, "  (F)x 2   : Fx 2 of code 5")},
        PageCase{"Code6", 7, CodeRows(6, "RUNE", "None")},
        PageCase{"Code7", 8, With(CodeRows(7, "WISP", "Get turned into a frog!"), 8, "  (F)emale : Female of code 7")},
        PageCase{"Code8", 9, CodeRows(8, "HAZE", "+1 Gem")},
        PageCase{"Code9", 10, CodeRows(9, "DUSK", "None")},
        PageCase{"Code10", 11, CodeRows(10, "KELP", "Get knocked down to 1 HP and kicked out of the game!")},
        PageCase{"Code11PermanentCode", 12,
                 With(CodeRows(11, "WUFF  -  Permanent Kode", "+1/5 Temporary HP"), 8, "  (F)x 2   : Fx 2 of code 11")},
        PageCase{"AfterCode11TheHeaderAgain",
                 13,
                 {{6, "  (1)Header: Old Maggra's Riddle Hut"},
                  {7, "  (2)Header: Speak the word"},
                  {10, Purpose("Showed before it asks for the code.")}}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

std::string Colours(char colour, int count) { return std::string(static_cast<std::size_t>(count), colour); }
// "  (K)" and the rest of a label of `length` characters: green, the key magenta.
std::string LabelColours(int length) { return "22252" + Colours('2', length - 5); }

TEST(SecretCodeScreenTest, LabelsAreGreenWithMagentaKeysAndValuesShowTheirOwnColours) {
  SecretCodeRun run;
  run.VisitWith("]]]]]]QN");
  const Screen& page = run.Before(6);  // code 5
  // The label with its trailing blank fills columns 1 to 13, so the four letters of GLIM stand in
  // columns 14 to 17.
  EXPECT_EQ(ColourRow(page, 6, 1, 17), LabelColours(13) + "2222") << "the code is green";
  EXPECT_EQ(ColourRow(page, 7, 1, 12), LabelColours(12));
  EXPECT_EQ(ColourRow(page, 7, 14, 21), Colours('a', 8)) << "Effect 5 carries `0";
  EXPECT_EQ(ColourRow(page, 8, 1, 12), LabelColours(12));
  EXPECT_EQ(ColourRow(page, 8, 14, 27), Colours('2', 14));
  EXPECT_EQ(ColourRow(page, 10, 3, 12), "2522222222");
  // The last value drawn on this page is "`2Fx 2 of code 5", so green carries on into the purpose.
  // In the next test the same text is white, since no code follows the white of Header 1.
  EXPECT_EQ(ColourRow(page, 10, 14, 17), "2222") << "the purpose keeps the colour the last value left";
  EXPECT_EQ(ColourRow(page, 12, 23, 33), "252" + Colours('2', 8));
  EXPECT_EQ(ColourRow(page, 12, 52, 58), "252" + Colours('2', 4));
  EXPECT_EQ(ColourRow(page, 13, 36, 48), "252" + Colours('2', 10));
  EXPECT_EQ(ColourRow(page, 4, 1, 80), Colours('8', 80));
  EXPECT_EQ(ColourRow(page, 15, 1, 80), Colours('8', 80));
}

TEST(SecretCodeScreenTest, ValuesWithoutColourCodesAndThePermanentCodeAreBrightWhite) {
  SecretCodeRun run({{"Header 2", "Speak"}, {"Effect 11", "A gift"}});
  // A single [ on the header page goes backwards round to code 11, so Before(0) is the header and
  // Before(1) the permanent code.
  run.VisitWith("[QN");
  EXPECT_EQ(ColourRow(run.Before(1), 6, 14, 36), Colours('f', 23)) << "the permanent code";
  EXPECT_EQ(ColourRow(run.Before(1), 7, 14, 19), Colours('f', 6));
  EXPECT_EQ(ColourRow(run.Before(1), 8, 14, 16), "222");
  EXPECT_EQ(ColourRow(run.Before(0), 6, 14, 36), Colours('f', 23)) << "Header 1 carries `%";
  EXPECT_EQ(ColourRow(run.Before(0), 7, 14, 18), Colours('f', 5));
  EXPECT_EQ(ColourRow(run.Before(0), 10, 14, 20), Colours('f', 7));
}

TEST(SecretCodeScreenTest, TheWidestEffectEndsAtColumn79) {
  std::string widest = "Maggra nods";
  // 13 columns of label and 66 of text make 79, which leaves column 80 free. Row 8 is checked as
  // well, because a line that ran over would disturb the label below.
  widest.resize(66, '.');
  SecretCodeRun run({{"Effect 11", widest}});
  run.VisitWith("[QN");
  EXPECT_EQ(run.Before(1).Row(7), "  (E)ffect : " + widest);
  EXPECT_EQ(run.Before(1).Row(7).size(), 79u);
  EXPECT_EQ(run.Before(1).Row(8), "  (F)x 2   : Fx 2 of code 11");
}

TEST(SecretCodeScreenTest, ACodeEndingInSemicolonKeepsTheNextLabelOnItsRow) {
  SecretCodeRun semicolonLast({{"Kode 5", "ABC;"}});
  // M belongs to the wrong-code page and changes nothing here; it only gives a second screen of
  // the same page to compare. Y then saves, so the unchanged file shows that the semicolon
  // survives a write.
  semicolonLast.VisitWith("]]]]]]MQY");
  const Screen& shifted = semicolonLast.Before(6);
  EXPECT_EQ(shifted.Row(6), "  (K)ode   : ABC  (E)ffect :");
  EXPECT_EQ(shifted.Row(7), "  (F)x 2   : Effect 5") << "the F label moved up; the effect is drawn over it";
  // Only the labels move up with the missing line break. The values keep their fixed rows, which
  // is why this one stands on row 8 behind 13 blanks instead of a label.
  EXPECT_EQ(shifted.Row(8), "             Fx 2 of code 5");
  EXPECT_EQ(Look(shifted), Look(semicolonLast.Before(7))) << "the code is shown from a copy: every drawing is the same";
  EXPECT_EQ(Differences(semicolonLast.rig.FileBytes(), semicolonLast.before), "") << "the code is written as read";
}

}  // namespace
}  // namespace vyk::test

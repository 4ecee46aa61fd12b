/*
 * Plays key scripts into the secret code editor, then checks the screens it showed and the bytes
 * it left in VORN.EXE. A SecretCodeRun starts from known texts, and Before(i) is the screen on
 * which key i, counted from 0, was read; Enters and typed letters count too, so a changed script
 * shifts the indexes. File, memory and key count carry on over several visits of one run.
 * Comparing the whole file with Expected shows that no byte outside the named fields changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "application/program_fixture.h"
#include "secret_code_rig.h"

namespace vyk::test {
namespace {

// The page a screen shows, told by its first two rows of fields.
std::string PageShown(const Screen& page) {
  if (page.Row(6).starts_with("  (1)Header")) return "header";
  if (page.Row(6).starts_with("  (M)Wrong")) return "wrong";
  // Code pages are told apart by the known text in their effect row: "Effect 3" gives "code 3",
  // the 7 skipping the word and its blank. Once a test has edited the effect, the answer is "?" or
  // wrong.
  const std::string effect = page.Row(7);
  const std::size_t at = effect.find("Effect ");
  return at == std::string::npos ? "?" : "code " + effect.substr(at + 7);
}

std::vector<std::string> PagesSeen(const SecretCodeRun& run, std::size_t count) {
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < count; ++i) pages.push_back(PageShown(run.Before(i)));
  return pages;
}

// There are 13 pages, the header, the wrong-answer page and 11 codes, so 13 steps come back to the
// start and 14 screens show the full round. The list begins and ends with the header, so its
// reverse serves for the other direction.
TEST(SecretCodeEditorTest, BracketsStepThroughThePagesInARing) {
  const std::vector<std::string> forward = {"header", "wrong",  "code 1", "code 2", "code 3",
                                            "code 4", "code 5", "code 6", "code 7", "code 8",
                                            "code 9", "code 10", "code 11", "header"};
  SecretCodeRun next;
  next.VisitWith(std::string(13, ']') + "QN");
  EXPECT_EQ(PagesSeen(next, 14), forward);
  SecretCodeRun previous;
  previous.VisitWith(std::string(13, '[') + "QN");
  EXPECT_EQ(PagesSeen(previous, 14), std::vector<std::string>(forward.rbegin(), forward.rend()));
}

TEST(SecretCodeEditorTest, EveryVisitStartsOnTheHeaderPageFromTheFile) {
  SecretCodeRun run;
  // These are keys 0 to 7, so the second visit begins at key 8, and key 10 is read on the page of
  // code 1.
  run.VisitWith("]]Kzz\rQN");
  run.VisitWith("]]QN");
  EXPECT_EQ(PageShown(run.Before(8)), "header");
  EXPECT_EQ(run.Before(10).Row(6), "  (K)ode   : OWLS") << "the discarded code is gone";
}

struct OwnFieldCase {
  const char* name;
  std::string keys;
  const char* field;
  std::string typed;
  std::string stored;
};

class SecretCodeOwnFieldTest : public ::testing::TestWithParam<OwnFieldCase> {};

TEST_P(SecretCodeOwnFieldTest, IsFittedToItsWidthAndKeptByAnEmptyEntry) {
  const OwnFieldCase& c = GetParam();
  SecretCodeRun run;
  run.VisitWith(c.keys + c.typed + "\rQY");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.Expected({{c.field, c.stored}})), "");
  // For an empty entry `stored` is the text KnownProgram put there, so this also shows that a bare
  // Enter keeps the old value.
  EXPECT_EQ(Stored(run.rig.FileBytes(), c.field), FitToWidth(c.stored, BytesOf(c.field).width));
}

// Exactly 26 characters, counting the two of the colour code, which take up width in the file like
// any others.
const std::string k26 = "`%The hut of Old Maggra!!!";

INSTANTIATE_TEST_SUITE_P(
    Keys, SecretCodeOwnFieldTest,
    ::testing::Values(OwnFieldCase{"Header1ExactlyItsWidth", "1", "Header 1", k26, k26},
                      OwnFieldCase{"Header1OneCharacterMore", "1", "Header 1", k26 + "?", k26},
                      OwnFieldCase{"Header2Shorter", "2", "Header 2", "`2Hi", "`2Hi"},
                      OwnFieldCase{"Header2Empty", "2", "Header 2", "", "`2Speak the word"},
                      OwnFieldCase{"WrongMale", "]m", "Wrong (M)", "`4Not you, lad", "`4Not you, lad"},
                      OwnFieldCase{"WrongMaleEmpty", "]M", "Wrong (M)", "", "`4Wrong, young man"}),
    [](const ::testing::TestParamInfo<OwnFieldCase>& info) { return std::string(info.param.name); });

struct CodeCase {
  const char* name;
  std::string typed;
  std::string stored;
};

class SecretCodeKeyKTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SecretCodeKeyKTest, StoresFourUpperCaseCharacters) {
  const CodeCase& c = GetParam();
  SecretCodeRun run;
  run.VisitWith("]]]k" + c.typed + "\rQY");
  // Four keys, the typed text and Enter come before Q, hence 5 plus the length. The screen row
  // ends at its last visible character, so "AB  " is compared as "AB", while the file must hold
  // the blanks.
  EXPECT_EQ(run.Before(5 + c.typed.size()).Row(6), "  (K)ode   : " + c.stored.substr(0, c.stored.find_last_not_of(' ') + 1));
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.Expected({{"Kode 2", c.stored}})), "");
}

INSTANTIATE_TEST_SUITE_P(Entries, SecretCodeKeyKTest,
                         ::testing::Values(CodeCase{"TwoLowerCaseLetters", "ab", "AB  "},
                                           CodeCase{"SixLetters", "abcdef", "ABCD"},
                                           CodeCase{"DigitsAndSignsStay", "x9-z", "X9-Z"},
                                           CodeCase{"EmptyKeepsTheCode", "", "MOSS"}),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST(SecretCodeEditorTest, KChangesNoCodeOnTheHeaderTheWrongOrThePermanentPage) {
  SecretCodeRun run;
  // Without a line entry the keys after K stay commands.
  run.VisitWith("K]K]" "[[[K" "xQY");
  // K at keys 0 and 2 leaves its page standing, and the brackets after it still turn pages. Key 7
  // is the K on code 11; key 8, the x, just dismisses the refusal.
  EXPECT_EQ(PagesSeen(run, 8), (std::vector<std::string>{"header", "header", "wrong", "wrong", "code 1", "wrong",
                                                          "header", "code 11"}));
  const Screen& refusal = run.Before(8);
  EXPECT_EQ(refusal.Row(11), "Can't change this code!!!");
  EXPECT_EQ(refusal.CursorRow(), 12);
  EXPECT_EQ(PageShown(run.Before(9)), "code 11");
  EXPECT_EQ(run.Before(9).Row(11), "") << "drawn again after the key";
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
}

TEST(SecretCodeEditorTest, PExplainsThePurposeOverTheKeyRowsUntilTheNextKey) {
  SecretCodeRun run;
  run.VisitWith("]]Px" "QN");
  const Screen& help = run.Before(3);
  EXPECT_EQ(help.Row(11), "      This is not actually editable, it just gives you info on the");
  EXPECT_EQ(help.Row(12), "      actual effect the code will have no matter what you type in.");
  EXPECT_EQ(help.Row(13), "             This is to keep people from getting confused.");
  EXPECT_EQ(help.Row(10), "  (P)urpose: +1 Forest Fight");
  EXPECT_EQ(Look(run.Before(4)), Look(run.Before(2))) << "the page is drawn again as it was";
}

TEST(SecretCodeEditorTest, TheEffectEntryIsKeptForTheWholeRunAndFittedToEachEffect) {
  SecretCodeRun run;
  // The first E of the run: an empty entry gives an effect of blanks only.
  run.VisitWith("]]E\r" "]E`0Rich now!\r" "]E\r" "QY");
  EXPECT_EQ(run.Before(4).Row(7), "  (E)ffect :");
  // Six steps back from the header lead to code 6. The bare Enter there takes the text typed in
  // the visit before, so the memory outlasts a save.
  run.VisitWith("[[[[[[E\r" "QY");
  EXPECT_EQ(run.memory.effectEntry, "`0Rich now!");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.Expected({{"Effect 1", ""},
                                                           {"Effect 2", "`0Rich now!"},
                                                           {"Effect 3", "`0Rich now!"},
                                                           {"Effect 6", "`0Rich now!"}})),
            "");
  EXPECT_EQ(Stored(run.rig.FileBytes(), "Effect 1"), std::string(59, ' '));
}

TEST(SecretCodeEditorTest, TheFEntryServesTheFourTextsOfTheKeyF) {
  SecretCodeRun run;
  // The text is typed once, on the wrong-answer page; the bare Enters on codes 5 and 7, and on
  // code 11 in the next visit, reuse it.
  run.VisitWith("]F`4No!\r" "]]]]]f\r" "]]F\r" "QY");
  // Code 11, then round to code 1, where F does nothing: no line entry.
  run.VisitWith("[F\r" "]]]FQY");
  EXPECT_EQ(PageShown(run.rig.FromEnd(1)), "code 1");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.Expected({{"Wrong (F)", "`4No!"},
                                                           {"Fx 2 (code 5)", "`4No!"},
                                                           {"Female (code 7)", "`4No!"},
                                                           {"Fx 2 (code 11)", "`4No!"}})),
            "");
}

TEST(SecretCodeEditorTest, AnEntryLongerThanTheEffectIsCut) {
  SecretCodeRun run;
  const std::string longer(45, 'w');
  run.VisitWith("]]]]E" + longer + "\rQY");
  // Effect 3 is 38 wide, so the last 7 of the 45 characters are dropped.
  EXPECT_EQ(Stored(run.rig.FileBytes(), "Effect 3"), std::string(38, 'w'));
}

TEST(SecretCodeEditorTest, KeysOutsideTheTableDoNotDrawThePageAgain) {
  // Every drawing drops one more final ";" from what it shows, so a drawing
  // shows: M on the header page draws, x does not.
  SecretCodeRun run({{"Header 2", "`2Speak up now;;"}});
  // The opening drawing has already dropped one of the two semicolons. Keys 0 and 1 must leave the
  // other showing, the first M drops it, and the second M finds none left.
  run.VisitWith("x\x1b" "MM" "QY");
  EXPECT_EQ(run.Before(0).Row(7), "  (2)Header: Speak up now;");
  EXPECT_TRUE(run.Before(1) == run.Before(0)) << "not drawn again";
  EXPECT_TRUE(run.Before(2) == run.Before(0)) << "not drawn again";
  EXPECT_EQ(run.Before(3).Row(7), "  (2)Header: Speak up now");
  EXPECT_EQ(run.Before(4).Row(7), "  (2)Header: Speak up now");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "") << "the file keeps every \";\"";
}

TEST(SecretCodeEditorTest, AnEmptyEntryOnAValueThatLostItsSemicolonKeepsTheFileAsItWas) {
  SecretCodeRun run({{"Header 2", "`2Speak up now;;"}});
  // The value in the editor has lost both semicolons by the time 2 opens the entry. The bare Enter
  // must not count as a change, or the shortened text would be written.
  run.VisitWith("MM2\rQY");
  EXPECT_EQ(run.Before(3).Row(7), "  (2)Header: Speak up now");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
}

TEST(SecretCodeEditorTest, ATypedSemicolonAtTheEndOfTheWidthIsWrittenAsTyped) {
  SecretCodeRun run;
  std::string typed = "`0Your wounds close";
  // The text has 19 characters, so 18 dots bring it to 37 and the semicolon fills the 38th and
  // last place. The screen drops that semicolon at the first drawing, yet the file must get it.
  typed.resize(37, '.');
  typed += ';';
  run.VisitWith("]]]]E" + typed + "\rMQY");
  EXPECT_EQ(run.Before(6 + typed.size()).Row(7), "  (E)ffect : Your wounds close" + std::string(18, '.'));
  EXPECT_EQ(Stored(run.rig.FileBytes(), "Effect 3"), typed);
}

TEST(SecretCodeEditorTest, TheSaveQuestionStandsAtRow18InTheColourTheValuesLeft) {
  struct Case {
    std::string keys;
    int colour;
  };
  for (const Case& c : {Case{"]]QN", 10}, Case{"]QN", 12}, Case{"QN", 2}}) {
    SecretCodeRun run;
    run.VisitWith(c.keys);
    // The last key, N, is read on the question itself. The expected colours follow the texts of
    // KnownProgram, so changing their colour codes there changes these numbers.
    const Screen& question = run.Before(c.keys.size() - 1);
    EXPECT_EQ(question.Row(18), "Save (Y/n):") << c.keys;
    EXPECT_EQ(question.ColourAt(18, 1), c.colour) << c.keys;
    EXPECT_EQ(question.CursorRow(), 19) << c.keys;
  }
}

TEST(SecretCodeEditorTest, OnlyNLeavesWithoutWritingAndASaveClearsTheScreen) {
  for (const std::string answer : {"Y", "y", "\r", "\x1b", " ", "N", "n"}) {
    SecretCodeRun run;
    run.VisitWith("]]Kab\rQ" + answer);
    // Any answer but N or n saves, Enter, Escape and the blank included. After a save the screen
    // is empty; after N it stays as it was when the key was read.
    const bool saved = answer != "N" && answer != "n";
    const Bytes expected = saved ? run.Expected({{"Kode 1", "AB"}}) : run.before;
    EXPECT_EQ(Differences(run.rig.FileBytes(), expected), "") << answer;
    EXPECT_EQ(run.rig.screen.Text(), saved ? Screen().Text() : run.rig.keys.LastFrame().Text()) << answer;
  }
}

TEST(SecretCodeEditorTest, ASaveWritesExactlyTheChangedFieldsAndNothingElse) {
  SecretCodeRun run;
  // The brackets lead from the header through the wrong-answer page to codes 2, 5 and 7. The long
  // way back afterwards draws pages again, which must add nothing to the save.
  run.VisitWith("1`%The Riddle Hut\r" "]m`4Off with you\r" "]]kfog\r" "]]]E`0A fine sword\r" "]]F`2Ribbit\r"
                "[[[[[[[[[[[[[[]" "QY");
  const Bytes file = run.rig.FileBytes();
  EXPECT_EQ(file.size(), run.before.size());
  EXPECT_EQ(Differences(file, run.Expected({{"Header 1", "`%The Riddle Hut"},
                                            {"Wrong (M)", "`4Off with you"},
                                            {"Kode 2", "FOG"},
                                            {"Effect 5", "`0A fine sword"},
                                            {"Female (code 7)", "`2Ribbit"}})),
            "");
}

TEST(SecretCodeEditorTest, AFailedReadEndsTheEditorBeforeItShowsAnything) {
  SecretCodeRun run;
  run.rig.BreakReads();
  // The single key dismisses the message. As a script must be used up exactly, this also shows
  // that the editor asks for nothing more.
  run.VisitWith(" ");
  EXPECT_EQ(run.rig.keys.Frames().size(), 1u);
  EXPECT_TRUE(run.Before(0).Row(22).starts_with("Could not read")) << run.Before(0).Text();
  EXPECT_EQ(run.Before(0).Row(6), "");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
}

TEST(SecretCodeEditorTest, AFailedWriteIsReportedAndTheQuestionComesAgain) {
  SecretCodeRun run;
  run.rig.BreakWrites();
  // Y tries the write, the blank dismisses the message, and N answers the repeated question.
  // FromEnd(1) is therefore the message and FromEnd(0) the question.
  run.VisitWith("]]Kab\rQY" " " "N");
  EXPECT_TRUE(run.rig.FromEnd(1).Row(22).starts_with("Could not write")) << run.rig.FromEnd(1).Text();
  EXPECT_EQ(run.rig.FromEnd(0).Row(18), "Save (Y/n):");
  EXPECT_EQ(run.rig.FromEnd(0).CursorRow(), 19);
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
  EXPECT_NE(run.rig.screen.Row(6), "") << "not cleared: nothing was saved";
}

}  // namespace
}  // namespace vyk::test

namespace vyk::test {
namespace {

TEST_F(ProgramTest, KeyJRunsTheEditorWhoseEntriesOutliveItsVisits) {
  WriteGame();
  WriteSettings("game/");
  // A menu screen that does not clear the screen itself.
  dir.Write("VYK.ANS", "MENU");
  // The first visit types an effect on code 1 and discards it with N; the second, opened by the
  // small j, gives code 2 a bare Enter and saves. Finding the text in Effect 2 alone shows that
  // the entry outlived a visit that wrote nothing.
  keys.Type("J]]E`0Gold!\rQN" "j]]]E\rQY").Press(kKeyEscape);
  Run();
  Bytes expected = sample::SampleProgramFile();
  Put(expected, "Effect 2", "`0Gold!");
  const std::string file = dir.Read("game/VORN.EXE");
  EXPECT_EQ(Differences(Bytes(file.begin(), file.end()), expected), "");
  EXPECT_EQ(keys.Frames().at(keys.Frames().size() - 1).Row(6), "") << "the screen was cleared after the save";
}

// V lists the code changed and gives the page back as it was.
TEST(SecretCodeEditorTest, VListsTheUnsavedChangesThenThePageAsItWas) {
  SecretCodeRun run;
  // V is key 8 and the blank that closes the list is key 9, so screens 8 and 10 are the page
  // before and after it.
  run.VisitWith("]]Kfrog\r" "V " "QN");
  const Screen& list = run.Before(9);
  EXPECT_EQ(list.Row(1), "  What a save writes: the file's value -> the new value");
  EXPECT_EQ(list.Row(3), "  codes: Kode 1 \"OWLS\" -> \"FROG\"");
  EXPECT_EQ(run.Before(10), run.Before(8));
}

}  // namespace
}  // namespace vyk::test

/*
 * Runs the editor of the 101 numbered texts in VORN.OVR against a sample overlay and checks its
 * screens, its key handling and the exact bytes it saves. LooksRun puts the wanted texts into the
 * overlay, feeds keys to a visit and keeps both the file as it was and the editor's memory, so
 * several visits can follow one another. Each text is a length byte with its characters behind it,
 * and a save may change the characters but not the length. Before(k) is the screen as key k was
 * awaited, counted across the visits of one run. Two further tests cover the way in through the
 * program's menu and the list of unsaved changes.
 */
#include "game_program/looks_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colour_text.h"
#include "game_program/patch_positions.h"
#include "application/program_fixture.h"
#include "support/game_file_rig.h"
#include "support/screen_assertions.h"
#include "sample_game/sample_overlay.h"

namespace vyk::test {
namespace {

// `length` is given apart from `text`, so a test can store a length byte that does not match the
// characters, as a damaged file would.
struct LooksText {
  int number;
  std::uint8_t length;
  std::string text;
};

std::size_t OffsetOf(int number) { return kLooksTextOffsets[static_cast<std::size_t>(number)]; }

// Text k's length byte and as many of `text` as there are; the bytes behind
// stay as they were.
void PutLooks(Bytes& overlay, const LooksText& looks) {
  const std::size_t at = OffsetOf(looks.number);
  overlay[at] = looks.length;
  std::copy(looks.text.begin(), looks.text.end(), overlay.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The sample VORN.OVR (known bytes everywhere) with texts of these tests put
// in, and the run-long memory of the editor.
struct LooksRun {
  // `before` must stay declared ahead of `rig`: members are initialised in the order of their
  // declaration, and the rig's file is made from `before`.
  explicit LooksRun(std::initializer_list<LooksText> texts = {}) : before(Overlay(texts)), rig("VORN.OVR", before) {}

  static Bytes Overlay(std::initializer_list<LooksText> texts) {
    Bytes overlay = sample::SampleOverlayFile();
    for (const LooksText& looks : texts) PutLooks(overlay, looks);
    return overlay;
  }

  void VisitWith(std::string_view keys) {
    rig.Run(keys, [&] { LooksEditor(rig.console, rig.file, memory); });
  }
  // Length bytes are put in again along with the characters, so a caller repeats the length the
  // text had at the start, even a damaged one such as 90.
  Bytes Expected(std::initializer_list<LooksText> texts) const {
    Bytes overlay = before;
    for (const LooksText& looks : texts) PutLooks(overlay, looks);
    return overlay;
  }
  const Screen& Before(std::size_t key) const { return rig.Before(key); }

  Bytes before;
  GameFileRig rig;
  LooksEditorMemory memory;
};

TEST(LooksScreenTest, ShowsTheTextUnderSaidCellForCell) {
  LooksRun run({{0, 10, "looks tall"}});
  run.VisitWith("QN");
  const Screen& page = run.Before(0);
  EXPECT_EQ(page.Text(), ExpectedText({
                             {4, RepeatText("-=", 40)},
                             {5, std::string(39, ' ') + "0"},
                             {7, "  (S)aid : looks tall"},
                             {10, std::string(21, ' ') + "([)Previous" + std::string(15, ' ') + "(])Next"},
                             {11, std::string(33, ' ') + "(Q)uit & Save"},
                             {13, RepeatText("-=", 40)},
                             {25, std::string(32, ' ') + "-=VYK Editor=-"},
                         }));
  // The label fills columns 1 to 11, so the text starts at column 12. Columns 3 to 21 are nine
  // cells of label and ten of text.
  EXPECT_EQ(ColourRow(page, 7, 3, 21), "252222222" "aaaaaaaaaa") << "label green, key magenta, text bright green";
  EXPECT_EQ(ColourRow(page, 5, 40, 40), "f");
  EXPECT_EQ(ColourRow(page, 10, 22, 24), "252");
  EXPECT_EQ(ColourRow(page, 10, 48, 50), "252");
  EXPECT_EQ(ColourRow(page, 11, 34, 46), "252" + std::string(10, '2'));
  EXPECT_EQ(ColourRow(page, 13, 1, 80), std::string(80, '8'));
}

// Colour codes count towards the stored length but take no room on the screen: 16 bytes with two
// codes of two characters show as 12 cells, columns 12 to 23.
TEST(LooksScreenTest, ATextsOwnColourCodesTakeEffect) {
  LooksRun run({{0, 16, "`@looks `%fierce"}});
  run.VisitWith("QN");
  EXPECT_EQ(run.Before(0).Row(7), "  (S)aid : looks fierce");
  EXPECT_EQ(ColourRow(run.Before(0), 7, 12, 23), "cccccc" "ffffff");
}

TEST(LooksScreenTest, EveryTextOfTheSampleIsFoundAtItsOffset) {
  LooksRun run;
  // Text k is on the screen as key k is awaited, so the first 100 brackets reach text 100 and the
  // 101st wraps round to 0.
  run.VisitWith(std::string(101, ']') + "QN");
  for (int k = 0; k <= 100; ++k) {
    const Screen& page = run.Before(static_cast<std::size_t>(k));
    // Each sample text starts with a colour code.
    EXPECT_EQ(page.Row(7), "  (S)aid : " + sample::SampleLooksText(k).substr(2)) << k;
    EXPECT_EQ(page.Row(5), std::string(39, ' ') + std::to_string(k)) << k;
  }
  EXPECT_EQ(run.Before(101).Row(5), std::string(39, ' ') + "0") << "after 100 comes 0";
}

TEST(LooksEditorTest, BracketsWrapAtZeroAndOneHundred) {
  LooksRun run;
  // From text 0, "[" goes to 100, "]" back to 0, "x" stays there and the last "]" goes to 1. The
  // frame to look at is always one past the key pressed.
  run.VisitWith("[]x]" "QN");
  EXPECT_EQ(run.Before(1).Row(5), std::string(39, ' ') + "100");
  EXPECT_EQ(run.Before(2).Row(5), std::string(39, ' ') + "0");
  EXPECT_EQ(Look(run.Before(3)), Look(run.Before(2))) << "another key draws the same text again";
  EXPECT_EQ(run.Before(4).Row(5), std::string(39, ' ') + "1");
}

TEST(LooksEditorTest, TheTextNumberIsKeptFromOneVisitToTheNext) {
  LooksRun run;
  run.VisitWith(std::string(42, ']') + "QN");
  run.VisitWith("QN");
  // 42 brackets, Q and N are 44 keys, so frame 44 is the first screen of the second visit. The
  // number is kept even though the first visit ended without saving.
  EXPECT_EQ(run.Before(44).Row(5), std::string(39, ' ') + "42");
  EXPECT_EQ(run.memory.textNumber, 42);
  LooksRun fresh;
  fresh.VisitWith("QN");
  EXPECT_EQ(fresh.Before(0).Row(5), std::string(39, ' ') + "0");
}

struct EntryCase {
  const char* name;
  std::string typed;
  std::string stored;
};

class LooksEntryTest : public ::testing::TestWithParam<EntryCase> {};

// Three brackets lead from text 0 to text 3, whose length is 20. A longer entry is cut to 20 and a
// shorter one filled: "short" gets 15 blanks.
TEST_P(LooksEntryTest, TheTextKeepsItsLength) {
  const EntryCase& c = GetParam();
  const std::string old = "looks twenty wide!!!";
  LooksRun run({{3, 20, old}});
  run.VisitWith("]]]S" + c.typed + "\rQY");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.Expected({{3, 20, c.stored}})), "");
  EXPECT_EQ(run.rig.FileBytes()[OffsetOf(3)], 20);
}

// In the exact case the two characters of the colour code count towards the 20, although they are
// not visible.
INSTANTIATE_TEST_SUITE_P(
    Entries, LooksEntryTest,
    ::testing::Values(EntryCase{"LongerLosesWhatIsBeyondTheLength", "looks thirty characters wide!!", "looks thirty charact"},
                      EntryCase{"ShorterIsFilledWithBlanks", "short", "short" + std::string(15, ' ')},
                      EntryCase{"ExactlyTheLength", "`0looks exactly 20!!", "`0looks exactly 20!!"},
                      EntryCase{"EmptyLeavesItAsItWas", "", "looks twenty wide!!!"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(LooksEditorTest, AFinalSemicolonIsNotShownButStaysInTheText) {
  LooksRun run({{0, 10, "looks sly;"}});
  // The unlisted "x" has the text drawn a second time. If the semicolon were removed from the text
  // itself and not from a copy, the save would show it as a difference.
  run.VisitWith("x" "QY");
  EXPECT_EQ(run.Before(0).Row(7), "  (S)aid : looks sly");
  EXPECT_EQ(run.Before(1).Row(7), "  (S)aid : looks sly") << "shown from a copy: the same at every drawing";
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
}

TEST(LooksEditorTest, ATextOfLengthZeroShowsNothingAndStaysEmpty) {
  LooksRun run({{0, 0, ""}});
  // S, eight letters and Enter are keys 0 to 9, so frame 10 is the first drawing after the entry.
  // With room for no characters, the typed word must be dropped whole.
  run.VisitWith("Sanything\rQY");
  EXPECT_EQ(run.Before(0).Row(7), "  (S)aid :");
  EXPECT_EQ(run.Before(10).Row(7), "  (S)aid :");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
}

TEST(LooksEditorTest, ATextOfLengthZeroIsSaidToBeEmptyAndUpBringsNothing) {
  LooksRun run({{0, 0, ""}});
  // Up is not a character, so S and Up are queued by hand ahead of the keys VisitWith adds. Frame
  // 1 then follows S and frame 2 follows Up.
  run.rig.keys.Type("S").Press(kKeyUp);
  run.VisitWith("\rQY");
  EXPECT_EQ(run.Before(1).Row(21), "  Said: the text is empty and stays empty");
  EXPECT_EQ(run.Before(2).Row(20), "  :");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
}

TEST(LooksEditorTest, ALengthAbove75CountsAs75AtMost) {
  LooksRun run({{0, 90, ""}});
  run.VisitWith("S" + std::string(80, 'w') + "\rQY");
  // One byte is taken off the distance between the two offsets because text 0's own length byte
  // stands in front of its characters. Where the next text is closer than 75, that distance is the
  // limit.
  const std::size_t room = std::min<std::size_t>(75, OffsetOf(1) - OffsetOf(0) - 1);
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.Expected({{0, 90, std::string(room, 'w')}})), "");
}

// A damaged length byte above the room before the next text: the text is
// shown and written only up to that room, and the next texts' length bytes
// and characters stay as they were.
TEST(LooksEditorTest, ALengthAboveTheRoomBeforeTheNextTextCountsAsThatRoom) {
  const std::size_t room = OffsetOf(3) - OffsetOf(2) - 1;
  ASSERT_LT(room, 75u) << "text 2 has less room than the longest text";
  LooksRun run({{2, 90, ""}});
  run.VisitWith("]]S" + std::string(80, 'w') + "\rQY");
  // The expected bytes start from the file as it was, so the length byte 90 stays and exactly
  // `room` characters behind it become "w", though 80 were typed.
  Bytes expected = run.before;
  std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(OffsetOf(2) + 1), room, 'w');
  EXPECT_EQ(Differences(run.rig.FileBytes(), expected), "");
  EXPECT_EQ(run.rig.FileBytes()[OffsetOf(3)], run.before[OffsetOf(3)]);
}

TEST(LooksEditorTest, TheSaveQuestionStandsAtRow15InLightGreen) {
  LooksRun run;
  run.VisitWith("QN");
  EXPECT_EQ(run.Before(1).Row(15), "  Save (Y/n):");
  EXPECT_EQ(ColourRow(run.Before(1), 15, 3, 13), std::string(11, 'a'));
  EXPECT_EQ(run.Before(1).CursorRow(), 16);
}

TEST(LooksEditorTest, OnlyNLeavesWithoutWriting) {
  // Enter, Escape and an unrelated letter count as yes. Each answer gets its own run, because a
  // save in one round would otherwise change the starting file of the next.
  for (const std::string answer : {"Y", "\r", "\x1b", "q", "N", "n"}) {
    LooksRun run;
    run.VisitWith("S`2looks new\rQ" + answer);
    const bool saved = answer != "N" && answer != "n";
    // The entry has 11 characters, colour code included. The sample text must be at least that
    // long, or the unsigned subtraction wraps round to a huge count.
    const std::string text = "`2looks new" + std::string(sample::SampleLooksText(0).size() - 11, ' ');
    const Bytes expected = saved ? run.Expected({{0, static_cast<std::uint8_t>(text.size()), text}}) : run.before;
    EXPECT_EQ(Differences(run.rig.FileBytes(), expected), "") << answer;
  }
}

TEST(LooksEditorTest, ASaveChangesExactlyTheTextsCharacters) {
  // Length bytes as the game has them, and as a damaged file might: none is
  // ever written, nor a byte behind a text.
  LooksRun run({{0, 12, "looks wise!!"}, {50, 5, "quiet"}, {100, 30, std::string(30, 'z')}});
  // One save carries three edits. "[" from text 0 wraps to 100, and 50 more reach text 50.
  // "`@looks old" has 11 characters and gets one blank to make 12, while "five!!" loses its last
  // character to the length 5.
  run.VisitWith("S`@looks old\r" "[Sglum\r" + std::string(50, '[') + "Sfive!!\rQY");
  const Bytes file = run.rig.FileBytes();
  EXPECT_EQ(file.size(), run.before.size());
  EXPECT_EQ(Differences(file, run.Expected({{0, 12, "`@looks old "},
                                            {100, 30, "glum" + std::string(26, ' ')},
                                            {50, 5, "five!"}})),
            "");
}

TEST(LooksEditorTest, AFailedReadEndsTheEditorBeforeItShowsAnything) {
  LooksRun run;
  run.rig.BreakReads();
  // The blank answers the message. No other key is queued, and the single frame shows that the
  // editor asked for nothing after it.
  run.VisitWith(" ");
  EXPECT_EQ(run.rig.keys.Frames().size(), 1u);
  EXPECT_TRUE(run.Before(0).Row(22).starts_with("Could not read")) << run.Before(0).Text();
  EXPECT_EQ(run.Before(0).Row(7), "");
}

TEST(LooksEditorTest, AFailedWriteIsReportedAndTheQuestionComesAgain) {
  LooksRun run;
  run.rig.BreakWrites();
  // Y fails and brings the message, the blank dismisses it and N answers the repeated question.
  // The last frame is therefore the question and the one before it the message.
  run.VisitWith("Sgone\rQY" " " "N");
  EXPECT_TRUE(run.rig.FromEnd(1).Row(22).starts_with("Could not write")) << run.rig.FromEnd(1).Text();
  EXPECT_EQ(run.rig.FromEnd(0).Row(15), "  Save (Y/n):");
  EXPECT_EQ(Differences(run.rig.FileBytes(), run.before), "");
}

}  // namespace
}  // namespace vyk::test

namespace vyk::test {
namespace {

// Goes through the menu, so the memory here belongs to the program's run and not to the test. L is
// key 0, the brackets 1 to 42, Q and N 43 and 44, the second "l" 45; frame 46 is the second
// visit's first screen.
TEST_F(ProgramTest, KeyLRunsTheEditorWhoseTextNumberOutlivesItsVisits) {
  WriteGame();
  WriteSettings("game/");
  keys.Type("L" + std::string(42, ']') + "QN" "lSlost\rQY").Press(kKeyEscape);
  Run();
  EXPECT_EQ(Frame(46).Row(5), std::string(39, ' ') + "42");
  Bytes expected = sample::SampleOverlayFile();
  const std::string text = FitToWidth("lost", sample::SampleLooksText(42).size());
  // Copying starts one byte past the offset, which leaves the length byte as the sample has it.
  std::copy(text.begin(), text.end(), expected.begin() + static_cast<std::ptrdiff_t>(OffsetOf(42) + 1));
  const std::string file = dir.Read("game/VORN.OVR");
  EXPECT_EQ(Differences(Bytes(file.begin(), file.end()), expected), "");
}

// V lists the text changed, by its number, and gives the screen back.
TEST(LooksEditorTest, VListsTheUnsavedChangesThenTheScreenAsItWas) {
  LooksRun run({{3, 5, "short"}});
  // V is key 9 and the blank that closes the list key 10. Frame 10 is thus the list, and frames 9
  // and 11 are the editor's screen before and after it.
  run.VisitWith("]]]S" "tall\r" "V " "QN");
  const Screen& list = run.Before(10);
  EXPECT_EQ(list.Row(1), "  What a save writes: the file's value -> the new value");
  EXPECT_EQ(list.Row(3).substr(0, 22), "  looks: 3 \"short\" -> ") << list.Row(3);
  // The closing quote is left out of the search, because "tall" is filled with a blank to the
  // text's length of 5.
  EXPECT_NE(list.Row(3).find("-> \"tall"), std::string::npos) << list.Row(3);
  EXPECT_EQ(run.Before(11), run.Before(9));
  EXPECT_EQ(run.rig.FileBytes(), run.before);
}

}  // namespace
}  // namespace vyk::test

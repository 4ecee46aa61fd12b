// What the three editors of VORN.EXE share: a read that fails stops the
// visit before anything is shown, a write that fails asks again, and the
// run keeps their pages and entries between visits.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "application/program_fixture.h"
#include "game_program/chat_editor.h"
#include "game_program/disease_editor.h"
#include "game_program/dragon_editor.h"
#include "program_rig.h"
#include "support/screen_assertions.h"

namespace vyk::test {
namespace {

// What differs between the editors and the shared tests need to know. `saveRow` is where the save
// question stands, and `unlistedKeys` must hold keys that this editor ignores, or the test of such
// keys fails.
struct EditorCase {
  const char* name;
  std::function<void(Console&, FileSlot&)> visit;
  const char* editKey;  // a key that asks for a text
  int saveRow;
  const char* unlistedKeys;
  ProgramEditor editor;
  const char* otherField;  // one that the edit key does not change
};
void PrintTo(const EditorCase& c, std::ostream* out) { *out << c.name; }

class ProgramEditorsTest : public ::testing::TestWithParam<EditorCase> {
 protected:
  void Visit() {
    rig.Run([&] { GetParam().visit(rig.console, rig.file); });
  }
  ProgramRig rig;
};

// Escape belongs to the ignored keys too: it does not leave an editor. The 3 added to the count
// stands for Enter, the extended key and Escape; the last frame compared is the one that waits for
// "q".
TEST_P(ProgramEditorsTest, KeysThatAreNotListedChangeNothing) {
  const EditorCase& c = GetParam();
  rig.keys.Type(c.unlistedKeys).Press(kKeyEnter).Press(kKeyExtended).Press(kKeyEscape).Type("qn");
  Visit();
  const std::size_t unlisted = std::string_view(c.unlistedKeys).size() + 3;
  for (std::size_t i = 1; i <= unlisted; ++i) EXPECT_EQ(rig.Frame(i).Text(), rig.Frame(0).Text()) << i;
}

TEST_P(ProgramEditorsTest, AsksToSaveInBrightGreenAndNWritesNothing) {
  const EditorCase& c = GetParam();
  rig.keys.Type(c.editKey).Line("Lost").Type("Qn");
  Visit();
  // The last key taken is the "n", so the last frame is the screen with the question still
  // unanswered.
  const Screen& asked = rig.keys.LastFrame();
  EXPECT_EQ(asked.Row(c.saveRow), "  Save (Y/n):");
  EXPECT_EQ(ColourRow(asked, c.saveRow, 3, 13), std::string(11, 'a'));
  EXPECT_EQ(asked.CursorRow(), c.saveRow + 1);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
}

TEST_P(ProgramEditorsTest, EveryOtherAnswerSaves) {
  const EditorCase& c = GetParam();
  for (const Key answer : {Key{'Y'}, Key{'y'}, kKeyEnter, kKeyEscape, Key{' '}}) {
    // The rig is shared by the five rounds, so the original bytes are put back first. Otherwise a
    // round could pass on the change saved by the round before.
    rig.WriteFile(rig.original);
    rig.keys.Type(c.editKey).Line("Saved").Type("q").Press(answer);
    Visit();
    const Bytes saved = rig.FileBytes();
    EXPECT_FALSE(SameBytes(saved, rig.original)) << answer;
    EXPECT_EQ(saved.size(), rig.original.size()) << answer;
  }
}

TEST_P(ProgramEditorsTest, AFailedReadEndsTheVisitBeforeAnythingIsShown) {
  // A slot made from nothing has no file behind it, so the read fails while VORN.EXE stays intact
  // on disk. Failure reporting is set up again because the assignment replaced the slot.
  rig.file = FileSlot();
  ReportFileFailures(rig.file, rig.console);
  rig.keys.Type(" ");
  Visit();
  // ASSERT stops the test here if no frame was recorded, since the next line takes frame 0.
  ASSERT_EQ(rig.keys.Frames().size(), 1u) << "only the message waits for a key";
  const Screen& shown = rig.Frame(0);
  EXPECT_EQ(shown.Row(22).rfind("Could not read", 0), 0u) << shown.Text();
  EXPECT_EQ(shown.Row(4), "") << "the editor drew nothing";
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
}

TEST_P(ProgramEditorsTest, AFailedWriteIsReportedAndTheQuestionComesAgain) {
  const EditorCase& c = GetParam();
  rig.RefuseWrites();
  // "y" meets the refused write, the blank dismisses the message and "n" ends the visit. That puts
  // the message in the last frame but one and the repeated question in the last.
  rig.keys.Type(c.editKey).Line("Kept").Type("qy").Type(" ").Type("n");
  Visit();
  const std::vector<Screen>& frames = rig.keys.Frames();
  const Screen& reported = frames[frames.size() - 2];
  EXPECT_EQ(reported.Row(22).rfind("Could not write", 0), 0u) << reported.Text();
  EXPECT_EQ(reported.Row(23), "Nothing was saved: the file is as it was. The changes are kept. Press a key.");
  EXPECT_EQ(frames.back().Row(c.saveRow), "  Save (Y/n):") << "asked again";
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
  EXPECT_FALSE(rig.dir.Exists("VORN.EXE-journal")) << "nothing was left to undo";
}

// The file goes before the visit begins, yet the visit gets as far as the save question: the slot
// still reads what it had opened. The save must not create the file anew under the old name.
TEST_P(ProgramEditorsTest, AFileGoneMeanwhileIsToldAndNothingIsWritten) {
  const EditorCase& c = GetParam();
  std::filesystem::remove(rig.dir.File("VORN.EXE"));
  rig.keys.Type(c.editKey).Line("Kept").Type("qy").Type(" ").Type("n");
  Visit();
  const std::vector<Screen>& frames = rig.keys.Frames();
  EXPECT_EQ(frames[frames.size() - 2].Row(22), rig.file.Path() + " is gone: nothing was written.");
  EXPECT_EQ(frames.back().Row(c.saveRow), "  Save (Y/n):") << "asked again";
  EXPECT_FALSE(rig.dir.Exists("VORN.EXE"));
}

TEST_P(ProgramEditorsTest, AFileReplacedMeanwhileGetsTheSave) {
  const EditorCase& c = GetParam();
  rig.dir.Write("NEW.EXE", std::string(rig.original.begin(), rig.original.end()));
  // Renaming puts a different file with the same bytes under the old name, which is not the same
  // as writing into the open one. The save has to reach the file now found under that name.
  std::filesystem::rename(rig.dir.File("NEW.EXE"), rig.dir.File("VORN.EXE"));
  // The last blank answers the notice of the replacement. No second save question follows, so the
  // frame with the notice is the last one.
  rig.keys.Type(c.editKey).Line("Saved").Type("qy").Type(" ");
  Visit();
  EXPECT_EQ(rig.keys.LastFrame().Row(22), rig.file.Path() + " was replaced since it was opened.");
  const Bytes saved = rig.FileBytes();
  EXPECT_FALSE(SameBytes(saved, rig.original));
  EXPECT_EQ(saved.size(), rig.original.size());
}

TEST_P(ProgramEditorsTest, AFileReplacedByOneOfAnotherLengthGetsNothingAndTheQuestionComesAgain) {
  const EditorCase& c = GetParam();
  // One length is above and one below the original. Both must be refused, since the field
  // positions hold for a program of the original length.
  for (const std::size_t length : {rig.original.size() + 62656, std::size_t{10}}) {
    SCOPED_TRACE(std::to_string(length) + " bytes");
    // Each length gets its own rig, because the round before has already replaced that rig's file.
    ProgramRig fresh;
    const std::string other(length, 'o');
    fresh.dir.Write("NEW.EXE", other);
    std::filesystem::rename(fresh.dir.File("NEW.EXE"), fresh.dir.File("VORN.EXE"));
    // Told of the replacement, then of its length; then asked again.
    fresh.keys.Type(c.editKey).Line("Kept").Type("qy").Type("  ").Type("n");
    fresh.Run([&] { c.visit(fresh.console, fresh.file); });
    const std::vector<Screen>& frames = fresh.keys.Frames();
    ASSERT_GE(frames.size(), 2u);
    const std::string told = "Could not write " + fresh.file.Path() + ": it is " + std::to_string(length) +
                             " bytes long now, not " + std::to_string(fresh.original.size());
    // The row holds 79 characters of the message, and how much is cut depends on the length of the
    // path, so the expected text is cut the same way.
    EXPECT_EQ(frames[frames.size() - 2].Row(22), told.substr(0, 79)) << "cut at the end of its row";
    EXPECT_EQ(frames.back().Row(c.saveRow), "  Save (Y/n):") << "asked again";
    EXPECT_EQ(fresh.dir.Read("VORN.EXE"), other);
    EXPECT_FALSE(fresh.dir.Exists("VORN.EXE-journal"));
  }
}

// A copy of the same length put in the file's place while the editor runs
// (the game directory restored from a backup): the save writes the field
// edited, and every other field keeps what the copy holds.
TEST_P(ProgramEditorsTest, AFieldNotEditedKeepsWhatTheFileHoldsAtSaveTime) {
  const EditorCase& c = GetParam();
  Bytes copy = rig.original;
  const FieldExtent other = ExtentOf(FieldOf(c.editor, c.otherField));
  // Digits that depend on the position fill the other field, so bytes from the old file written
  // back over them would show up as changes.
  for (std::size_t at = other.first; at < other.first + other.size; ++at) copy[at] = static_cast<std::uint8_t>('0' + at % 10);
  rig.dir.Write("NEW.EXE", std::string(copy.begin(), copy.end()));
  std::filesystem::rename(rig.dir.File("NEW.EXE"), rig.dir.File("VORN.EXE"));
  rig.keys.Type(c.editKey).Line("Saved").Type("qy").Type(" ");
  Visit();
  const Bytes saved = rig.FileBytes();
  ASSERT_EQ(saved.size(), copy.size());
  std::vector<std::size_t> changed;
  for (std::size_t at = 0; at < saved.size(); ++at) {
    // The comparison is with the copy and not with the original: what counts is what the save did
    // to the file it found.
    if (saved[at] != copy[at]) changed.push_back(at);
  }
  // Without this check, a save that wrote nothing would pass, as the loop below would have no
  // positions to look at.
  ASSERT_FALSE(changed.empty()) << "the edit was not saved";
  for (const std::size_t at : changed) EXPECT_FALSE(at >= other.first && at < other.first + other.size) << at;
}

// V lists what a save would write, in the dry run's form, and gives the
// screen back as it was; nothing is written.
TEST_P(ProgramEditorsTest, VListsTheUnsavedChangesThenTheScreenAsItWas) {
  const EditorCase& c = GetParam();
  rig.keys.Type(c.editKey).Line("Listed").Type("x").Type("V").Type(" ").Type("qn");
  Visit();
  std::size_t list = 0;
  // The list is found by its heading, and the frames beside it are then the screen before V and
  // the one after the blank that closes it.
  while (list < rig.keys.Frames().size() && rig.Frame(list).Row(1) != "  What a save writes: the file's value -> the new value") {
    ++list;
  }
  ASSERT_LT(list, rig.keys.Frames().size());
  // One line, going on over the rows below where it is longer than a row.
  const std::string start = "  " + std::string(TextPartOf(c.editor).name) + ": ";
  std::string line = rig.Frame(list).Row(3);
  // Rows that continue the line start with six blanks, which are taken off before joining. An
  // empty row ends the line, and row 22 is the last one looked at.
  for (int row = 4; row <= 22 && !rig.Frame(list).Row(row).empty(); ++row) {
    EXPECT_EQ(rig.Frame(list).Row(row).substr(0, 6), "      ") << row;
    line += rig.Frame(list).Row(row).substr(6);
  }
  EXPECT_EQ(line.substr(0, start.size()), start) << line;
  // The closing quote is not part of the search, as the entry may be filled up to the width of its
  // field.
  EXPECT_NE(line.find("\"Listed"), std::string::npos) << line;
  EXPECT_EQ(rig.Frame(list + 1), rig.Frame(list - 1));
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
}

// C is missing from the chat editor's ignored keys because it opens the settings there; the other
// two have it. The disease and dragon memories are made anew inside each visit, so nothing typed
// in one visit reaches the next in the shared tests.
INSTANTIATE_TEST_SUITE_P(
    Editors, ProgramEditorsTest,
    ::testing::Values(EditorCase{"Chat", [](Console& console, FileSlot& file) { ChatEditor(console, file, [] {}); },
                                 "B", 15, "x6 [Z", ProgramEditor::kChat, "Exit Chat"},
                      EditorCase{"Disease",
                                 [](Console& console, FileSlot& file) {
                                   DiseaseEditorMemory memory;
                                   DiseaseEditor(console, file, memory);
                                 },
                                 "1", 18, "x6 ZC", ProgramEditor::kDisease, "Sick"},
                      EditorCase{"Dragon",
                                 [](Console& console, FileSlot& file) {
                                   DragonEditorMemory memory;
                                   DragonEditor(console, file, memory);
                                 },
                                 "E", 18, "x6 [C", ProgramEditor::kDragon, "Hp"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts the editors from the program's menu, with one run that holds their memories and the
// settings that lead to game/.
class ProgramEditorsInTheMenuTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteGame();
    WriteSettings("game/");
  }
  Bytes Program() const {
    const std::string bytes = dir.Read("game/VORN.EXE");
    return Bytes(bytes.begin(), bytes.end());
  }
  // Gives the first recorded frame whose row equals the whole text, or null if there is none. The
  // pointer leads into the recorded frames, so it is for use after the run, when no more are
  // added.
  const Screen* FrameShowing(int row, const std::string& text) const {
    for (const Screen& frame : keys.Frames()) {
      if (frame.Row(row) == text) return &frame;
    }
    return nullptr;
  }
};

TEST_F(ProgramEditorsInTheMenuTest, TheChatEditorsHiddenKeyCOpensTheSettingsAndComesBack) {
  // The keys nest: C enters the chat editor, the lower-case c opens the settings from there, "Qn"
  // leaves them, "qy" saves the chat and Escape ends the program.
  keys.Type("C").Type("B").Line("Hello there").Type("c").Type("Qn").Type("qy").Press(kKeyEscape);
  Run();
  EXPECT_NE(FrameShowing(8, "  (P)ath       : game/"), nullptr) << "the settings editor ran";
  // Back in the chat editor with the text typed before.
  const std::vector<Screen>& frames = keys.Frames();
  // The last three keys are q, y and Escape, so the third frame from the end is the chat editor
  // waiting for q, after the settings have closed.
  EXPECT_EQ(frames[frames.size() - 3].Row(6), "  (B)egin Chat: Hello there");
  Bytes expected = sample::SampleProgramFile();
  WriteFixedText(expected, std::get<FixedTextField>(FieldOf(ProgramEditor::kChat, "Begin Chat")),
                 FitToWidth("Hello there", 64));
  EXPECT_TRUE(SameBytes(Program(), expected));
}

TEST_F(ProgramEditorsInTheMenuTest, TheRunKeepsTheDiseasePageAndEntriesBetweenVisits) {
  // "Gout" is typed at field 1 of page 2 and discarded with "n". The second visit presses no "]",
  // and Enter alone at field 2 takes the remembered "Gout", so the file gets it in Headto and not
  // in the field where it was typed.
  keys.Type("V]1").Line("Gout").Type("qn");
  keys.Type("V").Type("2").Enter().Type("qy");
  // The same for a number: the first visit drops -12, and Enter alone at S in the second brings it
  // back and saves it.
  keys.Type("D").Type("S").Line("-12").Type("qn");
  keys.Type("d").Type("S").Enter().Type("qy").Press(kKeyEscape);
  Run();
  EXPECT_NE(FrameShowing(7, "  (2) Headto : Gout"), nullptr) << "the second visit opened page 2";
  Bytes expected = sample::SampleProgramFile();
  const auto headto = std::get<FixedTextField>(FieldOf(ProgramEditor::kDisease, "Headto"));
  WriteFixedText(expected, headto, FitToWidth("Gout", headto.width));
  Set(expected, std::get<Int16Field>(FieldOf(ProgramEditor::kDragon, "Strength")), std::int16_t{-12});
  EXPECT_TRUE(SameBytes(Program(), expected));
}

}  // namespace
}  // namespace vyk::test

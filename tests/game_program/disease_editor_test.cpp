/*
 * Runs the disease editor on queued keys and compares page layout, colours and saved bytes. The
 * fixture holds one rig and one memory, so a second Visit within a test goes on with the page and
 * the entry the first left behind, while the field values are read from the file again. Expected
 * files are copies of rig.original changed through PutText, which finds fields by name instead of
 * by offset.
 */
#include "game_program/disease_editor.h"

#include <gtest/gtest.h>

#include "console/colour_text.h"
#include "program_rig.h"
#include "support/screen_assertions.h"

namespace vyk::test {
namespace {

const std::string kPageKeys = std::string(20, ' ') + "([)Previous" + std::string(19, ' ') + "(])Next";
const std::string kQuitKey = std::string(34, ' ') + "(Q)uit & Save";

// std::get throws when the variant holds another kind of field, so a name that leads to one fails
// the test rather than giving a wrong width.
FixedTextField DiseaseField(std::string_view name) {
  return std::get<FixedTextField>(FieldOf(ProgramEditor::kDisease, name));
}

// The text is padded or cut to the field's own width first, so an empty text stands for a field
// full of blanks.
void PutText(Bytes& bytes, std::string_view name, std::string_view text) {
  const FixedTextField field = DiseaseField(name);
  WriteFixedText(bytes, field, FitToWidth(text, field.width));
}

class DiseaseEditorTest : public ::testing::Test {
 protected:
  void Visit() {
    rig.Run([&] { DiseaseEditor(rig.console, rig.file, memory); });
  }

  ProgramRig rig;
  DiseaseEditorMemory memory;
};

struct PageCase {
  const char* name;
  const char* keys;  // from page 1
  std::vector<std::pair<int, std::string>> rows;
  char valueColour = 0;  // the values' colour, when they have no codes of their own
};
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class DiseasePageTest : public DiseaseEditorTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DiseasePageTest, DrawsThePageCellForCell) {
  const PageCase& c = GetParam();
  rig.keys.Type(c.keys).Type("qn");
  Visit();
  // The number of keys typed is also the index of the frame that follows them: no key gives frame
  // 0, one key frame 1.
  const Screen& shown = rig.Frame(std::string_view(c.keys).size());
  std::vector<std::pair<int, std::string>> rows = c.rows;
  rows.insert(rows.end(), {{4, kRule}, {12, kPageKeys}, {13, kQuitKey}, {15, kRule}, {25, NoticeRow()}});
  EXPECT_EQ(shown.Text(), ExpectedText(rows));
  // The labels are 15 columns wide, so the cursor rests on the first character of the first value.
  EXPECT_EQ(shown.CursorRow(), 6);
  EXPECT_EQ(shown.CursorColumn(), 16);
  for (const auto& [row, text] : c.rows) {
    EXPECT_EQ(ColourRow(shown, row, 3, 15), "25" + std::string(11, '2')) << row;
    if (c.valueColour) {
      EXPECT_EQ(ColourRow(shown, row, 16, static_cast<int>(text.size())), std::string(text.size() - 15, c.valueColour))
          << row;
    }
  }
  EXPECT_EQ(ColourRow(shown, 12, 21, 31), "25" + std::string(9, '2'));
  EXPECT_EQ(ColourRow(shown, 12, 51, 57), "25" + std::string(5, '2'));
  EXPECT_EQ(ColourRow(shown, 13, 35, 47), "25" + std::string(11, '2'));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DiseasePageTest,
    ::testing::Values(PageCase{"One",
                               "",
                               {{6, "  (1) Disease: the Marsh Shivers"},
                                {7, "  (2) Disease: Grey Lung from the mines"},
                                {8, "  (3) Disease: Blackroot Pox of the old forest"},
                                {9, "  (4) Disease: the Bone Itch of the crypts"},
                                {10, "  (5) Disease: Wyrm Fever, the worst of them all"}},
                               '2'},
                      PageCase{"Two",
                               "]",
                               {{6, "  (1) Sick   : A fever burns in you. You are sick!"},
                                {7, "  (2) Headto : You drag yourself to the healers' hut by the well..."},
                                {8, "  (3) Header1: Healers"},
                                {9, "  (4) Header2: -=-=-=-=-=-=-=-=- The Healers of Brackenford -=-=-=-=-=-=-=-=-"}}},
                      PageCase{"Three",
                               "[",
                               {{6, "  (1) Woah   : Woah! The healer shakes her head at your gold."},
                                {7, "  (2) Last1  : The healer mixes a bitter draught and pours it down you."},
                                {8, "  (3) Last2  : You sleep for a night and a day while the fever breaks."},
                                {9, "  (4) Last3  : You wake up healed, though your purse feels lighter."}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiseaseEditorTest, PagesGoRoundBothWays) {
  // With three pages, the third ] comes back to page 1, and the first [ from there goes to page 3.
  rig.keys.Type("]]][[[").Type("qn");
  Visit();
  const std::vector<std::string> firstLabels = {"  (1) Disease:", "  (1) Sick   :", "  (1) Woah   :", "  (1) Disease:",
                                                "  (1) Woah   :", "  (1) Sick   :", "  (1) Disease:"};
  for (std::size_t i = 0; i < firstLabels.size(); ++i) {
    EXPECT_EQ(rig.Frame(i).Row(6).substr(0, 14), firstLabels[i]) << "after " << i << " keys";
  }
}

TEST_F(DiseaseEditorTest, TheNextVisitOpensThePageLeftWithTheFilesValues) {
  // [ leads from page 1 to page 3. Answering n keeps "Lost" out of the file, but memory holds the
  // page, so the second visit needs no page key.
  rig.keys.Type("[1").Line("Lost").Type("qn");
  Visit();
  EXPECT_EQ(memory.page, 3);
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
  rig.keys.Type("qn");
  Visit();
  EXPECT_EQ(rig.screen.Row(6), "  (1) Woah   : Woah! The healer shakes her head at your gold.");
}

TEST_F(DiseaseEditorTest, OneKeptEntryServesEveryTextForTheWholeRun) {
  // The first entry of the run left empty gives blanks only.
  rig.keys.Type("1").Enter();
  rig.keys.Type("2").Line("the Pox");
  // Header2, 75 wide: the same text and blanks, nothing of the old one.
  rig.keys.Type("]4").Enter().Type("qy");
  Visit();
  // The entry is kept as typed, without padding, so it can be fitted anew to the width of
  // whichever field takes it next.
  EXPECT_EQ(memory.entry, "the Pox");
  // The second visit opens on page 2, where the first ended, so [ goes back to page 1 before 3 is
  // pressed. Enter then brings the text kept from the visit before.
  rig.keys.Type("[3").Enter().Type("qy");
  Visit();
  Bytes expected = rig.original;
  PutText(expected, "Disease 1", "");
  PutText(expected, "Disease 2", "the Pox");
  PutText(expected, "Header2", "the Pox");
  PutText(expected, "Disease 3", "the Pox");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

TEST_F(DiseaseEditorTest, Header2RunsPastColumnEightyIntoRowTen) {
  rig.keys.Type("]4").Line(std::string(75, 'h') + "cut").Type("qy");
  Visit();
  // The label leaves 65 columns on row 9; the other 10 of the 75 characters go on at column 1 of
  // row 10, and "cut" is lost.
  EXPECT_EQ(rig.screen.Row(9), "  (4) Header2: " + std::string(65, 'h'));
  EXPECT_EQ(rig.screen.Row(10), std::string(10, 'h'));
  Bytes expected = rig.original;
  PutText(expected, "Header2", std::string(75, 'h'));
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

TEST_F(DiseaseEditorTest, KeyFiveExistsOnTheFirstPageOnly) {
  // If 5 asked for a text here, the screen would change and the next keys would be taken as that
  // text; equal frames show that it did not.
  rig.keys.Type("]5]5").Type("qn");
  Visit();
  EXPECT_EQ(rig.Frame(2).Text(), rig.Frame(1).Text()) << "5 on page 2 asks for nothing";
  EXPECT_EQ(rig.Frame(4).Text(), rig.Frame(3).Text()) << "5 on page 3 asks for nothing";
  // memory was left at page 3, so ] goes round to page 1, where 5 does ask.
  rig.keys.Type("]5").Line("Gout").Type("qy");
  Visit();
  Bytes expected = rig.original;
  PutText(expected, "Disease 5", "Gout");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

TEST_F(DiseaseEditorTest, AnEntryFromAFileIsCutToTheWidth) {
  // The entry names the file without a directory, so the rig's directory has to stay the current
  // one until Visit is over.
  ScopedCurrentDirectory inDir(rig.dir.Path());
  rig.dir.Write("fever.txt", "A fever that no healer of the valley has ever seen before\n");
  rig.keys.Type("1").Line("%%fever.txt").Type("qy");
  Visit();
  Bytes expected = rig.original;
  PutText(expected, "Disease 1", "A fever that no healer of the ");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), expected));
}

TEST_F(DiseaseEditorTest, ATextEndingInASemicolonIsShownWithoutItInItsPlace) {
  rig.Prepare([](Bytes& bytes) { PutText(bytes, "Disease 1", std::string(29, 'd') + ";"); });
  rig.keys.Type("qy");
  Visit();
  EXPECT_EQ(rig.screen.Row(6), "  (1) Disease: " + std::string(29, 'd'));
  // The next label keeps its own row 7: here a final ";" is dropped from the display but does not
  // join two lines.
  EXPECT_EQ(rig.screen.Row(7), "  (2) Disease: Grey Lung from the mines");
  EXPECT_TRUE(SameBytes(rig.FileBytes(), rig.original));
}

}  // namespace
}  // namespace vyk::test

/*
 * Checks how a table takes area names from a data file and how the text of one area is read back.
 * The tests run in a fresh directory that is the current one, so plain file names resolve there.
 * Loaded writes AREAS.TXT and fills a table from it; Names and TextOf then turn the table and the
 * line reader into vectors to compare. The table holds names and file names but no texts:
 * AreaText::Open goes back to the file, which must still be there.
 */
#include "areas/area_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "area_fixture.h"

namespace vyk {
namespace {

using test::AreaDir;
using test::CrLf;
using test::ForestAndInn;

// Area numbers start at 1 and count is the last one in use, so the loop includes it.
std::vector<std::string> Names(const AreaTable& table) {
  std::vector<std::string> names;
  for (int area = 1; area <= table.count; ++area) names.push_back(table.Name(area));
  return names;
}

std::vector<std::string> TextOf(const AreaTable& table, int area) {
  std::optional<AreaText> text = AreaText::Open(table, area);
  if (!text) return {"(not found)"};
  std::vector<std::string> lines;
  while (const std::optional<std::string_view> line = text->NextLine()) lines.emplace_back(*line);
  return lines;
}

class AreaFileTest : public ::testing::Test, public AreaDir {
 protected:
  // Uses EXPECT because ASSERT needs a function returning void; after a failed load the test goes
  // on with the table as it is.
  AreaTable Loaded(const std::string& bytes) {
    dir.Write("AREAS.TXT", bytes);
    AreaTable table;
    EXPECT_EQ(LoadAreaNames(table, "AREAS.TXT"), LoadOutcome::kLoaded);
    return table;
  }
};

TEST_F(AreaFileTest, LoadingTakesTheNamesOfTheHeaderLinesOnly) {
  const AreaTable table = Loaded(CrLf({"above all areas", "  @#Forest  ", "text", "@#  ", "@#  Old Inn", "@#forest"}));
  EXPECT_EQ(Names(table), (std::vector<std::string>{"Forest", "  Old Inn", "forest"}));
  EXPECT_EQ(table.dataFileName, "AREAS.TXT");
  EXPECT_EQ(table.Name(4), "");
}

TEST_F(AreaFileTest, LoadingReplacesTheNamesAndKeepsTheReplacementFiles) {
  AreaTable table = Loaded(ForestAndInn());
  AddArea(table, "Added");
  SetReplacement(table, 3, "NEW.TXT");
  // Area 50 does not exist yet; replacements are kept by number, whatever the count is.
  SetReplacement(table, 50, "LATER.TXT");
  dir.Write("ONE.TXT", CrLf({"@#Cave"}));
  // The file is ONE.TXT, so the lookup ignores letter case, while dataFileName keeps the spelling
  // asked for.
  ASSERT_EQ(LoadAreaNames(table, "one.txt"), LoadOutcome::kLoaded);
  EXPECT_EQ(Names(table), std::vector<std::string>{"Cave"});
  EXPECT_EQ(table.Name(2), "");
  EXPECT_EQ(table.Name(3), "");
  EXPECT_EQ(table.Replacement(3), "NEW.TXT");
  EXPECT_EQ(table.Replacement(50), "LATER.TXT");
  EXPECT_EQ(table.dataFileName, "one.txt");
}

TEST_F(AreaFileTest, LineEndsMayBeLfAndLinesAnyLength) {
  const std::string longName(300000, 'n');
  const AreaTable table = Loaded("@#Forest\nTall trees.\r\n@#" + longName + "\n" + "last line without an end");
  EXPECT_EQ(Names(table), (std::vector<std::string>{"Forest", longName}));
  EXPECT_EQ(TextOf(table, 1), std::vector<std::string>{"Tall trees."});
  EXPECT_EQ(TextOf(table, 2), std::vector<std::string>{"last line without an end"});
}

TEST_F(AreaFileTest, AHundredAreasLoadAndAHundredAndOneAreRefused) {
  std::string hundred;
  for (int area = 1; area <= kMostAreas; ++area) hundred += "@#Area " + std::to_string(area) + "\r\n";
  AreaTable table = Loaded(hundred);
  EXPECT_EQ(table.count, kMostAreas);
  EXPECT_FALSE(AddArea(table, "One more"));
  EXPECT_EQ(table.count, kMostAreas);

  dir.Write("MORE.TXT", hundred + "@#Area 101\r\n");
  EXPECT_EQ(LoadAreaNames(table, "MORE.TXT"), LoadOutcome::kTooManyAreas);
  // The count would be the same after a partial load; the old file name shows that the refused
  // load left the table alone.
  EXPECT_EQ(table.dataFileName, "AREAS.TXT");
  EXPECT_EQ(table.count, kMostAreas);
}

TEST_F(AreaFileTest, AMissingOrEmptyFileLoadsNothing) {
  AreaTable table = Loaded(ForestAndInn());
  dir.Write("EMPTY.TXT", "");
  EXPECT_EQ(LoadAreaNames(table, "EMPTY.TXT"), LoadOutcome::kNotFound);
  EXPECT_EQ(LoadAreaNames(table, "NONE.TXT"), LoadOutcome::kNotFound);
  EXPECT_EQ(LoadAreaNames(table, dir.Path()), LoadOutcome::kNotFound);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"Forest", "Inn"}));
}

TEST_F(AreaFileTest, AreaTextIsTheTextAfterTheFirstHeaderOfItsName) {
  AreaTable table = Loaded(CrLf({"@#Forest", "first", "@#", "between", "@#Forest", "second", "@#forest", "lower"}));
  AddArea(table, "Nowhere");
  EXPECT_EQ(TextOf(table, 1), std::vector<std::string>{"first"});
  // Area 2 is also named Forest and the search goes by name, so it finds the header of area 1.
  EXPECT_EQ(TextOf(table, 2), std::vector<std::string>{"first"});
  EXPECT_EQ(TextOf(table, 3), std::vector<std::string>{"lower"});
  // A name without a header in the file, or a number past the count, opens but has no lines.
  EXPECT_EQ(TextOf(table, 4), std::vector<std::string>{});
  EXPECT_EQ(TextOf(table, 5), std::vector<std::string>{});
}

TEST_F(AreaFileTest, AreaTextOfAReplacementIsTheWholeFile) {
  AreaTable table = Loaded(ForestAndInn());
  dir.Write("INN.NEW", CrLf({"@#Not a marker here", "", "`4Red"}));
  SetReplacement(table, 2, "inn.new");
  SetReplacement(table, 7, "INN.NEW");
  for (int area : {2, 7}) {
    EXPECT_TRUE(AreaText::Open(table, area)->FromReplacement());
    EXPECT_EQ(TextOf(table, area), (std::vector<std::string>{"@#Not a marker here", "", "`4Red"})) << area;
  }
  EXPECT_FALSE(AreaText::Open(table, 1)->FromReplacement());
}

TEST_F(AreaFileTest, AreaTextNeedsItsFile) {
  AreaTable empty;
  SetReplacement(empty, 2, "GONE.TXT");
  EXPECT_FALSE(AreaText::Open(empty, 1)) << "no data file loaded";
  EXPECT_FALSE(AreaText::Open(empty, 2)) << "replacement missing";
  AreaTable table = Loaded(ForestAndInn());
  dir.Write("AREAS.TXT", "");
  // The names are still in the table, but opening reads the emptied file.
  EXPECT_FALSE(AreaText::Open(table, 1)) << "data file emptied";
  EXPECT_FALSE(AreaText::Open(table, 0));
  EXPECT_FALSE(AreaText::Open(table, 101));
}

}  // namespace
}  // namespace vyk

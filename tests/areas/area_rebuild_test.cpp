/*
 * Checks the rebuilding of an area file: the areas of a table are written in order, with their own
 * text or the lines of a replacement file, and one end line closes the output. The parameterized
 * cases load, add and replace, then compare the whole output byte for byte. The remaining tests
 * look at the output as a file: it may be its own source, an existing one keeps its name,
 * permissions and link, and a failure leaves the old content and no extra file behind.
 */
#include "areas/area_rebuild.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "area_fixture.h"
#include "areas/area_file.h"
#include "support/file_size_limit.h"
#include "support/unprivileged.h"

namespace vyk {
namespace {

using test::AreaDir;
using test::CrLf;
using test::ForestAndInn;
using Kind = RebuildOutcome::Kind;

// Lines enough to fill the reading buffer a few times.
std::string ManyShortLines() {
  std::string lines;
  // The lines run from x0 to x39999, 308,890 bytes with their line ends.
  for (int i = 0; i < 40000; ++i) lines += "x" + std::to_string(i) + "\r\n";
  return lines;
}

struct RebuildCase {
  const char* testName;
  std::string data;
  // Area number and the lines of its replacement file.
  std::vector<std::pair<int, std::string>> replacements;
  // These take the numbers after the loaded areas: behind Forest and Inn, Lake becomes 3 and Cave
  // 4.
  std::vector<std::string> added;
  std::string expected;
};

class RebuildTest : public ::testing::TestWithParam<RebuildCase>, public AreaDir {};

TEST_P(RebuildTest, WritesEachAreaWithItsOwnOrItsReplacementText) {
  const RebuildCase& c = GetParam();
  dir.Write("AREAS.TXT", c.data);
  AreaTable table;
  ASSERT_EQ(LoadAreaNames(table, "AREAS.TXT"), LoadOutcome::kLoaded);
  for (const std::string& name : c.added) ASSERT_TRUE(AddArea(table, name));
  // A replacement belongs to a number, not a name. In the Lake and Cave case the one for 4 goes to
  // Cave, while the one for 9 finds no area and must not show up in the output.
  for (const auto& [area, lines] : c.replacements) {
    const std::string name = "R" + std::to_string(area) + ".TXT";
    dir.Write(name, lines);
    SetReplacement(table, area, name);
  }
  const RebuildOutcome outcome = RebuildAreaFile(table, "OUT.TXT");
  ASSERT_EQ(outcome.kind, Kind::kWritten) << outcome.file << ": " << outcome.reason;
  EXPECT_EQ(dir.Read("OUT.TXT"), c.expected);
}

// Rules the cases hold fast: of two areas with one name, a replacement changes just the one with
// its number. A Ctrl-Z is dropped when it is the last byte of a file; elsewhere, even alone on a
// line, it is text. A bare LF becomes CR LF, but a CR without LF stays. Text above the first
// header or behind an end line belongs to no area and is lost. In the Lake and Cave case, substr
// cuts the last 4 bytes, the end line "@#" with its CR LF, so that the added areas can follow Inn.
INSTANTIATE_TEST_SUITE_P(
    Files, RebuildTest,
    ::testing::Values(
        RebuildCase{"SixLinesComeBackAsTheyWere", ForestAndInn(), {}, {}, ForestAndInn()},
        RebuildCase{"ReplacementOfAreaOne",
                    ForestAndInn(),
                    {{1, CrLf({"New trees.", "", "`4A red path."})}},
                    {},
                    CrLf({"@#Forest", "New trees.", "", "`4A red path.", "@#Inn", "Warm beds.", "@#"})},
        RebuildCase{"AreasOneAndTwoReplacedAreaThreeKeepsItsText",
                    CrLf({"@#A", "a", "@#B", "b", "@#C", "c1", "c2", "@#"}),
                    {{1, CrLf({"new a"})}, {2, "new b\n"}},
                    {},
                    CrLf({"@#A", "new a", "@#B", "new b", "@#C", "c1", "c2", "@#"})},
        RebuildCase{"IndentedHeaderLinesAreWrittenWithoutBlanks",
                    CrLf({"   @#Forest  ", "  indented text stays  ", "@#  Old Inn  ", "x", "  @#  "}),
                    {},
                    {},
                    CrLf({"@#Forest", "  indented text stays  ", "@#  Old Inn", "x", "@#"})},
        RebuildCase{"AnEndLineBetweenAreasCostsTheNextAreaNothing",
                    CrLf({"@#Forest", "trees", "@#", "after the end", "@#Inn", "beds"}),
                    {},
                    {},
                    CrLf({"@#Forest", "trees", "@#Inn", "beds", "@#"})},
        RebuildCase{"WithoutAnEndLineTheLastAreaRunsToTheEnd",
                    CrLf({"@#Forest", "trees", "@#Inn", "beds", "more beds"}),
                    {},
                    {},
                    CrLf({"@#Forest", "trees", "@#Inn", "beds", "more beds", "@#"})},
        RebuildCase{"TwoAreasOfOneNameKeepTheirOwnTexts",
                    CrLf({"@#Inn", "first", "@#Inn", "second", "@#"}),
                    {{2, CrLf({"new second"})}},
                    {},
                    CrLf({"@#Inn", "first", "@#Inn", "new second", "@#"})},
        RebuildCase{"LetterCaseCounts",
                    CrLf({"@#Forest", "upper", "@#forest", "lower", "@#"}),
                    {{1, CrLf({"new upper"})}},
                    {},
                    CrLf({"@#Forest", "new upper", "@#forest", "lower", "@#"})},
        RebuildCase{"TextAboveTheFirstHeaderIsDropped",
                    CrLf({"a title", "", "@#Forest", "trees"}),
                    {},
                    {},
                    CrLf({"@#Forest", "trees", "@#"})},
        RebuildCase{"AddedAreasFollowWithTheirReplacementOrNoText",
                    ForestAndInn(),
                    {{4, CrLf({"cold", "dark"})}, {9, CrLf({"never written"})}},
                    {"Lake", "Cave"},
                    ForestAndInn().substr(0, ForestAndInn().size() - 4) + CrLf({"@#Lake", "@#Cave", "cold", "dark", "@#"})},
        RebuildCase{"NoAreasGiveTheEndLineOnly", CrLf({"just text", "@#"}), {}, {}, CrLf({"@#"})},
        RebuildCase{"LfAndCrLfLineEndsBecomeCrLf",
                    "@#Forest\nTall\r\n\nlast without end",
                    {},
                    {},
                    CrLf({"@#Forest", "Tall", "", "last without end", "@#"})},
        RebuildCase{"ALoneCarriageReturnInsideALineStays",
                    "@#Forest\r\nhalf\rline\r\n",
                    {},
                    {},
                    CrLf({"@#Forest", "half\rline", "@#"})},
        RebuildCase{"ACtrlZThatEndsADataOrAReplacementFileIsNotWritten",
                    CrLf({"@#Forest", "trees", "@#Inn", "beds"}) + "\x1A",
                    {{1, CrLf({"new trees"}) + "\x1A"}},
                    {},
                    CrLf({"@#Forest", "new trees", "@#Inn", "beds", "@#"})},
        RebuildCase{"ACtrlZRightBehindTheLastLineIsNotWrittenEither",
                    "@#Forest\r\ntrees\x1A",
                    {{2, "`2new\x1A"}},
                    {"Inn"},
                    CrLf({"@#Forest", "trees", "@#Inn", "`2new", "@#"})},
        RebuildCase{"ACtrlZInsideTheTextStays",
                    CrLf({"@#Forest", "one\x1Atwo", "\x1A", "more"}),
                    {},
                    {},
                    CrLf({"@#Forest", "one\x1Atwo", "\x1A", "more", "@#"})},
        RebuildCase{"LongRunsOfCrLfLinesAroundConvertedOnesComeOutWhole",
                    "@#A\r\n" + std::string(300000, 'a') + "\r\nlf\n" + ManyShortLines() +
                        "@#B\r\nb",
                    {},
                    {},
                    "@#A\r\n" + std::string(300000, 'a') + "\r\nlf\r\n" +
                        ManyShortLines() + CrLf({"@#B", "b", "@#"})}),
    [](const auto& info) { return info.param.testName; });

class RebuildFileTest : public ::testing::Test, public AreaDir {
 protected:
  // The table keeps the names from this load, but a rebuild reads AREAS.TXT again, so a test may
  // change or remove the file afterwards to reach the failure paths.
  void SetUp() override {
    dir.Write("AREAS.TXT", ForestAndInn());
    ASSERT_EQ(LoadAreaNames(table, "AREAS.TXT"), LoadOutcome::kLoaded);
  }
  // No file but the ones named is left in the directory.
  void ExpectOnlyFiles(std::vector<std::string> names) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      found.push_back(entry.path().filename().string());
    }
    // The order of a directory listing is unspecified, so both lists are sorted before they are
    // compared. Subdirectories would be listed too.
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(found, names);
  }
  AreaTable table;
};

TEST_F(RebuildFileTest, AnOutputThatIsAlsoAReplacementIsReadAsItWas) {
  dir.Write("OUT.TXT", CrLf({"old output line"}));
  // The lookup ignores letter case, so this names the output itself. The old content must be read
  // before it is replaced, or the line for Inn would be gone.
  SetReplacement(table, 2, "out.txt");
  ASSERT_EQ(RebuildAreaFile(table, "OUT.TXT").kind, Kind::kWritten);
  EXPECT_EQ(dir.Read("OUT.TXT"), CrLf({"@#Forest", "Tall trees.", "`2A path.", "@#Inn", "old output line", "@#"}));
  ASSERT_EQ(RebuildAreaFile(table, "OUT.TXT").kind, Kind::kWritten);
  // The second rebuild takes all six lines of the first output as the text of Inn, markers
  // included. With the four lines before them and the new end line that makes eleven, and two end
  // lines in a row.
  EXPECT_EQ(dir.Read("OUT.TXT"), CrLf({"@#Forest", "Tall trees.", "`2A path.", "@#Inn", "@#Forest", "Tall trees.",
                                       "`2A path.", "@#Inn", "old output line", "@#", "@#"}));
}

TEST_F(RebuildFileTest, AnExistingOutputKeepsItsNameAndPermissions) {
  dir.Write("out.txt", "old");
  ::chmod(dir.File("out.txt").c_str(), 0640);
  ASSERT_EQ(RebuildAreaFile(table, "OUT.TXT").kind, Kind::kWritten);
  // OUT.TXT was asked for, yet the existing out.txt takes the new content; the listing below shows
  // that no second file appeared beside it.
  EXPECT_EQ(dir.Read("out.txt"), ForestAndInn());
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("out.txt").c_str(), &info), 0);
  // The mask drops the file type from st_mode and leaves the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ExpectOnlyFiles({"AREAS.TXT", "out.txt"});
}

TEST_F(RebuildFileTest, ANewOutputGetsItsNameAsTypedUnderTheFileModeMask) {
  // The mask takes 027 away from 0666, which leaves the 0640 expected below. It applies to the
  // whole process, so it is put back before an ASSERT can leave the test.
  const mode_t old = ::umask(027);
  const RebuildOutcome outcome = RebuildAreaFile(table, "new.txt");
  ::umask(old);
  ASSERT_EQ(outcome.kind, Kind::kWritten);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ExpectOnlyFiles({"AREAS.TXT", "new.txt"});
  ASSERT_EQ(RebuildAreaFile(table, "Mixed.Txt").kind, Kind::kWritten);
  ExpectOnlyFiles({"AREAS.TXT", "Mixed.Txt", "new.txt"});
}

TEST_F(RebuildFileTest, ALinkKeepsPointingAtTheRebuiltFile) {
  std::filesystem::create_directory(dir.File("real"));
  dir.Write("real/TARGET.TXT", "old");
  std::filesystem::create_symlink("real/TARGET.TXT", dir.File("LINK.TXT"));
  ASSERT_EQ(RebuildAreaFile(table, "LINK.TXT").kind, Kind::kWritten);
  // Putting a new file in the place of the link's name would turn the link into a plain file and
  // leave TARGET.TXT with its old content; the two checks rule out both.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("LINK.TXT")));
  EXPECT_EQ(dir.Read("real/TARGET.TXT"), ForestAndInn());
}

TEST_F(RebuildFileTest, AMissingOrEmptySourceWritesNothing) {
  dir.Write("OUT.TXT", "old");
  dir.Write("EMPTY.TXT", "");
  struct Case { const char* source; std::string replacement; };
  // The replacement is absent, empty or a directory in turn. The first field is just a label for
  // messages; the second is the name that is set and that the outcome has to report.
  for (const Case& c : {Case{"GONE.TXT", "GONE.TXT"}, Case{"EMPTY.TXT", "EMPTY.TXT"}, Case{"dir", "."}}) {
    // Works on a copy, so that table still has no replacement when the checks below turn to the
    // data file.
    AreaTable withSource = table;
    SetReplacement(withSource, 2, c.replacement);
    const RebuildOutcome outcome = RebuildAreaFile(withSource, "OUT.TXT");
    EXPECT_EQ(outcome.kind, Kind::kSourceNotFound) << c.source;
    EXPECT_EQ(outcome.file, c.replacement) << c.source;
  }
  // Now the data file itself is the source that fails: first empty, then removed, then never named
  // at all.
  dir.Write("AREAS.TXT", "");
  EXPECT_EQ(RebuildAreaFile(table, "OUT.TXT").kind, Kind::kSourceNotFound);
  std::filesystem::remove(dir.File("AREAS.TXT"));
  EXPECT_EQ(RebuildAreaFile(table, "OUT.TXT").kind, Kind::kSourceNotFound);
  EXPECT_EQ(RebuildAreaFile(AreaTable{}, "OUT.TXT").kind, Kind::kSourceNotFound) << "nothing loaded";
  EXPECT_EQ(dir.Read("OUT.TXT"), "old");
  ExpectOnlyFiles({"EMPTY.TXT", "OUT.TXT"});
}

TEST_F(RebuildFileTest, AFullDiskLeavesTheOldOutputAndNoTemporaryFile) {
  std::string big = "@#Forest\r\n";
  while (big.size() < 200000) big += "A long line of forest text that fills the disk.\r\n";
  // This file has no header for Inn, though the table still lists it. The text of Forest alone
  // makes the output about twice the limit set below, so the writing fails after it has begun.
  dir.Write("AREAS.TXT", big);
  dir.Write("OUT.TXT", "old");
  RebuildOutcome outcome;
  {
    const test::FileSizeLimit limit(100000);
    outcome = RebuildAreaFile(table, "OUT.TXT");
  }
  EXPECT_EQ(outcome.kind, Kind::kWriteFailed);
  EXPECT_EQ(outcome.file, dir.File("OUT.TXT").substr(dir.Path().size()));
  // The system's text for a file that outgrows its size limit, which takes the part of the full
  // disk here.
  EXPECT_EQ(outcome.reason, "File too large");
  EXPECT_EQ(dir.Read("OUT.TXT"), "old");
  // The half-written data must be gone as well, not just kept out of OUT.TXT.
  ExpectOnlyFiles({"AREAS.TXT", "OUT.TXT"});
}

TEST_F(RebuildFileTest, AReadOnlyDirectoryIsReportedAndLeftAlone) {
  std::filesystem::create_directory(dir.File("locked"));
  dir.Write("locked/OUT.TXT", "old");
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  // The files are open to everyone, even the old output, so the one obstacle left is the locked
  // directory, where no file can be created or replaced.
  for (const char* name : {"AREAS.TXT", "locked/OUT.TXT"}) ::chmod(dir.File(name).c_str(), 0666);
  ::chmod(dir.File("locked").c_str(), 0555);
  // Permission bits do not stop root, so the rebuild has to run as another user for the refusal to
  // happen.
  test::ExpectAsUnprivilegedUser([this] {
    // One output exists and the other is new; both fail alike and are reported under the name that
    // was passed in.
    for (const char* output : {"locked/OUT.TXT", "locked/NEW.TXT"}) {
      const RebuildOutcome outcome = RebuildAreaFile(table, output);
      EXPECT_EQ(outcome.kind, Kind::kWriteFailed) << output;
      EXPECT_EQ(outcome.file, output);
      EXPECT_EQ(outcome.reason, "Permission denied") << output;
    }
  });
  ::chmod(dir.File("locked").c_str(), 0755);
  EXPECT_EQ(dir.Read("locked/OUT.TXT"), "old");
  // A single entry means that neither NEW.TXT nor a temporary file was left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("locked")), {}), 1);
}

TEST_F(RebuildFileTest, ADirectoryInThePlaceOfTheOutputIsRefused) {
  std::filesystem::create_directory(dir.File("OUT.TXT"));
  const RebuildOutcome outcome = RebuildAreaFile(table, "OUT.TXT");
  EXPECT_EQ(outcome.kind, Kind::kWriteFailed);
  // A wording of the rebuild's own, where the failures above carry the system's error text.
  EXPECT_EQ(outcome.reason, "not a regular file");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("OUT.TXT")));
}

}  // namespace
}  // namespace vyk

/*
 * Checks vyk's command line from the outside in: which exit status, standard output, standard
 * error and files a given argument list leads to. The first tests run whole command lines through
 * a CliRig. The later ones build a throwaway Command row and pass it to RunCommand with string
 * streams, so the dispatcher's own rules show without a real command behind them. Most cases are
 * table rows: a struct holds the input and what is expected, and one parameterised test runs them
 * all. Tests that touch files use a temporary directory of their own. Two things are process-wide:
 * the current directory, which the rebuild tests change, and the record a probe function fills,
 * which has to be cleared before each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_rig.h"
#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/readied_game_files.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

// One wrong command line and the two-line complaint it must lead to. Both texts are compared
// whole, so a change of wording in the program has to be made here too.
struct Mistake {
  std::vector<std::string> arguments;
  std::string message;  // the first line, without "vyk: "
  std::string help;     // whose help the second line points to: "" for vyk's own
};

class UsageMistakeTest : public ::testing::TestWithParam<Mistake> {};

// Every wrong command line is named as the user typed it, points to the help
// that explains it, and exits 2 without output.
TEST_P(UsageMistakeTest, SaysWhatIsWrongAndWhereTheHelpIs) {
  const Mistake& mistake = GetParam();
  CliRig rig;
  EXPECT_EQ(rig.RunPlain(mistake.arguments), kUsageError);
  // With help "export" the second line reads "Try 'vyk export --help'."; with help "" the extra
  // space is dropped as well, giving "Try 'vyk --help'."
  EXPECT_EQ(rig.err, "vyk: " + mistake.message + "\nTry 'vyk " + mistake.help + (mistake.help.empty() ? "" : " ") +
                         "--help'.\n");
  EXPECT_EQ(rig.out, "");
}

// The rows also pin which help is named. An option vyk itself knows may stand before the command,
// so "--no-backup --bogus" complains of "--bogus" alone; but with export after it, "--no-backup"
// is held against export, which does not take it, and export's help is named. Cases are called by
// position, Case0 onwards, so a row put in the middle renames all those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageMistakeTest,
    ::testing::Values(Mistake{{}, "no command given", ""},
                      Mistake{{"--no-backup", "--bogus"}, "unknown option \"--bogus\"", ""},
                      Mistake{{"-v"}, "unknown option \"-v\"", ""},
                      Mistake{{"frobnicate"}, "unknown command \"frobnicate\"", ""},
                      Mistake{{"help", "frobnicate"}, "no command called \"frobnicate\"", ""},
                      Mistake{{"help", "export", "import"}, "\"import\" is one operand too many for help", ""},
                      Mistake{{"export"}, "export needs what to export (players|monsters|texts)", "export"},
                      Mistake{{"export", "players", "extra"}, "\"extra\" is one operand too many for export", "export"},
                      Mistake{{"export", "dragons"}, "nothing called \"dragons\" to export (players|monsters|texts)",
                              "export"},
                      Mistake{{"export", "players", "--game"}, "option \"--game\" needs DIR", "export"},
                      Mistake{{"export", "players", "-g"}, "option \"-g\" needs DIR", "export"},
                      Mistake{{"export", "players", "--no-backup"}, "unknown option \"--no-backup\"", "export"},
                      Mistake{{"--no-backup", "export", "players"}, "unknown option \"--no-backup\"", "export"},
                      Mistake{{"import"}, "import needs what to import (players|monsters|texts) and FILE|-", "import"},
                      Mistake{{"import", "players"}, "import needs FILE|-", "import"},
                      Mistake{{"import", "players", "-", "--bogus"}, "unknown option \"--bogus\"", "import"},
                      Mistake{{"schema", "--bogus"}, "unknown option \"--bogus\"", "schema"},
                      Mistake{{"schema", "dragons"}, "nothing called \"dragons\" to describe (players|monsters|texts)",
                              "schema"},
                      Mistake{{"rebuild", "ONE.TXT"}, "rebuild needs OUTPUT", "rebuild"},
                      Mistake{{"rebuild", "A.TXT", "B.TXT", "--replace", "0=C.TXT"},
                              "--replace wants N=FILE with N from 1 to 100, not 0=C.TXT", "rebuild"},
                      Mistake{{"diff"}, "diff needs what to compare (players|monsters|texts) and OLD", "diff"},
                      Mistake{{"diff", "dragons", "OLD"},
                              "nothing called \"dragons\" to compare (players|monsters|texts)", "diff"},
                      Mistake{{"restore", "players"}, "restore needs COPY", "restore"},
                      Mistake{{"restore", "dragons", "COPY"},
                              "nothing called \"dragons\" to restore (players|monsters|texts)", "restore"},
                      Mistake{{"sample"}, "sample needs DIR", "sample"},
                      Mistake{{"completion", "zsh"}, "completion is made for bash only, not zsh", "completion"}),
    [](const ::testing::TestParamInfo<Mistake>& info) { return "Case" + std::to_string(info.index); });

// The import help is checked by its opening words; every row of Commands() is then held to the
// general rules, so a new command is covered without a change here.
TEST(CommandHelpTest, SaysWhatTheCommandDoesAndEveryOption) {
  CliRig rig;
  ASSERT_EQ(rig.RunPlain({"import", "--help"}), 0);
  // rfind with position 0 can match only at the very start, so this asks whether the output begins
  // with the text, without searching the rest.
  EXPECT_EQ(rig.out.rfind("Usage: vyk import players|monsters|texts FILE|- [--dry-run] [-q] [--no-backup] [--game DIR]\n\n"
                          "Reads JSON as export writes it",
                          0),
            0u)
      << rig.out;
  for (const Command& command : Commands()) {
    // The same rig serves each run, so rig.out has to hold the latest run alone: an earlier text
    // left in front would push this command's synopsis into the lines measured below.
    ASSERT_EQ(rig.RunPlain({std::string(command.name), "--help"}), 0) << command.name;
    // Below the synopsis, the help fits an 80-column terminal.
    std::istringstream lines(rig.out.substr(rig.out.find('\n') + 1));
    // The synopsis is exempt because it stays on one line however long it is: import's takes 91
    // characters. The limit is 79, one short of the full width.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << command.name << ": " << line;
    for (const OptionSpec& option : command.options) {
      // This may find the option in the synopsis already. That does no harm, as its help text is
      // looked for from there onwards; but the text must appear word for word, so help that gets
      // wrapped over two lines fails here.
      const std::size_t line = rig.out.find("--" + std::string(option.name));
      ASSERT_NE(line, std::string::npos) << command.name << " --" << option.name;
      EXPECT_NE(rig.out.find(std::string(option.help), line), std::string::npos) << command.name << " --" << option.name;
    }
  }
}

// A data file to rebuild, with what is to be said about it. The options go only to the run that
// writes to "-", and the name becomes part of the test's name, so it must be unique in its list
// and made of letters, digits or underscores.
struct RebuildOutput {
  const char* name;
  std::string areas;  // the data file
  std::vector<std::string> options;
  std::string said;  // on standard error
};

class RebuildOutputTest : public ::testing::TestWithParam<RebuildOutput> {};

// "-" is standard output, as everywhere else; the lines above the first area
// that no rebuild keeps are counted on standard error.
TEST_P(RebuildOutputTest, GoesToStandardOutputAndCountsTheLinesLeftOut) {
  const RebuildOutput& rebuild = GetParam();
  test::TempDir dir;
  // The commands below use bare file names, which resolve against the current directory. Being
  // declared after dir, this object is destroyed before it.
  const test::ScopedCurrentDirectory inDir(dir.Path());
  dir.Write("DATA.TXT", rebuild.areas);
  CliRig rig;
  // The file written here is the yardstick for the second run, so no area text has to be spelled
  // out as expected output. "-q" is fixed for this run; the message is checked on the other one.
  std::vector<std::string> toFile = {"rebuild", "DATA.TXT", "FILE.TXT", "-q"};
  ASSERT_EQ(rig.RunPlain(toFile), 0) << rig.err;
  std::vector<std::string> toOutput = {"rebuild", "DATA.TXT", "-"};
  toOutput.insert(toOutput.end(), rebuild.options.begin(), rebuild.options.end());
  ASSERT_EQ(rig.RunPlain(toOutput), 0) << rig.err;
  EXPECT_EQ(rig.out, dir.Read("FILE.TXT"));
  EXPECT_EQ(rig.err, rebuild.said);
  // Had "-" been taken for an ordinary name, a file called that would now lie in the current
  // directory.
  EXPECT_FALSE(dir.Exists("-"));
  EXPECT_EQ(dir.Read("DATA.TXT"), rebuild.areas);
}

// A lone "@#" before any area is open counts as a line left out: "title", an empty line and that
// "@#" make the 3 of SeveralLinesAndAnEnd. With nothing above the first area there is no message
// at all, not a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebuildOutputTest,
    ::testing::Values(RebuildOutput{"NothingAbove", "@#Gate\r\nopen\r\n@#\r\n", {}, ""},
                      RebuildOutput{"OneLine", "title\r\n@#Gate\r\nopen\r\n@#\r\n", {},
                                    "Left out 1 line above the first area.\n"},
                      RebuildOutput{"SeveralLinesAndAnEnd", "title\r\n\r\n@#\r\n@#Gate\r\nopen\r\n@#Inn\r\n@#\r\n", {},
                                    "Left out 3 lines above the first area.\n"},
                      RebuildOutput{"Quiet", "title\r\n@#Gate\r\nopen\r\n@#\r\n", {"-q"}, ""}),
    [](const ::testing::TestParamInfo<RebuildOutput>& info) { return std::string(info.param.name); });

// A plain test may share the suite's name, because the parameterised cases are registered as
// Cases/RebuildOutputTest. A filter on "RebuildOutputTest.*" therefore picks this one without
// them.
TEST(RebuildOutputTest, CountsTheLinesLeftOutWhenWritingAFile) {
  test::TempDir dir;
  const test::ScopedCurrentDirectory inDir(dir.Path());
  dir.Write("DATA.TXT", "title\r\nby the sysop\r\n@#Gate\r\nopen\r\n@#\r\n");
  CliRig rig;
  ASSERT_EQ(rig.RunPlain({"rebuild", "DATA.TXT", "NEW.TXT"}), 0) << rig.err;
  EXPECT_EQ(rig.err, "Left out 2 lines above the first area.\n");
  EXPECT_EQ(dir.Read("NEW.TXT"), "@#Gate\r\nopen\r\n@#\r\n");
}

// What lies at "practice" beforehand and how sample must answer. For a failure, said is the part
// of the message after the path; for status 0 it is not looked at, since the test builds the
// success message itself.
struct SampleCase {
  const char* name;
  void (*prepare)(const test::TempDir& dir);  // what is at "practice" first
  int status;
  std::string said;
};

class SampleCommandTest : public ::testing::TestWithParam<SampleCase> {};

// A practice game goes only into a directory that holds nothing of anyone's.
TEST_P(SampleCommandTest, WritesAPracticeGameOnlyWhereNothingIs) {
  const SampleCase& sample = GetParam();
  test::TempDir dir;
  sample.prepare(dir);
  CliRig rig;
  const std::string practice = dir.File("practice");
  EXPECT_EQ(rig.RunPlain({"sample", practice}), sample.status) << rig.err;
  // The success message is expected on standard error too, not on standard output.
  EXPECT_EQ(rig.err, sample.status == 0 ? "Wrote a practice game to " + practice + ": start vyk there.\n"
                                        : "vyk: " + practice + sample.said + "\n");
  if (sample.status != 0) return;
  EXPECT_TRUE(dir.Exists("practice/VYK.CFG"));
  EXPECT_TRUE(dir.Exists("practice/VYK.ANS"));
  // Exporting from the new game shows that its player file can be read back by another command,
  // not merely that files were made.
  ASSERT_EQ(rig.RunPlain({"export", "players", "--game", practice + "/game"}), 0) << rig.err;
  EXPECT_NE(rig.out.find("\"account\""), std::string::npos);
}

// NewDirectory prepares nothing, so sample has to create "practice" itself. A single empty dot
// file is enough to make a directory count as in use, and a plain file at that path gets a message
// of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleCommandTest,
    ::testing::Values(SampleCase{"NewDirectory", [](const test::TempDir&) {}, 0, ""},
                      SampleCase{"OnlyAHiddenFile",
                                 [](const test::TempDir& dir) {
                                   std::filesystem::create_directory(dir.File("practice"));
                                   dir.Write("practice/.keep", "");
                                 },
                                 1, " holds something already; give a new or empty directory"},
                      SampleCase{"DirectoryInUse",
                                 [](const test::TempDir& dir) {
                                   std::filesystem::create_directory(dir.File("practice"));
                                   dir.Write("practice/PLAYER.DAT", "mine");
                                 },
                                 1,
                                 " holds something already; give a new or empty directory"},
                      SampleCase{"AFile", [](const test::TempDir& dir) { dir.Write("practice", "notes"); }, 1,
                                 " exists and is not a directory"}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

// Covers what the table does not: a directory that exists but is empty is accepted, "-q" silences
// the success message, and a refusal leaves the old file's bytes alone and adds no VYK.CFG beside
// them.
TEST(SampleCommandTest, WritesIntoAnEmptyDirectoryAndLeavesAFullOneAsItWas) {
  test::TempDir dir;
  CliRig rig;
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("empty")));
  EXPECT_EQ(rig.RunPlain({"sample", "-q", dir.File("empty")}), 0) << rig.err;
  EXPECT_EQ(rig.err, "");
  EXPECT_TRUE(dir.Exists("empty/game/PLAYER.DAT"));
  std::filesystem::create_directory(dir.File("full"));
  dir.Write("full/PLAYER.DAT", "mine");
  EXPECT_EQ(rig.RunPlain({"sample", dir.File("full")}), 1);
  EXPECT_EQ(dir.Read("full/PLAYER.DAT"), "mine");
  EXPECT_FALSE(dir.Exists("full/VYK.CFG"));
}

}  // namespace
}  // namespace vyk

namespace vyk {
namespace {

// A command function reduced to the way it ends. The lambdas capture nothing, so they convert to
// the plain function pointer; those that return a Failure need "-> Status" because the pointer's
// return type must match exactly.
struct FailureCase {
  const char* name;
  Status (*run)(CommandCall& call);
  int status;
  std::string said;
};

class CommandFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Whatever a command's function forgets, its failure is said and its status
// is not 0: no command ends in status 1 with nothing on standard error.
TEST_P(CommandFailureTest, IsAlwaysSaid) {
  const FailureCase& failure = GetParam();
  // RunCommand takes the row directly, so "probe" need not be among Commands(). The name matters
  // all the same: it turns up in "vyk: probe failed" and in the help hint.
  const Command row{.name = "probe", .summary = "Tries the dispatcher", .run = failure.run};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CommandStreams streams{in, out, err};
  EXPECT_EQ(RunCommand(row, {}, streams), failure.status);
  EXPECT_EQ(err.str(), failure.said);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandFailureTest,
    ::testing::Values(
        FailureCase{"Succeeded", [](CommandCall&) { return Succeeded(); }, 0, ""},
        FailureCase{"WithItsMessage", [](CommandCall&) -> Status { return Failure{"the well is dry"}; }, 1,
                    "vyk: the well is dry\n"},
        FailureCase{"WithoutAMessage", [](CommandCall&) -> Status { return Failure{}; }, 1, "vyk: probe failed\n"},
        FailureCase{"AFileFailureItPassedOver",
                    [](CommandCall& call) {
                      call.games.Note("could not read PLAYER.DAT: Input/output error");
                      return Succeeded();
                    },
                    1, "vyk: could not read PLAYER.DAT: Input/output error\n"},
        FailureCase{"AFileFailureAndItsOwn",
                    [](CommandCall& call) -> Status {
                      call.games.Note("could not write PLAYER.DAT: No space left on device");
                      return Failure{"nothing was written"};
                    },
                    1, "vyk: could not write PLAYER.DAT: No space left on device\nvyk: nothing was written\n"},
        FailureCase{"AWrongCommandLine",
                    [](CommandCall& call) -> Status { return call.UsageFailure("no such thing"); }, 2,
                    "vyk: no such thing\nTry 'vyk probe --help'.\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyk

namespace vyk {
namespace {

// What a probe row's function was given.
struct Given {
  // Tells a function that was called with no files from one that was not called at all.
  bool ran = false;
  std::string directory;
  std::vector<std::string> files;
};
// Global because ProbeTheGame is a plain function with no other way to hand its findings back to
// the test.
Given given;

// Records what it was given and writes "x" at the start of each file.
Status ProbeTheGame(CommandCall&, ReadiedGameFiles& game) {
  given.ran = true;
  given.directory = game.Directory();
  for (FileSlot& file : game.Files()) {
    given.files.push_back(file.Path());
    // The outcome is deliberately not looked at here. On a slot opened for writing, "abc" becomes
    // "xbc"; on one opened for reading, the write fails and the test expects the dispatcher to
    // turn that into status 1 and a message, although this function returns Succeeded().
    file.Write(0, std::string_view("x"));
  }
  return Succeeded();
}

// One way for a row to ask for game files, with the arguments it meets. Trying to write is how a
// case tells the two ways of opening apart: playerFile is "xbc" after opening for writing and
// "abc" otherwise.
struct GameUseCase {
  const char* name;
  GameUse use;
  std::vector<std::string> arguments;  // "DIR/" stands for the game directory
  int status;
  std::vector<std::string> files;  // as given to the function, below DIR/
  std::string playerFile;          // PLAYER.DAT afterwards
  std::string said;                // the start of standard error
};

class GameUseTest : public ::testing::TestWithParam<GameUseCase> {};

// The dispatcher opens what the row asks for, as it asks, before the
// command's function runs, and runs it on nothing when what it needs is
// missing.
TEST_P(GameUseTest, ReadiesWhatTheRowAsksFor) {
  const GameUseCase& use = GetParam();
  test::TempDir dir;
  // VENEMY.DAT is left out on purpose: the case that asks for monsters relies on its absence.
  dir.Write("PLAYER.DAT", "abc");
  dir.Write("VORN.EXE", "exe");
  dir.Write("VORN.OVR", "ovr");
  // Brought to end in exactly one added or existing "/", so that game + "PLAYER.DAT" is a full
  // path and equals what the slots report.
  const std::string game = dir.File("") + (dir.File("").ends_with("/") ? "" : "/");
  constexpr OptionSpec kOptions[] = {kDryRunOption, kGameOption};
  const Command row{.name = "probe",
                    .operands = "KIND [NEW]",
                    .summary = "Tries the dispatcher",
                    .options = kOptions,
                    .game = use.use,
                    .run = ProbeTheGame,
                    .kinds = KindUse::kExport,
                    .kindVerb = "probe"};
  std::vector<std::string> arguments;
  // Only an argument that is "DIR/" as a whole is replaced; one that merely contains it would be
  // passed on as it stands.
  for (const std::string& argument : use.arguments) arguments.push_back(argument == "DIR/" ? game : argument);
  // Clears what the previous case left, or a function that never ran would seem to have run.
  given = {};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CommandStreams streams{in, out, err};
  EXPECT_EQ(RunCommand(row, arguments, streams), use.status);
  std::vector<std::string> files;
  for (const std::string& file : use.files) files.push_back(game + file);
  // Status 1 alone does not mean the function was skipped: in FilesToRead it ran and its write
  // failed. Only a failure with no files expected, as in AMissingFile, means it must not have been
  // called.
  EXPECT_EQ(given.ran, use.status == 0 || !use.files.empty());
  EXPECT_EQ(given.files, files);
  if (given.ran) {
    // The directory is empty only where the row needed no game after all, as when the operand
    // OTHER is given under kReadUnlessNamed. kDirectory also hands over no files, yet must still
    // name the directory.
    EXPECT_EQ(given.directory, use.files.empty() && use.use != GameUse::kDirectory ? "" : game);
  }
  EXPECT_EQ(dir.Read("PLAYER.DAT"), use.playerFile);
  std::string said = err.str();
  // The temporary path differs from run to run, so its first occurrence is put back to "DIR/"
  // before comparing.
  const std::size_t at = said.find(game);
  if (at != std::string::npos) said.replace(at, game.size(), "DIR/");
  // Only the start is compared, which leaves the system's reason after the path open. An empty
  // expectation would match any text this way, hence the separate check that nothing was said.
  EXPECT_EQ(said.substr(0, use.said.size()), use.said);
  if (use.said.empty()) {
    EXPECT_EQ(said, "");
  }
}

// With --dry-run, a row that asks for kWrite gets its file for reading only, so PLAYER.DAT stays
// "abc". The texts kind has two files, and their order is part of the expectation. In the last
// case no file OTHER exists and the run still succeeds: the dispatcher leaves a named operand to
// the command's function.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameUseTest,
    ::testing::Values(
        GameUseCase{"TheDirectoryAlone", GameUse::kDirectory, {"players", "--game", "DIR/"}, 0, {}, "abc", ""},
        GameUseCase{"FilesToRead", GameUse::kRead, {"players", "--game", "DIR/"}, 1, {"PLAYER.DAT"}, "abc",
                    "vyk: could not write DIR/PLAYER.DAT"},
        GameUseCase{"FilesToWrite", GameUse::kWrite, {"players", "--game", "DIR/"}, 0, {"PLAYER.DAT"}, "xbc", ""},
        GameUseCase{"FilesOfADryRunToRead", GameUse::kWrite, {"players", "--dry-run", "--game", "DIR/"}, 1,
                    {"PLAYER.DAT"}, "abc", "vyk: could not write DIR/PLAYER.DAT"},
        GameUseCase{"EveryFileOfTheKindInItsOrder", GameUse::kRead, {"texts", "--game", "DIR/"}, 1,
                    {"VORN.EXE", "VORN.OVR"}, "abc", "vyk: could not write DIR/VORN.EXE"},
        GameUseCase{"AMissingFile", GameUse::kRead, {"monsters", "--game", "DIR/"}, 1, {}, "abc",
                    "vyk: no VENEMY.DAT in DIR/\n"},
        GameUseCase{"ReadUnlessNamedWithTheNameLeftOut", GameUse::kReadUnlessNamed, {"players", "--game", "DIR/"}, 1,
                    {"PLAYER.DAT"}, "abc", "vyk: could not write DIR/PLAYER.DAT"},
        GameUseCase{"ReadUnlessNamedWithTheNameGiven", GameUse::kReadUnlessNamed, {"players", "OTHER"}, 0, {}, "abc",
                    ""}),
    [](const ::testing::TestParamInfo<GameUseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyk

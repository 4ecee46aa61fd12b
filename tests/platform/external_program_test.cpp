/*
 * Runs small shell scripts under the names of external programs and checks how a program is found,
 * started and reported. The fixture makes one temporary directory current and puts a second one
 * first in PATH, so a test chooses where the program lies. A script leaves files in the current
 * directory that tell which script ran and with what arguments. RecordingHandover notes when the
 * terminal was lent and taken back.
 */
#include "platform/external_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::ReadWholeFile;
using test::ScopedCurrentDirectory;
using test::TempDir;

// Stands in for Export.exe or Import.exe: notes where it ran from, how many
// arguments it had and the first one, each in a file of the current directory.
void WriteStandIn(const TempDir& dir, const std::string& name, const std::string& tag, mode_t mode = 0755) {
  // The output names are relative, so the files land in the current directory even when the script
  // itself lies elsewhere. printf adds no newline, which lets the tests compare whole contents.
  dir.Write(name, "#!/bin/sh\n"
                  "printf '%s' '" + tag + "' > ran.txt\n"
                  "printf '%s' \"$#\" > count.txt\n"
                  "printf '%s' \"$1\" > argument.txt\n");
  ::chmod(dir.File(name).c_str(), mode);
}

// Sets PATH for the length of a scope. A PATH that was unset is told from an empty one, so it is
// unset again at the end and not left empty.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() {
    if (old_) ::setenv("PATH", old_->c_str(), 1);
    else ::unsetenv("PATH");
  }

 private:
  std::optional<std::string> old_;
};

// Records the handover and what the program had written by then.
class RecordingHandover : public TerminalHandover {
 public:
  void Release() override { events.push_back("release:" + ReadWholeFile("ran.txt")); }
  void Reclaim() override { events.push_back("reclaim:" + ReadWholeFile("ran.txt")); }
  std::vector<std::string> events;
};

class ExternalProgramTest : public ::testing::Test {
 protected:
  // The order of these members matters: the directories exist before they are used, and on
  // destruction, which runs in reverse, PATH and the current directory are put back before the
  // directories go.
  TempDir work;
  TempDir elsewhere;
  ScopedCurrentDirectory here{work.Path()};
  ScopedPath path{elsewhere.Path() + ":/usr/bin:/bin"};
};

TEST_F(ExternalProgramTest, StartsTheProgramOfTheCurrentDirectoryWithTheMarkerAlone) {
  WriteStandIn(work, "Export.exe", "here");
  std::string failure;
  RecordingHandover handover;
  EXPECT_TRUE(RunExternalProgram("Export.exe", kExternalProgramMarker, &handover, failure)) << failure;
  EXPECT_EQ(work.Read("ran.txt"), "here");
  EXPECT_EQ(work.Read("count.txt"), "1");
  EXPECT_EQ(work.Read("argument.txt"), std::string(1, kExternalProgramMarker));
  // The terminal is lent before the program runs and taken back after it ended.
  EXPECT_EQ(handover.events, (std::vector<std::string>{"release:", "reclaim:here"}));
}

TEST_F(ExternalProgramTest, FindsTheNameInAnyCase) {
  WriteStandIn(work, "import.EXE", "lower");
  std::string failure;
  EXPECT_TRUE(RunExternalProgram("Import.exe", kExternalProgramMarker, nullptr, failure)) << failure;
  EXPECT_EQ(work.Read("ran.txt"), "lower");
}

TEST_F(ExternalProgramTest, LooksAlongThePathWhenTheCurrentDirectoryHasNone) {
  WriteStandIn(elsewhere, "Export.exe", "path");
  std::string failure;
  EXPECT_TRUE(RunExternalProgram("Export.exe", kExternalProgramMarker, nullptr, failure)) << failure;
  EXPECT_EQ(work.Read("ran.txt"), "path");
}

TEST_F(ExternalProgramTest, PrefersTheCurrentDirectoryToThePath) {
  WriteStandIn(work, "Export.exe", "here");
  WriteStandIn(elsewhere, "Export.exe", "path");
  EXPECT_EQ(FindExternalProgram("Export.exe"), "./Export.exe");
}

TEST_F(ExternalProgramTest, PassesOverWhatCannotBeRun) {
  WriteStandIn(work, "Export.exe", "here", 0644);
  // The second unfit candidate is a directory whose name matches in another case; its execute bits
  // alone must not make it a program.
  std::filesystem::create_directory(elsewhere.File("EXPORT.EXE"));
  EXPECT_EQ(FindExternalProgram("Export.exe"), "");
}

TEST_F(ExternalProgramTest, AProgramThatIsNowhereIsNotStartedAndSaysWhy) {
  std::string failure;
  RecordingHandover handover;
  EXPECT_FALSE(RunExternalProgram("Import.exe", kExternalProgramMarker, &handover, failure));
  EXPECT_FALSE(failure.empty());
  // The search comes before the handover, so when nothing is found the terminal is not lent at
  // all.
  EXPECT_TRUE(handover.events.empty());
}

TEST_F(ExternalProgramTest, ANameIsNeverACommand) {
  std::string failure;
  // Handed to a shell, this name would run touch and leave a file in the current directory.
  EXPECT_FALSE(RunExternalProgram("x; touch touched", kExternalProgramMarker, nullptr, failure));
  EXPECT_FALSE(work.Exists("touched"));
}

TEST_F(ExternalProgramTest, AProgramThatCannotBeExecutedIsReported) {
  // Executable, but not a program the system can start.
  work.Write("Export.exe", std::string("\x7f" "ELF broken", 11));
  ::chmod(work.File("Export.exe").c_str(), 0755);
  std::string failure;
  RecordingHandover handover;
  EXPECT_FALSE(RunExternalProgram("Export.exe", kExternalProgramMarker, &handover, failure));
  EXPECT_FALSE(failure.empty());
  // Here a program was found, so the terminal had been lent before the start failed and has to be
  // taken back.
  EXPECT_EQ(handover.events.size(), 2u);
}

// Where posix_spawn returns before the child has tried the exec, a child
// that could not run the program ends with 127, as a shell's does.
TEST_F(ExternalProgramTest, AChildThatEndsWith127CouldNotRunTheProgram) {
  // Of these four only 127 counts as a failure to run; 1 and 126 are results of a program that
  // ran, and the failure text stays empty for them.
  for (const int status : {127, 0, 1, 126}) {
    SCOPED_TRACE(status);
    work.Write("Export.exe", "#!/bin/sh\nexit " + std::to_string(status) + "\n");
    ::chmod(work.File("Export.exe").c_str(), 0755);
    std::string failure;
    RecordingHandover handover;
    EXPECT_EQ(RunExternalProgram("Export.exe", kExternalProgramMarker, &handover, failure), status != 127);
    EXPECT_EQ(failure, status == 127 ? "the system could not run it (exit status 127)" : "");
    EXPECT_EQ(handover.events.size(), 2u) << "the terminal is taken back either way";
  }
}

}  // namespace
}  // namespace vyk

// What a rebuild does to the output it replaces: owner, links, read-only
// files, files VYK holds open, a signal part-way and the temporary files of
// earlier runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "areas/area_file.h"
#include "areas/area_rebuild.h"
#include "platform/files/file_slot.h"
#include "platform/files/replacing_file.h"
#include "platform/files/temporary_files.h"
#include "support/save_faults.h"
#include "support/unprivileged.h"

namespace vyk {
namespace {

using test::ForestAndInn;
using Kind = RebuildOutcome::Kind;
namespace fs = std::filesystem;

// Serves as both user and group id. The test that uses it runs as root, whose new files belong to
// root, so finding this id afterwards shows that the rebuild gave the file back to its owner.
constexpr uid_t kNobody = 65534;

// AreaDir is a base and not a member, so the fresh directory is already the current one when SetUp
// runs, and plain names such as "OUT.TXT" given to the code under test land in it.
class RebuildOutputTest : public ::testing::Test, public test::AreaDir {
 protected:
  // Nothing is replaced or added in the table, so a rebuild must give back ForestAndInn() byte for
  // byte. A fatal failure here keeps the test body from running on an empty table.
  void SetUp() override {
    dir.Write("AREAS.TXT", ForestAndInn());
    ASSERT_EQ(LoadAreaNames(table, "AREAS.TXT"), LoadOutcome::kLoaded);
  }
  // Sorted, as a directory is listed in no fixed order. Names that begin with a dot are listed
  // too, so a temporary file left behind shows up in the comparisons.
  std::vector<std::string> Files(const std::string& in = "") const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.File(in))) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  // Follows symbolic links. On failure it records the fault and returns a zeroed struct; the test
  // goes on.
  struct stat Stat(const std::string& name) const {
    struct stat info {};
    EXPECT_EQ(::stat(dir.File(name).c_str(), &info), 0) << name;
    return info;
  }
  AreaTable table;
};

TEST_F(RebuildOutputTest, AnOutputKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  dir.Write("OUT.TXT", "old");
  ASSERT_EQ(::chown(dir.File("OUT.TXT").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(dir.File("OUT.TXT").c_str(), 0600), 0);
  // The inode number tells a file renamed into place (a new number) from one written into (the
  // same number). Here it must change, so owner, group and mode have to be set on the new file.
  const ino_t before = Stat("OUT.TXT").st_ino;
  ASSERT_EQ(RebuildAreaFile(table, "OUT.TXT").kind, Kind::kWritten);
  EXPECT_EQ(dir.Read("OUT.TXT"), ForestAndInn());
  const struct stat after = Stat("OUT.TXT");
  EXPECT_EQ(after.st_uid, kNobody);
  EXPECT_EQ(after.st_gid, kNobody);
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_NE(after.st_ino, before) << "renamed into place, as it could be";
  EXPECT_EQ(Files(), (std::vector<std::string>{"AREAS.TXT", "OUT.TXT"}));
}

TEST_F(RebuildOutputTest, AnOwnerThatCannotBeGivenIsKeptByWritingIntoTheFile) {
  dir.Write("OUT.TXT", "an old output, longer than nothing");
  // The directory is opened to everyone, so that creating and renaming files there works for the
  // other user and what remains out of reach is giving a file away. The text must then go into the
  // existing inode.
  fs::permissions(dir.Path(), fs::perms::all);
  ::chmod(dir.File("AREAS.TXT").c_str(), 0666);
  ::chmod(dir.File("OUT.TXT").c_str(), 0666);
  const struct stat before = Stat("OUT.TXT");
  test::ExpectAsUnprivilegedUser([this] { EXPECT_EQ(RebuildAreaFile(table, "OUT.TXT").kind, Kind::kWritten); });
  EXPECT_EQ(dir.Read("OUT.TXT"), ForestAndInn());
  const struct stat after = Stat("OUT.TXT");
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Files(), (std::vector<std::string>{"AREAS.TXT", "OUT.TXT"}));
}

TEST_F(RebuildOutputTest, HardAndSymbolicLinksStayAndSeeTheNewText) {
  dir.Write("OUT.TXT", "old");
  fs::create_hard_link(dir.File("OUT.TXT"), dir.File("SECOND.TXT"));
  fs::create_directory(dir.File("real"));
  // Far longer than the 57 bytes of the new text, so writing through the link without cutting the
  // file would leave a tail of 'o'.
  dir.Write("real/TARGET.TXT", std::string(5000, 'o'));
  fs::create_symlink("real/TARGET.TXT", dir.File("LINK.TXT"));
  // The target is missing but its directory exists, so writing through the link can create it.
  fs::create_symlink("real/NOT-YET.TXT", dir.File("DANGLING.TXT"));
  for (const char* output : {"OUT.TXT", "LINK.TXT", "DANGLING.TXT"}) {
    EXPECT_EQ(RebuildAreaFile(table, output).kind, Kind::kWritten) << output;
  }
  // Renaming a new file over OUT.TXT would leave SECOND.TXT on the old inode with the old text.
  EXPECT_EQ(Stat("OUT.TXT").st_ino, Stat("SECOND.TXT").st_ino) << "the second link was split";
  EXPECT_EQ(dir.Read("SECOND.TXT"), ForestAndInn());
  EXPECT_TRUE(fs::is_symlink(dir.File("LINK.TXT")));
  EXPECT_EQ(dir.Read("real/TARGET.TXT"), ForestAndInn()) << "the longer old text is cut to the new";
  EXPECT_TRUE(fs::is_symlink(dir.File("DANGLING.TXT")));
  EXPECT_EQ(dir.Read("real/NOT-YET.TXT"), ForestAndInn()) << "written through to its target";
  EXPECT_EQ(Files(), (std::vector<std::string>{"AREAS.TXT", "DANGLING.TXT", "LINK.TXT", "OUT.TXT", "SECOND.TXT", "real"}));
  EXPECT_EQ(Files("real"), (std::vector<std::string>{"NOT-YET.TXT", "TARGET.TXT"}));
}

TEST_F(RebuildOutputTest, AFailureBeforeTheTextIsWholeLeavesALinkedOutputAsItWas) {
  dir.Write("OUT.TXT", "old");
  fs::create_hard_link(dir.File("OUT.TXT"), dir.File("SECOND.TXT"));
  RebuildOutcome outcome;
  {
    // The fault lasts only for this block. A linked output is written in place, so "old" survives
    // only if the new text is complete elsewhere before the output is touched.
    const test::FailingWrite failing(2);
    outcome = RebuildAreaFile(table, "OUT.TXT");
  }
  EXPECT_EQ(outcome.kind, Kind::kWriteFailed);
  EXPECT_EQ(dir.Read("OUT.TXT"), "old");
  EXPECT_EQ(Files(), (std::vector<std::string>{"AREAS.TXT", "OUT.TXT", "SECOND.TXT"}));
}

TEST_F(RebuildOutputTest, AReadOnlyOutputIsRefusedEvenForRoot) {
  dir.Write("OUT.TXT", "old");
  ::chmod(dir.File("OUT.TXT").c_str(), 0444);
  // The name is given in lower case and reported as the directory has it. Root may open a 0444
  // file for writing, so the refusal has to come from looking at the mode and not from a failed
  // open.
  const RebuildOutcome outcome = RebuildAreaFile(table, "out.txt");
  EXPECT_EQ(outcome.kind, Kind::kWriteFailed);
  EXPECT_EQ(outcome.reason, "the file is read-only");
  EXPECT_EQ(outcome.file, "OUT.TXT");
  EXPECT_EQ(dir.Read("OUT.TXT"), "old");
  EXPECT_EQ(Stat("OUT.TXT").st_mode & 07777, 0444u);
}

TEST_F(RebuildOutputTest, AFileVykHoldsOpenIsRefusedUnderAnyNameOrPath) {
  fs::create_directory(dir.File("game"));
  dir.Write("game/VENEMY.DAT", "monsters");
  // Stays open until the test ends. The outputs below reach this one file by other case, a
  // roundabout path, a hard link and a symbolic link, so comparing names would not be enough to
  // find it.
  const FileSlot held = FileSlot::Open(dir.File("game/VENEMY.DAT"));
  fs::create_hard_link(dir.File("game/VENEMY.DAT"), dir.File("OTHER.DAT"));
  fs::create_symlink("game/VENEMY.DAT", dir.File("LINK.DAT"));
  const std::vector<std::string> outputs = {"game/venemy.dat", "./game/../game/VENEMY.DAT", dir.File("game/VENEMY.DAT"),
                                            "OTHER.DAT", "LINK.DAT"};
  for (const std::string& output : outputs) {
    const RebuildOutcome outcome = RebuildAreaFile(table, output);
    EXPECT_EQ(outcome.kind, Kind::kWriteFailed) << output;
    EXPECT_EQ(outcome.reason, "VYK holds it open") << output;
  }
  EXPECT_EQ(dir.Read("game/VENEMY.DAT"), "monsters");
  EXPECT_EQ(Files(), (std::vector<std::string>{"AREAS.TXT", "LINK.DAT", "OTHER.DAT", "game"}));
}

TEST_F(RebuildOutputTest, ASignalPartWayRemovesTheTemporaryFileAndEndsTheProcessAsBefore) {
  dir.Write("OUT.TXT", "old");
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(signal, SIG_DFL);
      // The signal is back at its default action before this object is made. raise() then ends the
      // child without running destructors, so the temporary file has to be removed while the
      // signal is handled. _exit(0) is reached only if the child survives, which WIFSIGNALED
      // reports.
      ReplacingFile output("OUT.TXT");
      output.Write("new text, never whole");
      ::raise(signal);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
    EXPECT_EQ(dir.Read("OUT.TXT"), "old");
    EXPECT_EQ(Files(), (std::vector<std::string>{"AREAS.TXT", "OUT.TXT"}));
  }
}

TEST_F(RebuildOutputTest, LeftoverTemporaryFilesOfEarlierRunsAreRemoved) {
  // Only the first is both old and of the full form: a leading dot, ".vyk-" and six letters or
  // digits. The others are too recent, too short, without the dot, or end in a character outside
  // that set.
  const std::vector<std::string> names = {".OUT.TXT.vyk-a1B2c3", ".OUT.TXT.vyk-ZZ9yy8", ".OUT.TXT.vyk-a1B2", "OUT.TXT.vyk-a1B2c3",
                                          ".OUT.TXT.vyk-a1B2c!"};
  for (const std::string& name : names) dir.Write(name, "left");
  // All but the second were last written long before this run.
  const struct utimbuf longAgo = {std::time(nullptr) - 3600, std::time(nullptr) - 3600};
  // names[1] keeps its present time, as a file that a run still going might own; the rest are set
  // back 3600 seconds.
  for (const std::string& name : names) {
    if (name != names[1]) ::utime(dir.File(name).c_str(), &longAgo);
  }
  RemoveLeftoverTemporaryFiles("");
  EXPECT_FALSE(dir.Exists(names[0]));
  for (std::size_t k = 1; k < names.size(); ++k) EXPECT_TRUE(dir.Exists(names[k])) << names[k];
}

}  // namespace
}  // namespace vyk

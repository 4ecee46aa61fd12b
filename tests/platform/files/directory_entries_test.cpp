// A directory that cannot be read is said, with its name and why, and never
// taken for one that lacks the name looked for.
#include "platform/files/directory_entries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file_slot.h"
#include "platform/files/replacing_file.h"
#include "support/emulator.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace vyk {
namespace {

using test::TempDir;

// The seam armed for one directory for the length of a test.
struct FailingListings {
  FailingListings(const std::string& directory, int error) { directory_faults::FailListingsOf(directory, error); }
  ~FailingListings() { directory_faults::Disarm(); }
};

constexpr const char* kTooLarge = "Value too large for defined data type";

TEST(DirectoryEntriesTest, ListsTheNamesButTheDotsAndSaysAMissingDirectoryAsAsked) {
  TempDir dir;
  dir.Write("b", "");
  dir.Write("A", "");
  Result<std::vector<std::string>> names = DirectoryEntries(dir.Path());
  ASSERT_TRUE(names) << names.message();
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"A", "b"}));

  const Result<std::vector<std::string>> none = DirectoryEntries(dir.File("gone"), IfMissing::kNoNames);
  ASSERT_TRUE(none) << none.message();
  EXPECT_TRUE(none->empty());
  const Result<std::vector<std::string>> missing = DirectoryEntries(dir.File("gone"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.message(), "cannot read the directory " + dir.File("gone") + "/: No such file or directory");
}

TEST(DirectoryEntriesTest, AListingThatFailsPartWayIsAFailureThatNamesTheDirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("game"));
  dir.Write("game/PLAYER.DAT", "");
  const FailingListings failing(dir.File("game/"), EOVERFLOW);
  for (const IfMissing ifMissing : {IfMissing::kNoNames, IfMissing::kFailure}) {
    const Result<std::vector<std::string>> names = DirectoryEntries(dir.File("game"), ifMissing);
    ASSERT_FALSE(names);
    EXPECT_EQ(names.message(), "cannot read the directory " + dir.File("game/") + ": " + kTooLarge);
  }
}

// What each lookup of a name makes of a directory it cannot list: the file
// under the name as given is still found; any other name is a failure that
// says why, never the upper-case name taken for a file not there.
TEST(DirectoryEntriesTest, ANameInADirectoryThatCannotBeListedIsAFailureUnlessItIsThereAsGiven) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("game"));
  dir.Write("game/e.json", "[]");
  dir.Write("game/PLAYER.DAT", "p");
  const FailingListings failing(dir.File("game/"), EOVERFLOW);
  const std::string why = "cannot read the directory " + dir.File("game/") + ": " + kTooLarge;

  for (const char* exact : {"e.json", "PLAYER.DAT"}) {
    SCOPED_TRACE(exact);
    const Result<std::string> dos = LookUpDosName(dir.File("game/") + exact);
    ASSERT_TRUE(dos) << dos.message();
    EXPECT_EQ(*dos, dir.File("game/") + exact);
    EXPECT_TRUE(FileSlot::OpenForReading(dir.File("game/") + exact).IsOpen());
  }
  struct Case {
    const char* name;
    bool exists;  // under another case
  };
  for (const Case c : {Case{"E.JSON", true}, Case{"player.dat", true}, Case{"new.json", false}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("game/") + c.name;
    for (const Result<std::string>& found : {LookUpDosName(path), LookUpTypedName(path)}) {
      ASSERT_FALSE(found);
      EXPECT_EQ(found.message(), why);
    }
    std::string error;
    EXPECT_FALSE(FileSlot::OpenForReading(path, &error).IsOpen());
    EXPECT_EQ(error, why);
    EXPECT_FALSE(FileSlot::Open(path, &error).IsOpen());
    EXPECT_EQ(error, why);
    EXPECT_EQ(WhyNotReplaceable(path), why);
    ReplacingFile replacing(path);
    EXPECT_EQ(replacing.Failure(), why);
  }
  directory_faults::Disarm();
  EXPECT_EQ(DirectoryEntries(dir.File("game"))->size(), 2u) << "the failed opens made no file";
}

TEST(DirectoryEntriesTest, ADirectoryWithoutTheRightToListItIsNamed) {
  VYK_SKIP_UNDER_EMULATOR("a child process without the rights of root");
  TempDir dir;
  std::filesystem::create_directory(dir.File("game"));
  dir.Write("game/E.JSON", "[]");
  ::chmod(dir.Path().c_str(), 0755);
  ::chmod(dir.File("game").c_str(), 0311);
  test::ExpectAsUnprivilegedUser([&] {
    std::string error;
    EXPECT_FALSE(FileSlot::OpenForReading(dir.File("game/e.json"), &error).IsOpen());
    EXPECT_EQ(error, "cannot read the directory " + dir.File("game/") + ": Permission denied");
    EXPECT_TRUE(FileSlot::OpenForReading(dir.File("game/E.JSON")).IsOpen()) << "entered, the directory gives its file";
  });
  ::chmod(dir.File("game").c_str(), 0755);
}

// A directory as a game's is at most starts: last changed an hour ago.
void LeaveAnHourAgo(const std::string& directory) {
  const timespec anHourAgo{std::time(nullptr) - 3600, 0};
  const timespec times[2] = {anHourAgo, anHourAgo};
  ASSERT_EQ(::utimensat(AT_FDCWD, directory.c_str(), times, 0), 0);
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// While start-up shares its listings, a lookup finds a name in any case as
// without them, and sees what was added or taken away after the first
// listing, by VYK or beside it; in a directory changed a moment ago too,
// where a change within the same tick of the file system's clock leaves its
// times as they were.
TEST(SharedListingsTest, LookupsSeeTheDirectoryAsItIsNow) {
  for (const bool settled : {true, false}) {
    SCOPED_TRACE(settled ? "last changed an hour ago" : "changed a moment ago");
    TempDir dir;
    const std::string game = dir.File("game/");
    std::filesystem::create_directory(game);
    dir.Write("game/player.dat", "p");
    dir.Write("game/VORN.EXE", "v");
    if (settled) LeaveAnHourAgo(game);
    const SharedListings shared;
    EXPECT_EQ(Sorted(*DirectoryEntries(game)), (std::vector<std::string>{"VORN.EXE", "player.dat"}));
    struct Case {
      const char* asked;
      const char* found;
    };
    for (const Case c : {Case{"PLAYER.DAT", "player.dat"}, Case{"vorn.exe", "VORN.EXE"}, Case{"venemy.dat", "VENEMY.DAT"}}) {
      EXPECT_EQ(ResolveDosName(game + c.asked), game + c.found);
    }
    dir.Write("game/venemy.dat", "e");
    EXPECT_EQ(ResolveDosName(game + "VENEMY.DAT"), game + "venemy.dat") << "written beside VYK";
    EXPECT_TRUE(FileSlot::Open(game + "new.dat").IsOpen());
    EXPECT_EQ(ResolveTypedName(game + "New.Dat"), game + "NEW.DAT") << "made by VYK";
    std::filesystem::rename(game + "player.dat", game + "Player.Dat");
    EXPECT_EQ(ResolveDosName(game + "PLAYER.DAT"), game + "Player.Dat") << "renamed";
    std::filesystem::remove(game + "VORN.EXE");
    EXPECT_EQ(ResolveTypedName(game + "vorn.exe"), game + "vorn.exe") << "taken away";
    EXPECT_EQ(Sorted(*DirectoryEntries(game)), (std::vector<std::string>{"NEW.DAT", "Player.Dat", "venemy.dat"}));
    const FailingListings failing(game, EOVERFLOW);
    EXPECT_FALSE(DirectoryEntries(game)) << "the seam fails a shared listing too";
  }
}

}  // namespace
}  // namespace vyk

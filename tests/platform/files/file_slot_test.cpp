/*
 * Exercises file slots, open files read and written at offsets, against real files in a temporary
 * directory. Names are looked up without regard to case, and the slot keeps the spelling it found.
 * A failed open gives a closed slot and can fill an error text; a failed write returns false and
 * calls the slot's handler with the reason. A file that an open slot holds cannot be removed by
 * DeleteDosFile. The last tests use slots whose bytes live in memory and touch no directory.
 */
#include "platform/files/file_slot.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/write_faults.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

using test::FileSizeLimit;
using test::TempDir;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The result has the length asked for, however short the file: from offset 1 of abc, five bytes
// are b, c and three zeros, and offset 10 gives zeros only.
TEST(FileSlotTest, ReadsPastTheEndAsZeroBytes) {
  TempDir dir;
  dir.Write("VORN.EXE", "abc");
  const FileSlot slot = FileSlot::Open(dir.File("VORN.EXE"));
  ASSERT_TRUE(slot.IsOpen());
  EXPECT_EQ(slot.Read(1, 5), (Bytes{'b', 'c', 0, 0, 0}));
  EXPECT_EQ(slot.Read(10, 2), (Bytes{0, 0}));
}

TEST(FileSlotTest, WritesAtAnOffsetAndAsksTheLengthAfresh) {
  TempDir dir;
  FileSlot slot = FileSlot::Open(dir.File("PLAYER.DAT"));
  ASSERT_TRUE(slot.IsOpen());
  EXPECT_EQ(slot.Length(), 0u);
  // Two bytes written at offset 3 of an empty file make it 5 long, with bytes 0 to 2 as zeros.
  EXPECT_TRUE(slot.Write(3, std::string_view("xy")));
  EXPECT_EQ(dir.Read("PLAYER.DAT"), std::string("\0\0\0xy", 5));
  // Another program (the game itself) makes the file longer meanwhile.
  std::ofstream(dir.File("PLAYER.DAT"), std::ios::app) << "more";
  // 5 + 4 = 9: the length comes from the file itself, not from what the slot remembers of its own
  // writes.
  EXPECT_EQ(slot.Length(), 9u);
}

TEST(FileSlotTest, MatchesDosNamesInAnyCaseAndCreatesThemInUpperCase) {
  TempDir dir;
  dir.Write("vorn.exe", "game");
  const FileSlot found = FileSlot::Open(dir.File("VORN.EXE"));
  EXPECT_EQ(found.Path(), dir.File("vorn.exe"));
  EXPECT_EQ(found.Length(), 4u);
  EXPECT_FALSE(dir.Exists("VORN.EXE"));

  const FileSlot created = FileSlot::Open(dir.File("Venemy.Dat"));
  EXPECT_TRUE(created.IsOpen());
  EXPECT_EQ(created.Path(), dir.File("VENEMY.DAT"));
  EXPECT_TRUE(dir.Exists("VENEMY.DAT"));
}

// Which existing file a name means when several differ only in case, and
// what a missing one is created as: the game's own names in upper case, a
// typed name as typed. The directory lists its entries in any order.
TEST(FileSlotTest, PrefersTheExactThenTheUpperCaseSpellingAndCreatesTypedNamesAsTyped) {
  // What the two lookups must give for `name` when the directory holds `files`. They differ only
  // where no file matches: dosName is then in upper case, typedName as typed.
  struct Case {
    std::vector<std::string> files;
    std::string name;
    std::string dosName;
    std::string typedName;
  };
  // The exact spelling wins, then the one all in upper case, then the first in byte order: of
  // lower.txt and Lower.txt, asked for as LoWeR.tXt, the second is taken, since L sorts before l.
  const std::vector<Case> cases = {
      {{}, "lower.txt", "LOWER.TXT", "lower.txt"},
      {{}, "Mixed.Txt", "MIXED.TXT", "Mixed.Txt"},
      {{"LOWER.TXT"}, "lower.txt", "LOWER.TXT", "LOWER.TXT"},
      {{"Lower.txt"}, "lower.txt", "Lower.txt", "Lower.txt"},
      {{"lower.txt", "LOWER.TXT", "Lower.txt"}, "lower.txt", "lower.txt", "lower.txt"},
      {{"lower.txt", "LOWER.TXT", "Lower.txt"}, "LOWER.TXT", "LOWER.TXT", "LOWER.TXT"},
      {{"lower.txt", "LOWER.TXT", "Lower.txt"}, "lOwEr.TxT", "LOWER.TXT", "LOWER.TXT"},
      {{"lower.txt", "Lower.txt"}, "LoWeR.tXt", "Lower.txt", "Lower.txt"},
      {{"vorn.exe", "Vorn.Exe"}, "VORN.EXE", "Vorn.Exe", "Vorn.Exe"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // Each file holds its own name, so what is read back tells which one was opened.
    for (const std::string& file : c.files) dir.Write(file, file);
    EXPECT_EQ(ResolveDosName(dir.File(c.name)), dir.File(c.dosName)) << c.name;
    EXPECT_EQ(ResolveTypedName(dir.File(c.name)), dir.File(c.typedName)) << c.name;
    const FileSlot slot = FileSlot::OpenForReading(dir.File(c.name));
    if (!c.files.empty()) {
      EXPECT_EQ(test::ReadWholeFile(slot.Path()), c.dosName) << c.name;
    }
  }
}

TEST(FileSlotTest, RefusesWhatIsNotARegularFileWithoutHanging) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("PLAYER.DAT"));
  // An ordinary open of a FIFO for reading or for writing waits until the other end is opened too.
  // Nobody does that here, so a slot that waited would hang the test.
  ASSERT_EQ(::mkfifo(dir.File("VENEMY.DAT").c_str(), 0600), 0);
  for (const char* name : {"PLAYER.DAT", "VENEMY.DAT"}) {
    std::string error;
    const FileSlot slot = FileSlot::Open(dir.File(name), &error);
    EXPECT_FALSE(slot.IsOpen()) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(FileSlotTest, AFileOpenedForReadingRefusesAndReportsWrites) {
  TempDir dir;
  dir.Write("VYK.CFG", "settings");
  EXPECT_FALSE(FileSlot::OpenForReading(dir.File("MISSING.CFG")).IsOpen());
  EXPECT_FALSE(dir.Exists("MISSING.CFG"));
  FileSlot slot = FileSlot::OpenForReading(dir.File("vyk.cfg"));
  ASSERT_TRUE(slot.IsOpen());
  EXPECT_EQ(slot.Read(0, 3), BytesOf("set"));
  std::string reported;
  slot.SetWriteFailureHandler([&](const FileSlot&, const std::string& reason) { reported = reason; });
  EXPECT_FALSE(slot.Write(0, std::string_view("x")));
  EXPECT_EQ(reported, "the file may only be read");
  EXPECT_EQ(dir.Read("VYK.CFG"), "settings");
}

TEST(FileSlotTest, ANameWithANulByteFindsNoOtherFile) {
  TempDir dir;
  dir.Write("NOTES.TXT", "");
  // 18 bytes: 9 of the first name, the NUL and 8 of the second. Taken as a C string it would end
  // at the NUL and mean NOTES.TXT, which exists and could then be opened or deleted by mistake.
  const std::string name = dir.File(std::string("NOTES.TXT\0VORN.EXE", 18));
  std::string error;
  EXPECT_FALSE(FileSlot::Open(name, &error).IsOpen());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FileSlot::OpenForReading(name).IsOpen());
  EXPECT_FALSE(IsRegularDosFile(name));
  EXPECT_FALSE(DeleteDosFile(name));
  EXPECT_TRUE(dir.Exists("NOTES.TXT"));
}

TEST(FileSlotTest, ReportsAWriteToAFileThatIsNotOpen) {
  TempDir dir;
  // Open creates a missing file but not a missing directory. The slot it gives is closed, yet it
  // still takes a handler and reports through it.
  FileSlot slot = FileSlot::Open(dir.File("no-such-directory/VORN.EXE"));
  ASSERT_FALSE(slot.IsOpen());
  std::string reported;
  slot.SetWriteFailureHandler([&](const FileSlot&, const std::string& reason) { reported = reason; });
  EXPECT_FALSE(slot.Write(0, std::string_view("x")));
  EXPECT_FALSE(reported.empty());
}


// In a child started as a shell starts a program, SIGXFSZ at its default
// action: were it not ignored by the slot, the child would die of it.
TEST(FileSlotTest, AWriteBeyondAFileSizeLimitIsReportedOnceInsteadOfEndingTheProgram) {
  // EXPECT_EXIT runs the block in a child process, so the size limit and the signal action do not
  // reach the other tests. The exit status carries the verdict: 0 if writing 20 bytes against a
  // limit of 10 gave a single report with EFBIG and a small write succeeds once the limit is
  // lifted.
  TempDir dir;
  const std::string path = dir.File("VYK.CFG");
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        FileSlot slot = FileSlot::Open(path);
        std::vector<std::string> reports;
        slot.SetWriteFailureHandler([&](const FileSlot& failed, const std::string& reason) {
          reports.push_back(failed.Path() + ": " + reason);
        });
        bool written = true;
        {
          const FileSizeLimit limit(10);
          written = slot.Write(0, BytesOf(std::string(20, ' ')));
        }
        const std::string expected = path + ": " + std::strerror(EFBIG);
        const bool asExpected = !written && reports.size() == 1 && reports[0] == expected && slot.Write(0, BytesOf("ok"));
        for (const std::string& report : reports) std::fprintf(stderr, "reported: %s\n", report.c_str());
        std::_Exit(asExpected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(FileSlotTest, DeletesOnlyRegularFilesUnderTheirDosName) {
  TempDir dir;
  dir.Write("vorn.ovr", "");
  std::filesystem::create_directory(dir.File("GAME"));
  EXPECT_TRUE(DeleteDosFile(dir.File("VORN.OVR")));
  EXPECT_FALSE(dir.Exists("vorn.ovr"));
  EXPECT_FALSE(DeleteDosFile(dir.File("game")));
  EXPECT_TRUE(dir.Exists("GAME"));
}

TEST(FileSlotTest, NeverDeletesAFileThatAnOpenSlotHolds) {
  TempDir dir;
  dir.Write("PLAYER.DAT", "");
  // A hard link is a second name for the same file, so the refusal for OTHER.DAT shows that a file
  // is held by its identity, not by the name it was opened under.
  std::filesystem::create_hard_link(dir.File("PLAYER.DAT"), dir.File("OTHER.DAT"));
  FileSlot held = FileSlot::Open(dir.File("player.dat"));
  // Handed on to another slot, as start-up hands the game files to the run.
  FileSlot players = std::move(held);
  EXPECT_TRUE(IsHeldInASlot(dir.File("PLAYER.DAT")));
  for (const char* name : {"PLAYER.DAT", "OTHER.DAT"}) {
    EXPECT_FALSE(DeleteDosFile(dir.File(name))) << name;
    EXPECT_TRUE(dir.Exists(name)) << name;
  }
  // Two slots on one file: it stays held until both are closed.
  FileSlot second = FileSlot::OpenForReading(dir.File("PLAYER.DAT"));
  // Closing one slot must not release the file while another still holds it.
  second.Close();
  EXPECT_TRUE(IsHeldInASlot(dir.File("PLAYER.DAT")));
  players.Close();
  EXPECT_FALSE(IsHeldInASlot(dir.File("PLAYER.DAT")));
  EXPECT_TRUE(DeleteDosFile(dir.File("PLAYER.DAT")));
  EXPECT_FALSE(dir.Exists("PLAYER.DAT"));
}

// Another file put under the name, as restoring a backup or the game writing
// its file anew does.
void ReplaceUnderItsName(const TempDir& dir, const std::string& name, const std::string& bytes) {
  // The rename puts a different file under the name, while an open slot goes on holding the old
  // one. Writing to the name in place would keep the same file and test nothing.
  dir.Write("NEW.TMP", bytes);
  std::filesystem::rename(dir.File("NEW.TMP"), dir.File(name));
}

TEST(FileSlotTest, TellsWhetherItsNameStillNamesTheFileItHolds) {
  TempDir dir;
  dir.Write("PLAYER.DAT", "old");
  FileSlot slot = FileSlot::Open(dir.File("PLAYER.DAT"));
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kSameFile);
  dir.Write("PLAYER.DAT", "rewritten in place");
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kSameFile) << "the same file, written anew";
  ReplaceUnderItsName(dir, "PLAYER.DAT", "new");
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kOtherFile);
  std::filesystem::remove(dir.File("PLAYER.DAT"));
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kNothing);
  std::filesystem::create_directory(dir.File("PLAYER.DAT"));
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kOtherFile);
  slot.Close();
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kSameFile) << "a closed slot has nothing to compare";
}

TEST(FileSlotTest, ReopensOnTheFileNowUnderItsNameKeepingItsHandlers) {
  TempDir dir;
  dir.Write("PLAYER.DAT", "old");
  FileSlot slot = FileSlot::Open(dir.File("player.dat"));
  int failures = 0;
  slot.SetWriteFailureHandler([&](const FileSlot&, const std::string&) { ++failures; });
  ReplaceUnderItsName(dir, "PLAYER.DAT", "new file");
  // Reopening lets go of the replaced file and takes the one now under the name, which holds "new
  // file"; three bytes written at 0 then make it "NEW file".
  ASSERT_TRUE(slot.ReopenAtItsName());
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kSameFile);
  EXPECT_TRUE(slot.Write(0, "NEW"));
  EXPECT_EQ(dir.Read("PLAYER.DAT"), "NEW file");
  EXPECT_TRUE(IsHeldInASlot(dir.File("PLAYER.DAT")));
  EXPECT_FALSE(DeleteDosFile(dir.File("PLAYER.DAT"))) << "the file now held is protected";

  std::filesystem::remove(dir.File("PLAYER.DAT"));
  std::string error;
  // A failed reopening must leave the slot as it was: it keeps the file it held, though the name
  // is gone, and creates no new one as Open would.
  EXPECT_FALSE(slot.ReopenAtItsName(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(dir.Exists("PLAYER.DAT")) << "never created";
  EXPECT_TRUE(slot.IsOpen()) << "the slot keeps what it held";

  dir.Write("OTHER.DAT", "x");
  FileSlot reading = FileSlot::OpenForReading(dir.File("OTHER.DAT"));
  ReplaceUnderItsName(dir, "OTHER.DAT", "y");
  ASSERT_TRUE(reading.ReopenAtItsName());
  reading.SetWriteFailureHandler([&](const FileSlot&, const std::string&) { ++failures; });
  EXPECT_FALSE(reading.Write(0, "z")) << "reopened for reading only, as it was";
  EXPECT_EQ(failures, 1);
}

TEST(FileSlotTest, AFileInMemoryIsReadAndWrittenAsAnyAndTouchesNoDirectory) {
  TempDir dir;
  // The slot's name is relative. With the temporary directory current while the slot is made, a
  // file wrongly created on disk would land there and show in the count of entries below.
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  FileSlot slot = FileSlot::InMemory("PLAYER.DAT", BytesOf("abcdef"));
  std::filesystem::current_path(start);
  ASSERT_TRUE(slot.IsOpen());
  EXPECT_TRUE(slot.IsMemoryBacked());
  EXPECT_FALSE(FileSlot::Open(dir.File("OTHER.DAT")).IsMemoryBacked());
  EXPECT_EQ(slot.Path(), "PLAYER.DAT");
  EXPECT_EQ(slot.Length(), 6u);
  EXPECT_TRUE(slot.Write(4, std::string_view("XYZ")));
  // Three bytes written at offset 4 reach past the 6 held, so the file grows to 7, abcd and XYZ.
  // Reading 9 adds two zeros, as for a file on disk.
  EXPECT_EQ(slot.Read(0, 9), BytesOf(std::string_view("abcdXYZ\0\0", 9)));
  EXPECT_EQ(slot.LengthChecked(), 7u);
  EXPECT_EQ(slot.CompareWithItsName(), FileSlot::AtItsName::kSameFile) << "no name on disk to differ from";
  EXPECT_TRUE(slot.ReopenAtItsName());
  EXPECT_EQ(slot.Length(), 7u) << "reopening keeps the same bytes";
  EXPECT_FALSE(IsRegularDosFile("PLAYER.DAT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "only OTHER.DAT, opened above";

  FileSlot empty = FileSlot::InMemory("EMPTY.DAT", {});
  ASSERT_TRUE(empty.IsOpen());
  EXPECT_EQ(empty.Length(), 0u);
  empty.Close();
  EXPECT_FALSE(empty.IsMemoryBacked());
}

TEST(FileSlotTest, FillingAFileInMemoryIsNoWriteThatAFaultCounts) {
  // Armed before the slot is made: if filling it counted as a write, the fault would strike there
  // and the write below would succeed.
  write_faults::FailWrite(1);
  FileSlot slot = FileSlot::InMemory("VORN.EXE", BytesOf("old"));
  EXPECT_EQ(slot.Read(0, 3), BytesOf("old"));
  EXPECT_FALSE(slot.Write(0, std::string_view("new"))) << "the first write of the program's own fails";
  write_faults::Disarm();
  EXPECT_TRUE(slot.Write(0, std::string_view("new")));
  EXPECT_EQ(slot.Read(0, 3), BytesOf("new"));
}

}  // namespace
}  // namespace vyk

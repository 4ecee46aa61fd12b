/*
 * Checks the three steps from a drop file to the caller's details: DropFileKindOf picks the format
 * from the file name, ParseDropFile reads the text by line position, and ReadDropFile does both
 * for a path after checking the file itself. Failures come back as a Result whose message says
 * what was wrong, and the tests look for a telling part of it. The sample texts are built by
 * helpers, since a value counts only by the line it stands on.
 */
#include "door/drop_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace vyk {
namespace {

// Ends every line with CR LF, the last one too. The strings are copied into the result, so a
// caller may pass the c_str() of a temporary.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

const std::string kDoor32 = Lines({"2", "7", "38400", "Mystic 1.12", "4", "Jo Sysop", "The Keeper", "255", "45", "1", "1"});

// Fills 52 lines with "0" except the six that the parser's results are checked against: port (1),
// name (10), level (15), minutes (19), graphics (20) and alias (36). The filler keeps these on
// their places; one line more or less would shift every value after it.
std::string DoorSys(const char* port, const char* graphics) {
  std::string text;
  for (int line = 1; line <= 52; ++line) {
    const std::string value = line == 1    ? port
                              : line == 10 ? "JO SYSOP"
                              : line == 15 ? "110"
                              : line == 19 ? "30"
                              : line == 20 ? graphics
                              : line == 36 ? "Keeper"
                                           : "0";
    text += value + "\r\n";
  }
  return text;
}

const std::string kDorinfo =
    Lines({"Test BBS", "Sy", "Sop", "COM0", "0 BAUD,N,8,1", "0", "JO", "SYSOP", "Here", "1", "90", "20", "-1"});

TEST(DropFile, EachKindGivesTheCallerTheLevelAndTheTime) {
  struct Case {
    const char* name;
    DropFileKind kind;
    std::string text;
    CommType comm;
    std::optional<int> socket;
    const char* callerName;
    const char* alias;
    int level;
    int minutes;
    bool ansi;
  };
  // A socket is expected only for telnet; local and serial callers have none. The last case also
  // leaves the alias line empty, and the name "Ann" stands in for it.
  const Case cases[] = {
      {"DOOR32.SYS", DropFileKind::kDoor32, kDoor32, CommType::kTelnet, 7, "Jo Sysop", "The Keeper", 255, 45, true},
      {"DOOR.SYS, local", DropFileKind::kDoorSys, DoorSys("COM0:", "GR"), CommType::kLocal, std::nullopt, "JO SYSOP",
       "Keeper", 110, 30, true},
      {"DOOR.SYS, serial, no ANSI", DropFileKind::kDoorSys, DoorSys("COM2:", "NG"), CommType::kSerial, std::nullopt,
       "JO SYSOP", "Keeper", 110, 30, false},
      {"DORINFO1.DEF", DropFileKind::kDorinfo, kDorinfo, CommType::kLocal, std::nullopt, "JO SYSOP", "JO SYSOP", 90,
       20, true},
      {"LF line ends", DropFileKind::kDoor32, "2\n5\n0\nX\n1\nAnn\n\n10\n5\n1\n1\n", CommType::kTelnet, 5, "Ann",
       "Ann", 10, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<DropFile> drop = ParseDropFile(c.kind, c.text);
    // Stops here on a refusal, because the lines below read the value through drop.
    ASSERT_TRUE(drop) << drop.message();
    EXPECT_EQ(drop->comm, c.comm);
    EXPECT_EQ(drop->socket, c.socket);
    EXPECT_EQ(drop->name, c.callerName);
    EXPECT_EQ(drop->alias, c.alias);
    EXPECT_EQ(drop->level, c.level);
    EXPECT_EQ(drop->minutesLeft, c.minutes);
    EXPECT_EQ(drop->ansi, c.ansi);
  }
}

TEST(DropFile, AFileThatIsWrongIsRefusedNamingItsLine) {
  struct Case {
    const char* name;
    DropFileKind kind;
    std::string text;
    const char* said;
  };
  // A number must fill its whole line, so "12x" is refused and not read as 12. In the case without
  // a name, dropping the control bytes leaves a single space, which counts as no name.
  const Case cases[] = {
      {"too short", DropFileKind::kDoor32, Lines({"2", "7", "0", "X", "1"}), "ends before line 6"},
      {"empty", DropFileKind::kDorinfo, "", "ends before line 4"},
      {"a level that is no number", DropFileKind::kDoor32,
       Lines({"2", "7", "0", "X", "1", "A", "B", "12x", "5", "1", "1"}), "line 8"},
      {"a negative level", DropFileKind::kDoor32, Lines({"2", "7", "0", "X", "1", "A", "B", "-5", "5", "1", "1"}),
       "line 8"},
      {"a level beyond any", DropFileKind::kDoor32,
       Lines({"2", "7", "0", "X", "1", "A", "B", "99999999999", "5", "1", "1"}), "line 8"},
      {"an unknown comm type", DropFileKind::kDoor32, Lines({"9", "7", "0", "X", "1", "A", "B", "5", "5", "1", "1"}),
       "line 1"},
      {"telnet without a socket", DropFileKind::kDoor32,
       Lines({"2", "sock", "0", "X", "1", "A", "B", "5", "5", "1", "1"}), "line 2"},
      {"no name at all", DropFileKind::kDoor32, Lines({"2", "7", "0", "X", "1", "\x01\x02 \x7f", "", "5", "5", "1", "1"}),
       "no caller's name"},
      {"no COM port", DropFileKind::kDorinfo,
       Lines({"B", "S", "S", "LPT1", "0", "0", "JO", "S", "H", "1", "90", "20", "-1"}), "line 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<DropFile> drop = ParseDropFile(c.kind, c.text);
    ASSERT_FALSE(drop);
    EXPECT_NE(drop.message().find(c.said), std::string::npos) << drop.message();
  }
}

TEST(DropFile, NamesKeepOnlyPrintableAsciiAndAreCut) {
  // Only the ESC byte of the colour sequence goes; its "[31m" is printable and stays in the name.
  // The alias of 100 letters and one byte above ASCII is cut to 60.
  const std::string text =
      Lines({"2", "7", "0", "X", "1", "Jo\x1b[31m Sys\x07op", (std::string(100, 'k') + "\xE9").c_str(), "5", "5", "1",
             "1"});
  const Result<DropFile> drop = ParseDropFile(DropFileKind::kDoor32, text);
  ASSERT_TRUE(drop) << drop.message();
  EXPECT_EQ(drop->name, "Jo[31m Sysop");
  EXPECT_EQ(drop->alias, std::string(60, 'k'));
}

TEST(DropFile, TheKindIsTakenFromTheNameInAnyCase) {
  EXPECT_EQ(DropFileKindOf("door32.sys"), DropFileKind::kDoor32);
  EXPECT_EQ(DropFileKindOf("Door.Sys"), DropFileKind::kDoorSys);
  EXPECT_EQ(DropFileKindOf("DORINFO1.DEF"), DropFileKind::kDorinfo);
  EXPECT_EQ(DropFileKindOf("dorinfo3.def"), DropFileKind::kDorinfo);
  EXPECT_FALSE(DropFileKindOf("CHAIN.TXT"));
  // The whole name has to match, not just its beginning.
  EXPECT_FALSE(DropFileKindOf("DOOR32.SYS.bak"));
}

TEST(DropFile, OnlyASmallRegularFileIsRead) {
  test::TempDir dir;
  // The temporary stream is closed at the end of this statement, so all 70000 bytes are in the
  // file before it is read.
  std::ofstream(dir.File("DOOR32.SYS")) << std::string(70000, '1');
  const Result<DropFile> large = ReadDropFile(dir.File("DOOR32.SYS"));
  ASSERT_FALSE(large);
  EXPECT_NE(large.message().find("too large"), std::string::npos) << large.message();
  // create_directory makes one level at a time, so the parent has to come first.
  std::filesystem::create_directory(dir.File("sub/"));
  std::filesystem::create_directory(dir.File("sub/DOOR.SYS"));
  const Result<DropFile> folder = ReadDropFile(dir.File("sub/DOOR.SYS"));
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.message().find("no regular file"), std::string::npos) << folder.message();
  // No such file was created, yet the message is about the name: the kind is settled before the
  // file is looked at.
  const Result<DropFile> other = ReadDropFile(dir.File("CALLINFO.BBS"));
  ASSERT_FALSE(other);
  EXPECT_NE(other.message().find("no drop file VYK knows"), std::string::npos) << other.message();
  // A small file with a lower-case name is accepted. Where the file system ignores case, this
  // truncates the large file from above, so the result is the same.
  std::ofstream(dir.File("door32.sys")) << kDoor32;
  EXPECT_TRUE(ReadDropFile(dir.File("door32.sys")));
}

}  // namespace
}  // namespace vyk

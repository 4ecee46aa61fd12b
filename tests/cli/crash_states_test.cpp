// Saves and imports, their file operations recorded, and every state a
// crash during them could leave on the disk built from the record: the next
// start finds each game file as it was or as the save left it, and no
// journal behind. Unlike a kill at each write (the kernel keeps every write
// that completed), this finds a sync missing or made too late.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands/export_command.h"
#include "cli/commands/import_command.h"
#include "save/game_file_writer.h"
#include "save/journal_rollback.h"
#include "platform/operation_record.h"
#include "support/crash_states.h"
#include "support/temp_dir.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

constexpr const char* kGameFiles[] = {"PLAYER.DAT", "VENEMY.DAT", "VORN.EXE", "VORN.OVR"};

struct CrashCase {
  std::string name;
  // Runs the save in the game directory; true when it succeeded.
  std::function<bool(const std::string& game)> save;
};

bool Import(const std::string& game, const std::string& what, const std::string& input) {
  const std::vector<std::string> arguments = {"import", what, "-", "--game", game};
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCommandLine(arguments, in, out, err);
  EXPECT_EQ(err.str().find("vyk: could not"), std::string::npos) << err.str();
  return status == 0;
}

// What the account editor hands the writer when two accounts were changed
// (one of them by two ranges over one another) and a new one added behind
// the last.
bool PlayerSave(const std::string& game) {
  FileSlot players = FileSlot::Open(game + "PLAYER.DAT");
  const std::uint64_t length = players.Length();
  const std::vector<FileRange> ranges = {
      {&players, 1 * 236 + 4, Bytes(30, 'x')},
      {&players, 3 * 236, Bytes(236, 'y')},
      {&players, 3 * 236 + 5, Bytes(12, 'w')},
      {&players, length, Bytes(236, 'z')},
  };
  return WriteGameFileRanges(ranges);
}

test::DiskFiles GameFilesIn(const std::string& game) {
  test::DiskFiles files;
  for (const char* name : kGameFiles) files[game + name] = test::ReadWholeFile(game + name);
  return files;
}

std::string NameOfPath(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Puts the state on the disk: the game files written over in place (they
// keep their inodes, which the journal names), the journal there or not.
// `onDisk` is what the disk holds now; a file that holds its bytes already
// is left as it is.
void Lay(const test::DiskFiles& state, const test::DiskFiles& universe, const test::TempDir& dir, const test::DiskFiles& onDisk) {
  for (const auto& [path, unused] : universe) {
    const auto wanted = state.find(path);
    const auto held = onDisk.find(path);
    const std::string name = path.substr(dir.Path().size());
    if (wanted == state.end()) {
      ::unlink(path.c_str());
    } else if (held == onDisk.end() || held->second != wanted->second) {
      dir.Write(name, wanted->second);
    }
  }
}

// Which files of the state are old, new or neither, and which are not there.
std::string Described(const test::DiskFiles& state, const test::DiskFiles& before, const test::DiskFiles& after) {
  std::string text;
  for (const auto& [path, bytes] : state) {
    const bool old = before.contains(path) && before.at(path) == bytes;
    const bool fresh = after.contains(path) && after.at(path) == bytes;
    text += NameOfPath(path) + (old ? " old" : fresh ? " new" : " (" + std::to_string(bytes.size()) + " bytes, neither)") + "; ";
  }
  return text;
}

class CrashStates : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashStates, EveryStateACrashCouldLeaveComesBackAsTheOldFilesOrTheNew) {
  test::TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string game = dir.File("game/");
  const test::DiskFiles before = GameFilesIn(game);
  operation_record::Start();
  const bool saved = GetParam().save(game);
  const std::vector<operation_record::Operation> operations = operation_record::Stop();
  ASSERT_TRUE(saved);
  const test::DiskFiles after = GameFilesIn(game);
  ASSERT_NE(before, after);
  ASSERT_FALSE(operations.empty());

  // Only the files the operations touch: the others never change.
  test::DiskFiles universe;
  for (const operation_record::Operation& operation : operations) {
    if (operation.kind != operation_record::Operation::Kind::kSyncDirectory) universe[operation.path];
  }
  const auto touched = [&](const test::DiskFiles& files) {
    test::DiskFiles kept;
    for (const auto& [path, bytes] : files) {
      if (universe.contains(path)) kept[path] = bytes;
    }
    return kept;
  };
  const test::DiskFiles old = touched(before);
  const test::DiskFiles fresh = touched(after);
  const std::vector<test::DiskFiles> states = test::CrashStates(old, operations);
  std::size_t cameBackOld = 0;
  test::DiskFiles onDisk = fresh;
  for (std::size_t k = 0; k < states.size(); ++k) {
    SCOPED_TRACE("crash state " + std::to_string(k) + " of " + std::to_string(states.size()));
    Lay(states[k], universe, dir, onDisk);
    for (const FoundJournal& found : RollBackInterruptedSaves(game)) {
      EXPECT_TRUE(found.settled) << found.message;
    }
    onDisk.clear();
    for (const auto& [path, unused] : old) onDisk[path] = test::ReadWholeFile(path);
    const bool cameBack = onDisk == old;
    EXPECT_TRUE(cameBack || onDisk == fresh) << "neither old nor new, from a crash that left " << Described(states[k], old, fresh);
    for (const char* name : kGameFiles) EXPECT_FALSE(dir.Exists(std::string("game/") + name + "-journal"));
    cameBackOld += cameBack ? 1 : 0;
  }
  const test::DiskFiles end = GameFilesIn(game);
  EXPECT_TRUE(end == before || end == after);
  EXPECT_GT(cameBackOld, 0u);
  EXPECT_LT(cameBackOld, states.size());
  std::cout << "[ states   ] " << GetParam().name << ": " << operations.size() << " operations, " << states.size()
            << " crash states, " << cameBackOld << " came back old\n";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, CrashStates,
    ::testing::Values(CrashCase{"PlayerSave", PlayerSave},
                      CrashCase{"PlayerImport",
                                [](const std::string& game) {
                                  return Import(game, "players",
                                                R"([{"account": 1, "Gems": 77}, {"account": 3, "PlayerName": "Crash Tester"}, {"account": 5, "Gems": 4321}])");
                                }},
                      // More writes between two syncs than are tried in every subset.
                      CrashCase{"EveryAccountImport",
                                [](const std::string& game) {
                                  std::string input = "[";
                                  for (int account = 0; account < 8; ++account) {
                                    input += (account > 0 ? ", " : "") + std::string("{\"account\": ") + std::to_string(account) +
                                             ", \"Gems\": " + std::to_string(900 + account) + ", \"PlayerName\": \"Crash " +
                                             std::to_string(account) + "\"}";
                                  }
                                  return Import(game, "players", input + "]");
                                }},
                      CrashCase{"TextsInBothFiles",
                                [](const std::string& game) {
                                  return Import(game, "texts",
                                                R"({"chat": {"Header": "# "}, "dragon": {"Name": "Quillback"}, "looks": {"7": "Ink-stained"}})");
                                }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vyk

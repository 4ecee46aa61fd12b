// Imports through the journal: each write failed in turn, and the process
// ended at each write in turn; the next command finds the game as it was,
// or whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands/export_command.h"
#include "cli/commands/import_command.h"
#include "platform/write_faults.h"
#include "support/emulator.h"
#include "support/killed_process.h"
#include "support/save_faults.h"
#include "support/temp_dir.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

// One import to break off at each of its writes. `name` becomes the test's suffix, `what` is the
// kind given to the command, and `input` is the JSON it reads from standard input.
struct ImportCase {
  std::string name;
  std::string what;
  std::string input;
  // The journal's, then one per changed stretch (for accounts, one per run
  // of changed fields that adjoin: no byte between them is written).
  int writes;
};

// A sample game in a temporary directory of its own. A trial that builds a new one starts from the
// same bytes, whatever an earlier trial left behind.
struct Game {
  test::TempDir dir;
  Game() { EXPECT_TRUE(sample::WriteSampleGame(dir.Path())); }

  int Run(const ImportCase& import, std::string& err) const {
    const std::vector<std::string> arguments = {"import", import.what, "-", "--game", dir.File("game/")};
    std::istringstream in(import.input);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunCommandLine(arguments, in, out, errors);
    err = errors.str();
    return status;
  }
  // What a command that only reads sees, after it has undone what it found.
  std::string ExportErrors() const {
    // Exporting the players serves for every kind of import: the tests expect it to undo a
    // cut-short save of monsters or texts as well. Its output is dropped, and only the notice of
    // the undoing is returned.
    const std::vector<std::string> arguments = {"export", "players", "--game", dir.File("game/")};
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunCommandLine(arguments, in, out, errors), 0);
    return errors.str();
  }
  std::string Files() const {
    std::string all;
    // The bar after each file keeps a byte that moved from the end of one to the start of the next
    // from going unnoticed. Journals are not part of the result.
    for (const char* name : {"PLAYER.DAT", "VENEMY.DAT", "VORN.EXE", "VORN.OVR"}) all += dir.Read(std::string("game/") + name) + "|";
    return all;
  }
};

class ImportJournal : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportJournal, EachFailedWriteLeavesTheGameAsItWasAndTheNextImportWritesItAll) {
  const ImportCase& import = GetParam();
  std::string whole;
  {
    Game game;
    std::string err;
    ASSERT_EQ(game.Run(import, err), 0) << err;
    whole = game.Files();
  }
  // The loop goes one past the expected number of writes. In that last round no write is left to
  // fail, so the import must succeed, which proves that import.writes is neither too small nor too
  // large.
  for (int failing = 1; failing <= import.writes + 1; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    Game game;
    const std::string before = game.Files();
    std::string err;
    int status = 0;
    {
      // Lives only in this block, so the second import below runs with writes working again.
      const test::FailingWrite failingWrite(failing);
      status = game.Run(import, err);
      if (!write_faults::Struck()) {
        EXPECT_EQ(failing, import.writes + 1) << "the import's number of writes";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(game.Files(), whole);
        continue;
      }
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("vyk: could not write " + game.dir.File("game/")), std::string::npos) << err;
    EXPECT_EQ(game.Files(), before);
    // The same game is used again on purpose: what the failed import leaves must not hinder the
    // next one.
    EXPECT_EQ(game.Run(import, err), 0) << err;
    EXPECT_EQ(game.Files(), whole);
  }
}

TEST_P(ImportJournal, AnImportEndedAtEachWriteIsUndoneByTheNextCommand) {
  VYK_SKIP_UNDER_EMULATOR("a child process that ends mid-save");
  const ImportCase& import = GetParam();
  // The loop has no bound of its own. It returns once the child finishes its import unharmed, and
  // the ASSERT_LT at the end stops it if that comes later than import.writes + 1.
  for (int ending = 1;; ++ending) {
    SCOPED_TRACE("the process ends at write " + std::to_string(ending));
    Game game;
    const std::string before = game.Files();
    std::string whole;
    // The import runs in a child process because the fault ends the whole process; the parent sees
    // only the exit status and the files.
    const int status = test::ExitStatusOfChild([&] {
      write_faults::EndProcessAtWrite(ending, test::kEndedMidSave);
      std::string err;
      game.Run(import, err);
    });
    // Must come before the files are compared, since this command is what undoes the broken
    // import.
    const std::string told = game.ExportErrors();
    if (status == 0) {
      EXPECT_EQ(told, "");
      EXPECT_EQ(ending, import.writes + 1);
      EXPECT_NE(game.Files(), before);
      return;
    }
    ASSERT_EQ(status, test::kEndedMidSave);
    EXPECT_EQ(game.Files(), before);
    EXPECT_TRUE(told.starts_with("vyk: ")) << told;
    // One line even where the import changes two files, as the texts case does.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    ASSERT_LT(ending, import.writes + 1);
  }
}

// A large import: 2000 accounts changed across a file of 2.8 MB, so that
// the journal is written in many pieces and the file gets two fields of
// each account, apart.
struct LargeImport {
  static constexpr int kAccounts = 12000;
  static constexpr int kChanged = 2000;
  // One write for the journal and two for each changed account, 1 + 2 * 2000 = 4001, because the
  // gems and the name do not adjoin.
  static constexpr int kWrites = 1 + 2 * kChanged;
  // The first writes, one in the middle, the last, and none.
  static constexpr int kEndings[] = {1, 2, 3, 4, 5, kWrites / 2, kWrites, 1 << 30};

  static ImportCase Input() {
    std::string input = "[";
    for (int k = 0; k < kChanged; ++k) {
      // Every sixth account is changed, from 0 to 11994, which spreads the writes over the whole
      // file and stays below kAccounts. The gems stay within 20000 to 20699, so they fit a signed
      // 16-bit field.
      input += (k > 0 ? "," : "") + std::string("{\"account\": ") + std::to_string(k * 6) +
               ", \"Gems\": " + std::to_string(20000 + k % 700) + ", \"PlayerName\": \"Ledger " + std::to_string(k) + "\"}";
    }
    return {"Large", "players", input + "]", kWrites};
  }
  // Replaces the accounts with copies of the first one, 12000 * 236 = 2832000 bytes. It has to run
  // before the bytes to compare with are taken.
  static void Grow(const Game& game) {
    const std::string one = game.dir.Read("game/PLAYER.DAT").substr(0, 236);
    std::string all;
    for (int k = 0; k < kAccounts; ++k) all += one;
    game.dir.Write("game/PLAYER.DAT", all);
  }
};

TEST(ImportJournalOfALargeFile, AnImportEndedAtEachOfItsWritesIsUndoneByTheNextCommand) {
  VYK_SKIP_UNDER_EMULATOR("a child process that ends mid-save");
  const ImportCase import = LargeImport::Input();
  std::string whole;
  for (const int ending : LargeImport::kEndings) {
    SCOPED_TRACE("the process ends at write " + std::to_string(ending));
    Game game;
    LargeImport::Grow(game);
    const std::string before = game.Files();
    const int status = test::ExitStatusOfChild([&] {
      write_faults::EndProcessAtWrite(ending, test::kEndedMidSave);
      std::string err;
      game.Run(import, err);
    });
    const std::string told = game.ExportErrors();
    if (ending <= LargeImport::kWrites) {
      EXPECT_EQ(status, test::kEndedMidSave) << "the import's number of writes";
    }
    if (status == 0) {
      EXPECT_EQ(told, "");
      EXPECT_NE(game.Files(), before);
      if (!whole.empty()) {
        EXPECT_EQ(game.Files(), whole);
      }
      whole = game.Files();
      continue;
    }
    ASSERT_EQ(status, test::kEndedMidSave);
    EXPECT_EQ(game.Files(), before);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  }
  // Only a child that finished its import fills this, so an empty text means that no round ran to
  // the end.
  EXPECT_NE(whole, "") << "the import that was not ended";
}

TEST(ImportJournalOfALargeFile, EachFailedWriteIsUndoneAtOnce) {
  const ImportCase import = LargeImport::Input();
  for (const int ending : LargeImport::kEndings) {
    // Brings the huge last entry down to 4002, one past the last write, so that the round in which
    // nothing fails also checks the count exactly.
    const int failing = std::min(ending, LargeImport::kWrites + 1);
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    Game game;
    LargeImport::Grow(game);
    const std::string before = game.Files();
    std::string err;
    const test::FailingWrite failingWrite(failing);
    const int status = game.Run(import, err);
    if (!write_faults::Struck()) {
      EXPECT_EQ(failing, LargeImport::kWrites + 1) << "the import's number of writes";
      EXPECT_EQ(status, 0);
      continue;
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("vyk: could not write " + game.dir.File("game/")), std::string::npos) << err;
    EXPECT_EQ(game.Files(), before);
    // The failing import has to undo its writes and remove the journal itself; no further command
    // runs here to do it, unlike after a process that ended.
    EXPECT_FALSE(std::filesystem::exists(game.dir.File("game/PLAYER.DAT-journal")));
  }
}

// The last number counts the journal's write too: three accounts with one field each give 1 + 3 =
// 4, two monsters 1 + 2 = 3, and three texts spread over two files 1 + 3 = 4. A changed input
// needs its number changed with it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ImportJournal,
    ::testing::Values(ImportCase{"Players", "players",
                                 R"([{"account": 1, "Gems": 77}, {"account": 3, "PlayerName": "Journal Keeper"}, {"account": 5, "Gems": 4321}])", 4},
                      ImportCase{"Monsters", "monsters", R"([{"record": 2, "Strength": 222}, {"record": 40, "Name": "Ledger Wyrm"}])", 3},
                      ImportCase{"TextsInBothFiles", "texts",
                                 R"({"chat": {"Header": "# "}, "dragon": {"Name": "Quillback"}, "looks": {"7": "Ink-stained"}})", 4}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vyk

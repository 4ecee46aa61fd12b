// Imports and saves while a stand-in for the game rewrites whole records in
// place beside them, with record locks as dosemu2 makes them and with none:
// no write of the game's is lost, and beside a game that locks, none of
// VYK's either; an import ended midway is undone by the next command while
// the game goes on writing, and still nothing of the game's is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "platform/write_faults.h"
#include "players/player_record.h"
#include "players/player_table.h"
#include "sample_game/sample_game.h"
#include "support/killed_process.h"
#include "support/stand_in_game.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

namespace f = player_fields;

constexpr std::uint64_t kAccounts = 10000;

struct Board {
  test::TempDir dir;
  std::string players;
  Board() {
    EXPECT_TRUE(sample::WriteSampleGame(dir.Path()));
    players = dir.File("game/PLAYER.DAT");
    const std::string one = dir.Read("game/PLAYER.DAT").substr(0, kPlayerRecordSize);
    std::string all;
    for (std::uint64_t k = 0; k < kAccounts; ++k) all += one;
    dir.Write("game/PLAYER.DAT", all);
  }
  int Run(const std::vector<std::string>& arguments, const std::string& input, std::string& err) const {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--game", dir.File("game/")});
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunCommandLine(all, in, out, errors);
    err = errors.str();
    return status;
  }
  // The accounts whose gems are not `gems(account)`.
  template <typename Gems>
  std::uint64_t GemsOtherThan(Gems gems) const {
    const std::string bytes = dir.Read("game/PLAYER.DAT");
    std::uint64_t other = 0;
    for (std::uint64_t k = 0; k < kAccounts; ++k) {
      const std::size_t at = k * kPlayerRecordSize + f::Gems.offset;
      const auto held = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
      if (held != gems(k)) ++other;
    }
    return other;
  }
};

std::int16_t ImportedGems(std::uint64_t account) { return static_cast<std::int16_t>(1000 + account % 500); }

std::string EveryAccountsGems() {
  std::string input = "[";
  for (std::uint64_t k = 0; k < kAccounts; ++k) {
    input += (k > 0 ? "," : "") + std::string("{\"account\":") + std::to_string(k) + ",\"Gems\":" + std::to_string(ImportedGems(k)) + "}";
  }
  return input + "]";
}

void WaitForWrites(const test::StandInGame& game, std::uint64_t writes) {
  for (int i = 0; i < 5000 && game.Writes() < writes; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(BesideTheGame, AnImportOfEveryAccountLosesNoWriteOfTheGamesNorOfItsOwn) {
  struct Trial {
    bool locks;
    int run;
  };
  for (const Trial trial : {Trial{true, 1}, Trial{true, 2}, Trial{true, 3}, Trial{false, 1}}) {
    SCOPED_TRACE(std::string(trial.locks ? "a game that locks its records" : "a game that locks nothing") + ", run " +
                 std::to_string(trial.run));
    Board board;
    test::StandInGame game(board.players, kPlayerRecordSize, kAccounts, f::GoldOnHand.offset, trial.locks);
    WaitForWrites(game, 100);
    std::string err;
    const std::uint64_t before = game.Writes();
    EXPECT_EQ(board.Run({"import", "players", "-", "-q"}, EveryAccountsGems(), err), 0) << err;
    const std::uint64_t during = game.Writes() - before;
    game.Stop();
    EXPECT_GT(during, 0u) << "the game wrote while the import ran";
    EXPECT_EQ(game.LostWrites().size(), 0u) << "of " << game.Writes() << " writes of the game's";
    // The game rewrites the gems as it read them: one that locks nothing can
    // put back what it read before VYK's write.
    const std::uint64_t lostOfVyk = board.GemsOtherThan(ImportedGems);
    if (trial.locks) {
      EXPECT_EQ(lostOfVyk, 0u);
    }
    std::cout << "[ beside   ] " << (trial.locks ? "locking" : "lockless") << " game: " << during
              << " game writes during the import, " << game.LostWrites().size() << " lost; " << lostOfVyk
              << " of VYK's " << kAccounts << " lost\n";
  }
}

TEST(BesideTheGame, AnEditorSaveLosesNoWriteOfTheGames) {
  for (const bool locks : {true, false}) {
    SCOPED_TRACE(locks ? "a game that locks its records" : "a game that locks nothing");
    Board board;
    FileSlot file = FileSlot::Open(board.players);
    PlayerTable table = *LoadPlayerTable(file);
    for (std::uint64_t k = 0; k < kAccounts; k += 37) table.RecordToChange(k).Set(f::Gems, ImportedGems(k));
    test::StandInGame game(board.players, kPlayerRecordSize, kAccounts, f::GoldOnHand.offset, locks);
    WaitForWrites(game, 100);
    EXPECT_TRUE(SavePlayerTable(table, file));
    WaitForWrites(game, game.Writes() + 100);
    game.Stop();
    EXPECT_EQ(game.LostWrites().size(), 0u) << "of " << game.Writes() << " writes of the game's";
  }
}

// The import ends at a write of its own midway; the export after it undoes
// it while the game goes on writing.
TEST(BesideTheGame, AnImportEndedMidwayIsUndoneWhileTheGameWritesAndNoWriteOfTheGamesIsLost) {
  for (const bool locks : {true, false}) {
    SCOPED_TRACE(locks ? "a game that locks its records" : "a game that locks nothing");
    Board board;
    const std::string before = board.dir.Read("game/PLAYER.DAT");
    const auto gemsBefore = [&](std::uint64_t k) {
      const std::size_t at = k * kPlayerRecordSize + f::Gems.offset;
      return static_cast<std::int16_t>(static_cast<std::uint8_t>(before[at]) | (static_cast<std::uint8_t>(before[at + 1]) << 8));
    };
    test::StandInGame game(board.players, kPlayerRecordSize, kAccounts, f::GoldOnHand.offset, locks);
    WaitForWrites(game, 100);
    const int status = test::ExitStatusOfChild([&] {
      write_faults::EndProcessAtWrite(3000, test::kEndedMidSave);
      std::string err;
      board.Run({"import", "players", "-", "-q"}, EveryAccountsGems(), err);
    });
    EXPECT_EQ(status, test::kEndedMidSave);
    EXPECT_TRUE(board.dir.Exists("game/PLAYER.DAT-journal"));
    std::string err;
    EXPECT_EQ(board.Run({"export", "players"}, "", err), 0) << err;
    EXPECT_TRUE(err.starts_with("vyk: Undid a save cut short into PLAYER.DAT")) << err;
    WaitForWrites(game, game.Writes() + 100);
    game.Stop();
    EXPECT_FALSE(board.dir.Exists("game/PLAYER.DAT-journal"));
    EXPECT_EQ(game.LostWrites().size(), 0u) << "of " << game.Writes() << " writes of the game's";
    // A game that locks nothing writes back a whole record it read before
    // the roll-back, so now and then it puts the import's value back itself;
    // only a locking game keeps it out.
    if (locks) {
      EXPECT_EQ(board.GemsOtherThan(gemsBefore), 0u) << "the import undone";
    }
    std::cout << "[ beside   ] " << (locks ? "locking" : "lockless") << " game, import ended and undone: "
              << game.Writes() << " game writes, " << game.LostWrites().size() << " lost\n";
  }
}

}  // namespace
}  // namespace vyk

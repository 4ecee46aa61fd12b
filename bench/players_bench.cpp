#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/screen.h"
#include "platform/file_slot.h"
#include "players/player_list.h"
#include "players/player_record.h"
#include "players/player_table.h"
#include "tools/sample_game/sample_players.h"

namespace vyk {
namespace {

constexpr int kAccounts = 100000;

// A PLAYER.DAT of 100,000 sample accounts in a directory of its own.
class LargePlayerFile {
 public:
  LargePlayerFile() {
    directory_ = std::filesystem::temp_directory_path() / ("vyk-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory_);
    const Bytes bytes = sample::SamplePlayerFile(kAccounts);
    std::ofstream out(directory_ / "PLAYER.DAT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~LargePlayerFile() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  std::string Path() const { return (directory_ / "PLAYER.DAT").string(); }

 private:
  std::filesystem::path directory_;
};

const LargePlayerFile& PlayerFile() {
  static const LargePlayerFile file;
  return file;
}

void LoadLargePlayerTable(benchmark::State& state) {
  const FileSlot slot = FileSlot::Open(PlayerFile().Path());
  for (auto _ : state) {
    PlayerTable table = *LoadPlayerTable(slot);
    benchmark::DoNotOptimize(table.Count());
  }
  state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(LoadLargePlayerTable)->Unit(benchmark::kMillisecond);

// The whole listing from the first account to the last, every row scrolling
// through the screen as the List command prints it.
void ListEveryAccount(benchmark::State& state) {
  const FileSlot slot = FileSlot::Open(PlayerFile().Path());
  const PlayerTable table = *LoadPlayerTable(slot);
  Screen screen;
  for (auto _ : state) {
    ListAccounts(screen, table, 0, table.Highest());
    benchmark::DoNotOptimize(screen.CellAt(kScreenRows - 1, 10));
  }
  state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(ListEveryAccount)->Unit(benchmark::kMillisecond);

// Load, change one account near the end, save: only that record is written.
void SaveAfterOneChange(benchmark::State& state) {
  FileSlot slot = FileSlot::Open(PlayerFile().Path());
  std::int16_t gems = 0;
  for (auto _ : state) {
    PlayerTable table = *LoadPlayerTable(slot);
    table.Record(kAccounts - 10).Set(player_fields::Gems, ++gems);
    benchmark::DoNotOptimize(SavePlayerTable(table, slot));
  }
}
BENCHMARK(SaveAfterOneChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vyk

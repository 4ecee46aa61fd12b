// Loading, listing and saving large PLAYER.DAT files, and the memory a
// load, a change, an Add and a save take, measured in a child process next to
// the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_memory.h"
#include "console/screen.h"
#include "history/first_write_backup.h"
#include "measured_program.h"
#include "paired_runs.h"
#include "platform/files/file_slot.h"
#include "players/player_list.h"
#include "players/player_record.h"
#include "players/player_table.h"
#include "sample_game/sample_players.h"

namespace vyk {
namespace {

// A PLAYER.DAT of sample accounts in a directory of its own.
class LargePlayerFile {
 public:
  explicit LargePlayerFile(int accounts) : accounts_(accounts) {
    directory_ = std::filesystem::temp_directory_path() /
                 ("vyk-bench-" + std::to_string(::getpid()) + "-" + std::to_string(accounts));
    std::filesystem::create_directories(directory_);
    const Bytes bytes = sample::SamplePlayerFile(accounts);
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~LargePlayerFile() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  std::string Path() const { return (directory_ / "PLAYER.DAT").string(); }
  int Accounts() const { return accounts_; }
  std::uint64_t Size() const { return static_cast<std::uint64_t>(accounts_) * kPlayerRecordSize; }
  // Back to its own accounts after a save that added one.
  void Restore() const { std::filesystem::resize_file(Path(), Size()); }

 private:
  int accounts_;
  std::filesystem::path directory_;
};

const LargePlayerFile& PlayerFile(std::int64_t accounts) {
  static std::map<std::int64_t, std::unique_ptr<LargePlayerFile>> files;
  std::unique_ptr<LargePlayerFile>& entry = files[accounts];
  if (!entry) entry = std::make_unique<LargePlayerFile>(static_cast<int>(accounts));
  return *entry;
}

void LoadLargePlayerTable(benchmark::State& state) {
  const LargePlayerFile& file = PlayerFile(state.range(0));
  const FileSlot slot = FileSlot::Open(file.Path());
  for (auto _ : state) {
    PlayerTable table = *LoadPlayerTable(slot);
    benchmark::DoNotOptimize(table.Count());
  }
  state.SetItemsProcessed(state.iterations() * file.Accounts());
}
BENCHMARK(LoadLargePlayerTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The whole listing from the first account to the last, every row scrolling
// through the screen as the List command prints it.
void ListEveryAccount(benchmark::State& state) {
  const LargePlayerFile& file = PlayerFile(100000);
  const FileSlot slot = FileSlot::Open(file.Path());
  const PlayerTable table = *LoadPlayerTable(slot);
  Screen screen;
  for (auto _ : state) {
    ListAccounts(screen, table, 0, table.Highest());
    benchmark::DoNotOptimize(screen.CellAt(kScreenRows - 1, 10));
  }
  state.SetItemsProcessed(state.iterations() * file.Accounts());
}
BENCHMARK(ListEveryAccount)->Unit(benchmark::kMillisecond);

// Load, change one account near the end, save: only that record is written.
void SaveAfterOneChange(benchmark::State& state) {
  const LargePlayerFile& file = PlayerFile(state.range(0));
  FileSlot slot = FileSlot::Open(file.Path());
  std::int16_t gems = 0;
  for (auto _ : state) {
    PlayerTable table = *LoadPlayerTable(slot);
    table.RecordToChange(static_cast<std::size_t>(file.Accounts() - 10)).Set(player_fields::Gems, ++gems);
    benchmark::DoNotOptimize(SavePlayerTable(table, slot));
  }
  state.SetItemsProcessed(state.iterations() * file.Accounts());
}
BENCHMARK(SaveAfterOneChange)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The memory of a whole visit: load, change one account, Add, save, in a
// child process. The aim: at most 1.1 times the file's size plus a constant.
void PeakMemoryOfAVisit(benchmark::State& state) {
  const LargePlayerFile& file = PlayerFile(state.range(0));
  bench::ChildMemory memory;
  for (auto _ : state) {
    memory = bench::MeasureInChild([&] {
      FileSlot slot = FileSlot::Open(file.Path());
      std::optional<PlayerTable> table = LoadPlayerTable(slot);
      if (!table) return false;
      table->RecordToChange(static_cast<std::size_t>(file.Accounts() - 10)).Set(player_fields::Gems, 7);
      return GrowPlayerTable(*table, slot) && SavePlayerTable(*table, slot);
    });
    file.Restore();
    if (memory.peakKilobytes < 0) state.SkipWithError("the visit failed in the child");
  }
  const double fileMiB = static_cast<double>(file.Size()) / (1024.0 * 1024.0);
  const double growthMiB = static_cast<double>(memory.growthKilobytes) / 1024.0;
  state.counters["file_MiB"] = fileMiB;
  state.counters["rss_growth_MiB"] = growthMiB;
  state.counters["growth_per_file_byte"] = growthMiB / fileMiB;
  state.counters["peak_rss_MiB"] = static_cast<double>(memory.peakKilobytes) / 1024.0;
  state.counters["wait4_maxrss_MiB"] = static_cast<double>(memory.maxRssKilobytes) / 1024.0;
}
BENCHMARK(PeakMemoryOfAVisit)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's peak memory after F (a search of every name, as Find makes
// it) beside that after the load alone, each in a child process.
void PeakMemoryAfterFind(benchmark::State& state) {
  const LargePlayerFile& file = PlayerFile(state.range(0));
  bench::ChildMemory loaded, found;
  for (auto _ : state) {
    loaded = bench::MeasureInChild([&] {
      const FileSlot slot = FileSlot::Open(file.Path());
      std::optional<PlayerTable> table = LoadPlayerTable(slot);
      return table.has_value();
    });
    found = bench::MeasureInChild([&] {
      const FileSlot slot = FileSlot::Open(file.Path());
      std::optional<PlayerTable> table = LoadPlayerTable(slot);
      return table && !AccountsNamedWith(*table, "the").empty();
    });
    if (loaded.peakKilobytes < 0 || found.peakKilobytes < 0) state.SkipWithError("a load or find failed in the child");
  }
  state.counters["after_load_MiB"] = static_cast<double>(loaded.peakKilobytes) / 1024.0;
  state.counters["after_find_MiB"] = static_cast<double>(found.peakKilobytes) / 1024.0;
  state.counters["ratio"] = static_cast<double>(found.peakKilobytes) / static_cast<double>(loaded.peakKilobytes);
}
BENCHMARK(PeakMemoryAfterFind)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's save of one changed account as the program makes it, with
// its first-write copy under BACKUP/, beside `cp` of the file (a copy that
// shares the file's blocks where the file system can make one), paired run
// by run; the copies are removed between runs, untimed.
void SaveWithItsCopyBesideCp(benchmark::State& state) {
  const LargePlayerFile& file = PlayerFile(state.range(0));
  const std::string directory = std::filesystem::path(file.Path()).parent_path().string();
  const std::string backups = directory + "/BACKUP";
  const std::vector<std::string> cp = {"cp", "--reflink=auto", file.Path(), directory + "/COPY.DAT"};
  FileSlot slot = FileSlot::Open(file.Path());
  std::optional<PlayerTable> table = LoadPlayerTable(slot);
  if (!table) {
    state.SkipWithError("the file could not be loaded");
    return;
  }
  std::vector<std::vector<double>> seconds(2);
  std::int16_t gems = 0;
  for (auto _ : state) {
    for (int round = 0; round < 5; ++round) {
      const auto save = [&] {
        KeepFirstWriteBackups(backups, nullptr);
        table->RecordToChange(static_cast<std::size_t>(file.Accounts() - 10)).Set(player_fields::Gems, ++gems);
        const auto start = std::chrono::steady_clock::now();
        const bool saved = SavePlayerTable(*table, slot);
        seconds[0].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        KeepNoFirstWriteBackups();
        return saved;
      };
      const auto copy = [&] {
        const bench::ProgramRun run = bench::RunProgram(cp, "/dev/null");
        seconds[1].push_back(run.seconds);
        return run.succeeded;
      };
      const bool saveFirst = round % 2 == 0;
      if (!(saveFirst ? save() && copy() : copy() && save())) {
        state.SkipWithError("a save or a copy failed");
        return;
      }
      std::error_code ignored;
      std::filesystem::remove_all(backups, ignored);
      std::filesystem::remove(directory + "/COPY.DAT", ignored);
    }
  }
  const bench::PairedMedians medians = bench::MediansOf(seconds);
  state.counters["save_s"] = medians.seconds[0];
  state.counters["cp_s"] = medians.seconds[1];
  state.counters["ratio"] = medians.ratios[1];
}
BENCHMARK(SaveWithItsCopyBesideCp)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vyk

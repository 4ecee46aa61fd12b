// `vyk export players` and `vyk import players` on large files, each run as
// the real program side by side with an independent reference on the same
// data: a plain C reader printing the same bytes for the export, `jq -c .`
// reading the same JSON for the import. Runs alternate, and the figures are
// medians of the runs and of the paired ratios.
//   VYK_BENCH_ACCOUNTS      accounts of PLAYER.DAT (1,000,000: 236 MB, its
//                           export about 1 GB)
//   VYK_BENCH_IMPORT_ACCOUNTS  the accounts of the imports (200,000; each at
//                           1%, 10% and 100% of them changed, beside jq)
//   VYK_BENCH_LARGE         1: the imports at 1,000,000 accounts too (jq holds
//                           the JSON as a tree, some 5 GB for these)
//   The imports of JSON Lines beside a naive C importer at the same sizes.
//   VYK_BENCH_HUGE_MB       the size of the one name in the input of the
//                           import refused for its length (500), read beside
//                           wc -c on the same input
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "measured_program.h"
#include "paired_runs.h"
#include "platform/files/file_slot.h"
#include "players/player_record.h"
#include "sample_game/sample_players.h"

namespace vyk {
namespace {

namespace fs = std::filesystem;
using bench::ProgramRun;
using bench::RunProgram;

long Setting(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value ? std::atol(value) : fallback;
}

// A game directory holding a PLAYER.DAT of sample accounts, removed at the end.
// The accounts are kept on disk only: what this process holds, a child
// forked from it counts as its own until it runs the program measured.
class BenchGame {
 public:
  explicit BenchGame(long accounts) {
    directory_ = fs::temp_directory_path() / ("vyk-cli-bench-" + std::to_string(::getpid()) + "-" + std::to_string(accounts));
    fs::create_directories(directory_);
    {
      const Bytes players = sample::SamplePlayerFile(static_cast<int>(accounts));
      std::ofstream out(File("PLAYER.ORIG"), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(players.data()), static_cast<std::streamsize>(players.size()));
      size_ = players.size();
    }
    ::malloc_trim(0);
    Restore();
  }
  ~BenchGame() {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  std::string Directory() const { return directory_.string() + "/"; }
  std::string File(const std::string& name) const { return (directory_ / name).string(); }
  double Megabytes() const { return static_cast<double>(size_) / (1024.0 * 1024.0); }
  void Restore() const { fs::copy_file(File("PLAYER.ORIG"), File("PLAYER.DAT"), fs::copy_options::overwrite_existing); }

 private:
  fs::path directory_;
  std::size_t size_ = 0;
};

bool SameBytes(const std::string& first, const std::string& second) {
  std::ifstream a(first, std::ios::binary);
  std::ifstream b(second, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
}

void ExportPlayersBesideCReader(benchmark::State& state) {
  const BenchGame game(Setting("VYK_BENCH_ACCOUNTS", 1000000));
  const std::vector<std::string> vyk = {VYK_BINARY, "export", "players", "--game", game.Directory()};
  const std::vector<std::string> reference = {VYK_EXPORT_REFERENCE, game.File("PLAYER.DAT")};
  // Same bytes first, or the comparison means nothing.
  if (!RunProgram(vyk, game.File("vyk.json")).succeeded ||
      !RunProgram(reference, game.File("reference.json")).succeeded ||
      !SameBytes(game.File("vyk.json"), game.File("reference.json"))) {
    state.SkipWithError("the export and the C reader do not print the same bytes");
    return;
  }
  fs::remove(game.File("vyk.json"));
  fs::remove(game.File("reference.json"));
  std::vector<double> vykSeconds, referenceSeconds, ratios;
  long vykPeak = 0;
  for (auto _ : state) {
    const bool vykFirst = ratios.size() % 2 == 0;
    ProgramRun ours, theirs;
    if (vykFirst) ours = RunProgram(vyk, "/dev/null");
    theirs = RunProgram(reference, "/dev/null");
    if (!vykFirst) ours = RunProgram(vyk, "/dev/null");
    if (!ours.succeeded || !theirs.succeeded) {
      state.SkipWithError("a run failed");
      return;
    }
    vykSeconds.push_back(ours.seconds);
    referenceSeconds.push_back(theirs.seconds);
    ratios.push_back(ours.seconds / theirs.seconds);
    vykPeak = std::max(vykPeak, ours.peakKilobytes);
  }
  state.counters["vyk_s"] = bench::Median(vykSeconds);
  state.counters["c_reader_s"] = bench::Median(referenceSeconds);
  state.counters["ratio"] = bench::Median(ratios);
  state.counters["vyk_peak_MiB"] = static_cast<double>(vykPeak) / 1024.0;
  state.counters["file_MiB"] = game.Megabytes();
}
BENCHMARK(ExportPlayersBesideCReader)->Iterations(5)->Unit(benchmark::kSecond);

// The export of every account, with every `every`th account given more gems:
// the JSON an import reads.
bool WriteImportInput(const BenchGame& game, const std::string& json, long every) {
  if (!RunProgram({VYK_BINARY, "export", "players", "--game", game.Directory()}, json).succeeded) return false;
  std::ifstream in(json, std::ios::binary);
  std::ofstream out(json + ".changed", std::ios::binary);
  std::string line;
  long account = 0;
  while (std::getline(in, line)) {
    if (line.starts_with("    \"account\": ")) account = std::atol(line.c_str() + 15);
    if (account % every == 0 && line.starts_with("    \"Gems\": ")) {
      line = "    \"Gems\": " + std::to_string((std::atol(line.c_str() + 12) + 1) % 30000) + ",";
    }
    out << line << '\n';
  }
  out.close();
  fs::rename(json + ".changed", json);
  return static_cast<bool>(out);
}

// `vyk import players` with `percent` of the accounts changed, beside
// `jq -c .` reading the same JSON (for its time only), paired run by run;
// vyk's peak memory beside PLAYER.DAT's size.
void ImportPlayers(benchmark::State& state) {
  const long accounts = state.range(0);
  const long percent = state.range(1);
  const BenchGame game(accounts);
  const std::string json = game.File("input.json");
  if (!WriteImportInput(game, json, 100 / percent)) {
    state.SkipWithError("no input could be written");
    return;
  }
  // No copies under BACKUP/: they would be timed too. The change log is
  // kept, as for a user, in the game's scratch directory, where the import
  // runs.
  const std::vector<std::string> vyk = {VYK_BINARY, "import", "players", json, "-q", "--no-backup", "--game", game.Directory()};
  const std::vector<std::string> jq = {"jq", "-c", ".", json};
  std::vector<double> vykSeconds, jqSeconds, ratios;
  long vykPeak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.Restore();
    state.ResumeTiming();
    const bool vykFirst = vykSeconds.size() % 2 == 0;
    ProgramRun ours, theirs;
    if (vykFirst) ours = RunProgram(vyk, "/dev/null", {}, game.Directory());
    theirs = RunProgram(jq, "/dev/null");
    if (!vykFirst) ours = RunProgram(vyk, "/dev/null", {}, game.Directory());
    if (!ours.succeeded || !theirs.succeeded) {
      state.SkipWithError("a run failed");
      return;
    }
    vykSeconds.push_back(ours.seconds);
    vykPeak = std::max(vykPeak, ours.peakKilobytes);
    jqSeconds.push_back(theirs.seconds);
    ratios.push_back(ours.seconds / theirs.seconds);
  }
  state.counters["vyk_s"] = bench::Median(vykSeconds);
  state.counters["jq_s"] = bench::Median(jqSeconds);
  state.counters["ratio_jq"] = bench::Median(ratios);
  state.counters["vyk_peak_MiB"] = static_cast<double>(vykPeak) / 1024.0;
  state.counters["file_MiB"] = game.Megabytes();
  state.counters["peak_over_file_MiB"] = static_cast<double>(vykPeak) / 1024.0 - game.Megabytes();
  state.counters["json_MiB"] = static_cast<double>(fs::file_size(json)) / (1024.0 * 1024.0);
}

void ImportSizes(benchmark::internal::Benchmark* bench) {
  std::vector<long> sizes = {Setting("VYK_BENCH_IMPORT_ACCOUNTS", 200000)};
  if (Setting("VYK_BENCH_LARGE", 0) == 1) sizes.push_back(1000000);
  for (const long accounts : sizes) {
    for (const long percent : {1, 10, 100}) bench->Args({accounts, percent});
  }
}
BENCHMARK(ImportPlayers)->Apply(ImportSizes)->ArgNames({"accounts", "percent"})->Iterations(3)->Unit(benchmark::kSecond);

// The export of every account as JSON Lines, with every `every`th account
// given one more gem: what the naive importer reads, and the import too.
bool WriteImportLines(const BenchGame& game, const std::string& lines, long every) {
  if (!RunProgram({VYK_BINARY, "export", "players", "--lines", "--game", game.Directory()}, lines).succeeded) return false;
  std::ifstream in(lines, std::ios::binary);
  std::ofstream out(lines + ".changed", std::ios::binary);
  std::string line;
  for (long account = 0; std::getline(in, line); ++account) {
    const std::size_t gems = line.find("\"Gems\":");
    if (account % every == 0 && gems != std::string::npos) {
      const std::size_t end = line.find(',', gems);
      const long value = std::atol(line.c_str() + gems + 7);
      line.replace(gems, end - gems, "\"Gems\":" + std::to_string((value + 1) % 30000));
    }
    out << line << '\n';
  }
  out.close();
  fs::rename(lines + ".changed", lines);
  return static_cast<bool>(out);
}

// `vyk import players` of JSON Lines with `percent` of the accounts changed,
// beside the naive C importer (bench/import_reference.c) writing the same
// changes into its own copy of the file; the two files are checked equal
// first. Paired run by run, each on a fresh copy of the file.
void ImportPlayersBesideNaiveImporter(benchmark::State& state) {
  const long accounts = state.range(0);
  const long percent = state.range(1);
  const BenchGame game(accounts);
  const std::string lines = game.File("input.jsonl");
  if (!WriteImportLines(game, lines, 100 / percent)) {
    state.SkipWithError("no input could be written");
    return;
  }
  const std::vector<std::string> vyk = {VYK_BINARY, "import", "players", lines, "-q", "--no-backup", "--game", game.Directory()};
  const std::vector<std::string> naive = {VYK_IMPORT_REFERENCE, lines, game.File("PLAYER.DAT")};
  const auto run = [&](const std::vector<std::string>& argv) {
    game.Restore();
    return RunProgram(argv, "/dev/null", {}, game.Directory());
  };
  if (!run(vyk).succeeded) {
    state.SkipWithError("the import failed");
    return;
  }
  fs::copy_file(game.File("PLAYER.DAT"), game.File("vyk.DAT"), fs::copy_options::overwrite_existing);
  if (!run(naive).succeeded || !SameBytes(game.File("PLAYER.DAT"), game.File("vyk.DAT"))) {
    state.SkipWithError("the import and the naive importer do not write the same file");
    return;
  }
  fs::remove(game.File("vyk.DAT"));
  std::vector<std::vector<double>> seconds(2);
  long vykPeak = 0;
  for (auto _ : state) {
    const bool vykFirst = seconds[0].size() % 2 == 0;
    ProgramRun ours, theirs;
    if (vykFirst) ours = run(vyk);
    theirs = run(naive);
    if (!vykFirst) ours = run(vyk);
    if (!ours.succeeded || !theirs.succeeded) {
      state.SkipWithError("a run failed");
      return;
    }
    seconds[0].push_back(ours.seconds);
    seconds[1].push_back(theirs.seconds);
    vykPeak = std::max(vykPeak, ours.peakKilobytes);
  }
  const bench::PairedMedians medians = bench::MediansOf(seconds);
  state.counters["vyk_s"] = medians.seconds[0];
  state.counters["naive_s"] = medians.seconds[1];
  state.counters["ratio"] = medians.ratios[1];
  state.counters["vyk_peak_MiB"] = static_cast<double>(vykPeak) / 1024.0;
  state.counters["jsonl_MiB"] = static_cast<double>(fs::file_size(lines)) / (1024.0 * 1024.0);
}

void NaiveImportSizes(benchmark::internal::Benchmark* bench) {
  std::vector<long> sizes = {Setting("VYK_BENCH_IMPORT_ACCOUNTS", 200000)};
  if (Setting("VYK_BENCH_LARGE", 0) == 1) sizes.push_back(1000000);
  for (const long accounts : sizes) {
    for (const long percent : {1, 100}) bench->Args({accounts, percent});
  }
}
BENCHMARK(ImportPlayersBesideNaiveImporter)
    ->Apply(NaiveImportSizes)
    ->ArgNames({"accounts", "percent"})
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One account whose name is a text of hundreds of MB: the import refuses
// it once the text passes the bound, so its memory should be the program's
// own, whatever the text's size. `wc -c` reads the same input beside it.
void ImportOneHugeText(benchmark::State& state) {
  const BenchGame game(10);
  const std::string json = game.File("huge.json");
  {
    std::ofstream out(json, std::ios::binary | std::ios::trunc);
    out << R"([{"account":0,"PlayerName":")";
    const std::string block(1 << 20, 'a');
    for (long i = 0; i < Setting("VYK_BENCH_HUGE_MB", 500); ++i) out << block;
    out << "\"}]\n";
    if (!out) {
      state.SkipWithError("no input could be written");
      return;
    }
  }
  // Read from standard input, as a pipe would give it: nothing is mapped.
  const std::vector<std::string> vyk = {VYK_BINARY, "import", "players", "-", "--dry-run", "--game", game.Directory()};
  const std::vector<std::string> wc = {"wc", "-c"};
  std::vector<double> vykSeconds, wcSeconds;
  long vykPeak = 0;
  long wcPeak = 0;
  for (auto _ : state) {
    const ProgramRun ours = RunProgram(vyk, "/dev/null", json, game.Directory());
    const ProgramRun theirs = RunProgram(wc, "/dev/null", json);
    if (ours.exitStatus != 1 || !theirs.succeeded) {
      state.SkipWithError("vyk took the input, or wc failed");
      return;
    }
    vykSeconds.push_back(ours.seconds);
    wcSeconds.push_back(theirs.seconds);
    vykPeak = std::max(vykPeak, ours.peakKilobytes);
    wcPeak = std::max(wcPeak, theirs.peakKilobytes);
  }
  state.counters["vyk_s"] = bench::Median(vykSeconds);
  state.counters["wc_s"] = bench::Median(wcSeconds);
  state.counters["vyk_peak_MiB"] = static_cast<double>(vykPeak) / 1024.0;
  state.counters["wc_peak_MiB"] = static_cast<double>(wcPeak) / 1024.0;
  state.counters["json_MiB"] = static_cast<double>(fs::file_size(json)) / (1024.0 * 1024.0);
}
BENCHMARK(ImportOneHugeText)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vyk

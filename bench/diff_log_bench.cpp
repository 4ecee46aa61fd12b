// `vyk diff players` and `vyk log` as a user runs them, each beside an
// independent reference on the same files, paired run by run: diff of two
// player files that differ in 1% of their accounts beside `cmp -l | wc -l`,
// and log --account, --field and --since on a log of a million lines beside
// `grep -F` of the text that picks the same lines. Outputs are checked first:
// diff's lines against cmp's count of differing bytes (one byte per changed
// account), log --json byte for byte against grep's lines.
//   VYK_BENCH_DIFF_ACCOUNTS  accounts of each file (1,000,000: 236 MB)
//   VYK_BENCH_LOG_LINES      lines of the log (1,000,000)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/measured_program.h"
#include "bench/paired_runs.h"
#include "bench/scratch_directory.h"
#include "players/player_record.h"
#include "sample_game/sample_game.h"
#include "sample_game/sample_players.h"

namespace vyk::bench {
namespace {

constexpr int kRounds = 5;

long Setting(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value ? std::atol(value) : fallback;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t LinesIn(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void Report(benchmark::State& state, const PairedMedians& medians, const char* reference) {
  state.counters["vyk_s"] = medians.seconds[0];
  state.counters[std::string(reference) + "_s"] = medians.seconds[1];
  state.counters["ratio"] = medians.ratios[1];
}

void DiffPlayersBesideCmp(benchmark::State& state) {
  const ScratchDirectory scratch;
  const long accounts = Setting("VYK_BENCH_DIFF_ACCOUNTS", 1000000);
  const std::string before = scratch.Path("BEFORE.DAT"), after = scratch.Path("PLAYER.DAT");
  Bytes bytes = sample::SamplePlayerFile(static_cast<int>(accounts));
  if (!WriteFile(before, bytes)) {
    state.SkipWithError("cannot write the files");
    return;
  }
  // One byte of every hundredth account: its gems' low byte, which no
  // sample account has at 255.
  for (long k = 0; k < accounts; k += 100) ++bytes[static_cast<std::size_t>(k) * kPlayerRecordSize + 156];
  if (!WriteFile(after, bytes)) {
    state.SkipWithError("cannot write the files");
    return;
  }
  bytes = Bytes();
  const std::vector<std::string> vyk = {VYK_BINARY, "diff", "players", before, after};
  const std::vector<std::string> cmp = {"sh", "-c", "cmp -l \"$0\" \"$1\" | wc -l", before, after};
  const std::string vykOut = scratch.Path("vyk.out"), cmpOut = scratch.Path("cmp.out");
  const ProgramRun checked = RunProgram(vyk, vykOut);
  if (checked.exitStatus != 1 || !RunProgram(cmp, cmpOut).succeeded ||
      std::to_string(LinesIn(Contents(vykOut))) + "\n" != Contents(cmpOut) || LinesIn(Contents(vykOut)) == 0) {
    state.SkipWithError("diff and cmp do not find the same changes");
    return;
  }
  long peak = 0;
  PairedMedians medians;
  for (auto _ : state) {
    medians = MeasurePaired({{"vyk diff",
                              [&] {
                                const ProgramRun run = RunProgram(vyk, "/dev/null");
                                peak = std::max(peak, run.peakKilobytes);
                                return run.exitStatus == 1;
                              }},
                             {"cmp -l", [&] { return RunProgram(cmp, "/dev/null").succeeded; }}},
                            kRounds);
  }
  if (!medians.error.empty()) {
    state.SkipWithError(medians.error.c_str());
    return;
  }
  Report(state, medians, "cmp");
  state.counters["vyk_peak_MiB"] = static_cast<double>(peak) / 1024.0;
  state.counters["file_MiB"] = static_cast<double>(accounts * kPlayerRecordSize) / (1024.0 * 1024.0);
}
BENCHMARK(DiffPlayersBesideCmp)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A log as VYK writes it: a line per changed field, the last hundredth of
// them on a day of their own.
bool WriteLog(const std::string& path, long lines) {
  static const char* const fields[] = {"Gems", "Kids", "GoldOnHand", "Experience", "HitPoints", "Level"};
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  for (long k = 0; k < lines; ++k) {
    const bool lastDay = k >= lines - lines / 100;
    const long second = k % 86400;
    std::fprintf(out,
                 "{\"time\":\"2026-12-%02dT%02ld:%02ld:%02ldZ\",\"user\":\"sysop\",\"by\":\"import\",\"file\":\"PLAYER.DAT\","
                 "\"account\":%ld,\"name\":\"`@Red Vask the %ld\",\"field\":\"%s\",\"old\":%ld,\"new\":%ld}\n",
                 lastDay ? 25 : 24, second / 3600, second / 60 % 60, second % 60, (k * 7919) % 200000, k,
                 fields[k % 6], k % 1000, (k + 1) % 1000);
  }
  return std::fclose(out) == 0;
}

void LogBesideGrep(benchmark::State& state, std::vector<std::string> pick, const std::string& needle) {
  const ScratchDirectory scratch;
  // The log lies beside the game's files.
  const std::string game = scratch.Path("game") + "/";
  const std::string log = game + "VYK.LOG";
  if (!sample::WriteSampleGame(scratch.Path("game")) || !WriteLog(log, Setting("VYK_BENCH_LOG_LINES", 1000000))) {
    state.SkipWithError("cannot write the game and its log");
    return;
  }
  std::vector<std::string> vyk = {VYK_BINARY, "log", "--json", "--game", game};
  vyk.insert(vyk.end(), pick.begin(), pick.end());
  const std::vector<std::string> grep = {"grep", "-F", needle, log};
  const std::string directory = scratch.Path("");
  const std::string vykOut = scratch.Path("vyk.out"), grepOut = scratch.Path("grep.out");
  if (!RunProgram(vyk, vykOut, {}, directory).succeeded || !RunProgram(grep, grepOut).succeeded ||
      Contents(vykOut) != Contents(grepOut)) {
    state.SkipWithError("log and grep do not print the same lines");
    return;
  }
  const std::size_t picked = LinesIn(Contents(vykOut));
  PairedMedians medians;
  for (auto _ : state) {
    // Into files: grep stops at its first line when its output is /dev/null.
    medians = MeasurePaired({{"vyk log", [&] { return RunProgram(vyk, vykOut, {}, directory).succeeded; }},
                             {"grep -F", [&] { return RunProgram(grep, grepOut).succeeded; }}},
                            kRounds);
  }
  if (!medians.error.empty()) {
    state.SkipWithError(medians.error.c_str());
    return;
  }
  Report(state, medians, "grep");
  state.counters["lines_picked"] = static_cast<double>(picked);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("LogBesideGrep/account", [](benchmark::State& state) {
    LogBesideGrep(state, {"--account", "4711"}, "\"account\":4711,");
  })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
  benchmark::RegisterBenchmark("LogBesideGrep/field", [](benchmark::State& state) {
    LogBesideGrep(state, {"--field", "Kids"}, "\"field\":\"Kids\"");
  })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
  benchmark::RegisterBenchmark("LogBesideGrep/since", [](benchmark::State& state) {
    LogBesideGrep(state, {"--since", "2026-12-25T00:00:00Z"}, "{\"time\":\"2026-12-25T");
  })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace vyk::bench

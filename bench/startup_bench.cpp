// Start-up: from starting the program in an 80x25 pseudo-terminal to the last
// byte of its first frame, the main menu of the sample game, paired round by
// round with a bare ncursesw program in C (bench/bare_ansi_screen.c) that
// draws the same VYK.ANS and waits for a key.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/paired_runs.h"
#include "bench/pty_program.h"
#include "bench/scratch_directory.h"
#include "sample_game/sample_game.h"

namespace vyk::bench {
namespace {

constexpr int kRounds = 41;

// The game's directories as a game installed a while ago has them, last
// changed an hour before, not in the moment before the rounds (VYK reads a
// directory that changed a moment ago anew at every name it looks up there).
bool LeftAnHourAgo(const std::vector<std::string>& directories) {
  const timespec anHourAgo{std::time(nullptr) - 3600, 0};
  const timespec times[2] = {anHourAgo, anHourAgo};
  for (const std::string& directory : directories) {
    if (::utimensat(AT_FDCWD, directory.c_str(), times, 0) != 0) return false;
  }
  return true;
}

// Starts the program and waits for its first frame; false when it wrote
// nothing.
bool FirstFrame(const std::vector<std::string>& command, const std::string& directory, double& seconds) {
  const std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                                "PATH=/usr/bin:/bin", "HOME=" + directory};
  PtyProgram program(command, directory, environment);
  if (!program.Started() || program.ReadUntilIdle() == 0) return false;
  seconds = program.SecondsToLastOutput();
  return true;
}

void BM_StartUpToTheMenu(benchmark::State& state) {
  const ScratchDirectory scratch;
  const std::string game = scratch.Path("game");
  if (!sample::WriteSampleGame(game) || !LeftAnHourAgo({game, game + "/game"})) {
    state.SkipWithError("cannot write the sample game");
    return;
  }
  // The time each side took in its last run: the paired rounds time the whole
  // run, waiting included, so the figures come from here.
  double vyk = 0;
  double bare = 0;
  std::vector<double> vykTimes;
  std::vector<double> bareTimes;
  const std::vector<Side> sides = {
      {"vyk", [&] { return FirstFrame({VYK_BINARY}, game, vyk) && (vykTimes.push_back(vyk), true); }},
      {"the bare ncursesw program",
       [&] { return FirstFrame({VYK_BARE_ANSI_SCREEN, "VYK.ANS"}, game, bare) && (bareTimes.push_back(bare), true); }},
  };
  PairedMedians medians;
  for (auto _ : state) medians = MeasurePaired(sides, kRounds);
  if (!medians.error.empty()) {
    state.SkipWithError(medians.error.c_str());
    return;
  }
  const PairedMedians firstFrame = MediansOf({vykTimes, bareTimes});
  state.counters["vyk_ms"] = firstFrame.seconds[0] * 1e3;
  state.counters["bare_ncursesw_ms"] = firstFrame.seconds[1] * 1e3;
  state.counters["ratio"] = firstFrame.ratios[1];
}

BENCHMARK(BM_StartUpToTheMenu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vyk::bench

// What reaches the terminal: the real program in an 80x25 pseudo-terminal
// plays a fixed script of keys on the sample game, and for each kind of key
// the bytes it writes stand next to the least that the same visible change
// needs (bench/least_bytes_encoder), encoded from the frames the program
// shows at each key, recorded in this process from the same script. Also how
// often VYK wakes while it waits at the menu, next to a bare ncursesw program
// waiting for a key.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/key_script.h"
#include "bench/pty_program.h"
#include "bench/recorded_frames.h"
#include "bench/scratch_directory.h"
#include "bench/least_bytes_encoder.h"
#include "bench/wire_screen.h"
#include "sample_game/sample_game.h"

namespace vyk::bench {
namespace {

constexpr auto kIdleSpell = std::chrono::seconds(1);

// What one program wrote in the pseudo-terminal: at the start, then at each
// key of the script; and its wake-ups in a second of waiting at the menu.
struct LiveRun {
  std::vector<std::size_t> bytes;
  long idleWakeUps = 0;
  std::string error;
};

LiveRun Drive(const std::vector<std::string>& command, const std::string& directory) {
  const std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                                "PATH=/usr/bin:/bin", "HOME=" + directory};
  LiveRun run;
  PtyProgram program(command, directory, environment);
  if (!program.Started()) {
    run.error = "cannot start " + command[0] + " in a pseudo-terminal";
    return run;
  }
  run.bytes.push_back(program.ReadUntilIdle());
  const long before = program.ContextSwitches();
  std::this_thread::sleep_for(kIdleSpell);
  run.idleWakeUps = program.ContextSwitches() - before;
  const std::vector<ScriptKey>& script = KeyScript();
  for (std::size_t i = 0; i < script.size(); ++i) {
    program.Send(script[i].bytes);
    run.bytes.push_back(i + 1 == script.size() ? program.ReadUntilExit() : program.ReadUntilIdle());
  }
  return run;
}

struct StepFigures {
  std::string_view kind;
  int changedCells = 0;
  std::size_t bytes = 0;
  std::size_t leastBytes = 0;
};

struct WireRun {
  std::vector<StepFigures> steps;  // the start, then one per key
  long idleWakeUps = 0;
  long referenceIdleWakeUps = 0;
  std::string error;
};

// How often the bare program wakes in a second of waiting for a key.
long BareProgramIdleWakeUps(const std::string& directory, std::string& error) {
  const std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                                "PATH=/usr/bin:/bin", "HOME=" + directory};
  PtyProgram program({VYK_BARE_ANSI_SCREEN, "VYK.ANS"}, directory, environment);
  if (!program.Started() || program.ReadUntilIdle() == 0) {
    error = "cannot start the bare ncursesw program";
    return 0;
  }
  const long before = program.ContextSwitches();
  std::this_thread::sleep_for(kIdleSpell);
  return program.ContextSwitches() - before;
}

WireRun RunWire() {
  WireRun run;
  const ScratchDirectory scratch;
  const std::string recorded = scratch.Path("recorded");
  const std::string live = scratch.Path("live");
  if (!sample::WriteSampleGame(recorded) || !sample::WriteSampleGame(live)) {
    run.error = "cannot write the sample game";
    return run;
  }
  std::vector<Screen> frames;
  try {
    frames = RecordFrames(recorded, KeyScript());
  } catch (const std::exception& fault) {
    run.error = std::string("recording the frames: ") + fault.what();
    return run;
  }
  const std::vector<VisibleFrame> visible = VisibleFramesOf(frames, BlankForeground::kPlain);
  const LiveRun program = Drive({VYK_BINARY}, live);
  if (!program.error.empty()) run.error = program.error;
  if (run.error.empty() && program.bytes.size() != KeyScript().size() + 1) run.error = "the run lost its steps";
  run.referenceIdleWakeUps = BareProgramIdleWakeUps(live, run.error);
  if (!run.error.empty()) return run;
  LeastBytesEncoder encoder;
  // The encoder's bytes are checked to draw each frame.
  WireScreen check;
  const Screen empty;
  for (std::size_t step = 0; step < program.bytes.size(); ++step) {
    StepFigures figures;
    figures.kind = step == 0 ? kStartKind : KeyScript()[step - 1].kind;
    // The last key ends the program: no frame follows it.
    if (step < frames.size()) {
      figures.changedCells = VisiblyChangedCells(step == 0 ? empty : frames[step - 1], frames[step]);
      const std::string least = (step == 0 ? LeastBytesEncoder::Enter() : std::string()) + encoder.Encode(visible[step]);
      check.Apply(least);
      const std::string wrong = check.DifferenceFrom(visible[step]);
      if (!wrong.empty()) {
        run.error = "the least-bytes encoder draws frame " + std::to_string(step) + " wrongly at " + wrong;
        return run;
      }
      figures.leastBytes = least.size();
    } else {
      figures.leastBytes = encoder.Leave().size();
    }
    figures.bytes = program.bytes[step];
    run.steps.push_back(figures);
  }
  run.idleWakeUps = program.idleWakeUps;
  return run;
}

const WireRun& Wire() {
  static const WireRun run = RunWire();
  return run;
}

// Per key of the kind (all keys for an empty kind): the cells the eye sees
// change, VYK's bytes and the least, and the ratio of VYK's sum to the least.
void ReportKeys(benchmark::State& state, std::string_view kind) {
  const WireRun& run = Wire();
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) {
  }
  double keys = 0;
  double cells = 0;
  double bytes = 0;
  double leastBytes = 0;
  for (const StepFigures& step : run.steps) {
    if (!kind.empty() && step.kind != kind) continue;
    ++keys;
    cells += step.changedCells;
    bytes += static_cast<double>(step.bytes);
    leastBytes += static_cast<double>(step.leastBytes);
  }
  state.counters["keys"] = keys;
  state.counters["cells"] = cells / keys;
  state.counters["bytes"] = bytes / keys;
  state.counters["least_bytes"] = leastBytes / keys;
  if (kind.empty()) {
    state.counters["script_bytes"] = bytes;
    state.counters["script_least_bytes"] = leastBytes;
  }
  // Nothing sent where nothing needs to be is a ratio of 1.
  state.counters["ratio"] = leastBytes > 0 ? bytes / leastBytes : (bytes > 0 ? bytes : 1.0);
}

void ReportIdleWakeUps(benchmark::State& state) {
  const WireRun& run = Wire();
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) {
  }
  const double seconds = std::chrono::duration<double>(kIdleSpell).count();
  state.counters["wakeups_per_s"] = static_cast<double>(run.idleWakeUps) / seconds;
  state.counters["ref_wakeups_per_s"] = static_cast<double>(run.referenceIdleWakeUps) / seconds;
}

// A redraw (Ctrl-L at the menu) and then the whole script, on a terminal of
// the type: the bytes of each, for terminals whose entries lack
// background-colour erase (screen, tmux; tmux erases in colour all the same)
// beside the same on xterm-256color.
struct TermOfTheRun {
  std::string name;
  std::string type;
  bool insideTmux = false;  // TMUX set, as tmux sets it for what runs in it
};

struct TermBytes {
  std::size_t redraw = 0;
  std::size_t script = 0;
  std::string error;
};

TermBytes DriveOnTerm(const TermOfTheRun& term) {
  TermBytes bytes;
  const ScratchDirectory scratch;
  const std::string directory = scratch.Path("game");
  if (!sample::WriteSampleGame(directory)) {
    bytes.error = "cannot write the sample game";
    return bytes;
  }
  std::vector<std::string> environment = {"TERM=" + term.type, "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin",
                                          "HOME=" + directory};
  if (term.insideTmux) environment.push_back("TMUX=/tmp/tmux-0/default,1,0");
  PtyProgram program({VYK_BINARY}, directory, environment);
  if (!program.Started() || program.ReadUntilIdle() == 0) {
    bytes.error = "cannot start vyk on " + term.name;
    return bytes;
  }
  program.Send("\x0c");
  bytes.redraw = program.ReadUntilIdle();
  const std::vector<ScriptKey>& script = KeyScript();
  for (std::size_t i = 0; i < script.size(); ++i) {
    program.Send(script[i].bytes);
    bytes.script += i + 1 == script.size() ? program.ReadUntilExit() : program.ReadUntilIdle();
  }
  return bytes;
}

const TermOfTheRun kXterm = {"xterm-256color", "xterm-256color"};

void ReportRedrawOnTerm(benchmark::State& state, const TermOfTheRun& term) {
  static const TermBytes xterm = DriveOnTerm(kXterm);
  const TermBytes other = term.name == kXterm.name ? xterm : DriveOnTerm(term);
  for (auto _ : state) {
  }
  const std::string error = !xterm.error.empty() ? xterm.error : other.error;
  if (!error.empty() || xterm.redraw == 0) {
    state.SkipWithError(error.empty() ? "nothing came of the redraw" : error.c_str());
    return;
  }
  state.counters["redraw_bytes"] = static_cast<double>(other.redraw);
  state.counters["xterm_redraw_bytes"] = static_cast<double>(xterm.redraw);
  state.counters["redraw_ratio"] = static_cast<double>(other.redraw) / static_cast<double>(xterm.redraw);
  state.counters["script_bytes"] = static_cast<double>(other.script);
  state.counters["script_ratio"] = static_cast<double>(other.script) / static_cast<double>(xterm.script);
}

const bool registered = [] {
  for (std::string_view kind : KindsOfKeys()) {
    benchmark::RegisterBenchmark(("WireBytesPerKey/" + std::string(kind)).c_str(),
                                 [kind](benchmark::State& state) { ReportKeys(state, kind); })
        ->Iterations(1);
  }
  benchmark::RegisterBenchmark("WireBytesPerKey/whole_script",
                               [](benchmark::State& state) { ReportKeys(state, {}); })
      ->Iterations(1);
  benchmark::RegisterBenchmark("IdleWakeUpsAtTheMenu", ReportIdleWakeUps)->Iterations(1);
  const TermOfTheRun terms[] = {kXterm,
                                {"screen-256color", "screen-256color"},
                                {"tmux-256color", "tmux-256color"},
                                {"screen-256color_inside_tmux", "screen-256color", true}};
  for (const TermOfTheRun& term : terms) {
    benchmark::RegisterBenchmark(("RedrawBytesOnTerm/" + term.name).c_str(),
                                 [term](benchmark::State& state) { ReportRedrawOnTerm(state, term); })
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace vyk::bench

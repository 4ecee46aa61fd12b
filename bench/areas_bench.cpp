// Rebuilding a large area data file (100 areas, 10 of them from replacement
// files) as a user runs it, `vyk rebuild` as a process of its own, paired
// round by round with cp of the data file followed by a sync of the copy (the
// rebuild waits for the disk before it renames), with cat into a file and a
// sync, and with the same rebuild by a short awk script (and a sync). The
// rebuild's peak memory is taken from each of its runs, at both file sizes,
// to show that it does not grow with the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/paired_runs.h"
#include "measured_program.h"

extern char** environ;

namespace vyk {
namespace {

constexpr int kAreas = 100;
constexpr int kReplacedAreas = 10;

// The same rebuild in awk: header lines without their blanks, each area's
// own text unless it has a replacement file, end lines dropped, CR LF out.
constexpr const char* kAwkRebuild = R"AWK(
BEGIN { n = split(replacements, pairs, ","); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); file[kv[1]] = kv[2] } }
{ sub(/\r$/, "") }
/^ *@#/ {
  line = $0; gsub(/^ +| +$/, "", line)
  if (line == "@#") { own = 0; next }
  printf "%s\r\n", line; ++area; own = !(area in file)
  if (!own) { while ((getline text < file[area]) > 0) { sub(/\r$/, "", text); printf "%s\r\n", text } close(file[area]) }
  next
}
own { printf "%s\r\n", $0 }
END { printf "@#\r\n" }
)AWK";

std::string AreaLine(int area, int line) {
  return "`2The path through area " + std::to_string(area) + " winds on, line " + std::to_string(line) +
         ", and the `8old trees`2 lean close.\r\n";
}

// An area data file of about `megabytes` MB with 100 areas, and ten
// replacement files of about one area's size each, in a directory of their own.
class AreaFiles {
 public:
  explicit AreaFiles(int megabytes) {
    directory_ = std::filesystem::temp_directory_path() /
                 ("vyk-bench-areas-" + std::to_string(::getpid()) + "-" + std::to_string(megabytes));
    std::filesystem::create_directories(directory_);
    const std::size_t areaBytes = static_cast<std::size_t>(megabytes) * 1000 * 1000 / kAreas;
    std::ofstream data(DataFile(), std::ios::binary);
    for (int area = 1; area <= kAreas; ++area) {
      data << "@#Area " << area << "\r\n";
      for (std::size_t size = 0, line = 1; size < areaBytes; ++line) {
        const std::string text = AreaLine(area, static_cast<int>(line));
        data << text;
        size += text.size();
      }
    }
    data << "@#\r\n";
    data.close();
    for (int k = 0; k < kReplacedAreas; ++k) {
      const int area = 5 + k * (kAreas / kReplacedAreas);
      const std::string name = Path("R" + std::to_string(area) + ".TXT");
      std::ofstream replacement(name, std::ios::binary);
      for (std::size_t size = 0, line = 1; size < areaBytes; ++line) {
        const std::string text = AreaLine(1000 + area, static_cast<int>(line));
        replacement << text;
        size += text.size();
      }
      replacements_[area] = name;
    }
    std::ofstream(Path("rebuild.awk")) << kAwkRebuild;
    // What was just written goes to the disk now, not in the first rounds.
    ::sync();
  }
  ~AreaFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  std::string DataFile() const { return Path("AREAS.TXT"); }
  std::string Output() const { return Path("OUT.TXT"); }
  std::uintmax_t DataBytes() const { return std::filesystem::file_size(DataFile()); }

  std::vector<std::string> RebuildCommand() const {
    std::vector<std::string> command = {VYK_BINARY, "rebuild", DataFile(), Output(), "--force"};
    for (const auto& [area, name] : replacements_) command.push_back("--replace=" + std::to_string(area) + "=" + name);
    return command;
  }
  std::string AwkReplacements() const {
    std::string text;
    for (const auto& [area, name] : replacements_) text += (text.empty() ? "" : ",") + std::to_string(area) + "=" + name;
    return text;
  }

 private:
  std::filesystem::path directory_;
  std::map<int, std::string> replacements_;
};

const AreaFiles& FilesOf(int megabytes) {
  static std::map<int, std::unique_ptr<AreaFiles>> files;
  std::unique_ptr<AreaFiles>& entry = files[megabytes];
  if (!entry) entry = std::make_unique<AreaFiles>(megabytes);
  return *entry;
}

bool WaitFor(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A program with its standard output into `output`.
bool RunProgram(const std::vector<std::string>& arguments, const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 && WaitFor(pid);
}

bool HaveProgram(const char* name) { return RunProgram({"sh", "-c", std::string("command -v ") + name}, "/dev/null"); }

// The rebuild, cp followed by a sync of the copy, cat into a file and a sync,
// and the awk rebuild followed by a sync of its output, paired round by
// round; the ratios are the rebuild's time over each reference's. Each side
// leaves its output on the disk, so that none pays for the writes of the one
// before it.
void BM_RebuildAgainstCpAndAwk(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const AreaFiles& files = FilesOf(megabytes);
  long peakKilobytes = 0;
  std::vector<bench::Side> sides = {
      {"vyk rebuild",
       [&] {
         const bench::ProgramRun run = bench::RunProgram(files.RebuildCommand(), "/dev/null");
         peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
         return run.succeeded;
       }},
      {"cp and sync",
       [&] {
         return RunProgram({"cp", files.DataFile(), files.Path("COPY.TXT")}, "/dev/null") &&
                RunProgram({"sync", files.Path("COPY.TXT")}, "/dev/null");
       }},
      {"cat and sync",
       [&] {
         return RunProgram({"cat", files.DataFile()}, files.Path("CAT.TXT")) &&
                RunProgram({"sync", files.Path("CAT.TXT")}, "/dev/null");
       }},
  };
  const bool haveAwk = HaveProgram("awk");
  if (haveAwk) {
    sides.push_back({"awk", [&] {
                       return RunProgram({"awk", "-v", "replacements=" + files.AwkReplacements(), "-f",
                                          files.Path("rebuild.awk"), files.DataFile()},
                                         files.Path("AWK.TXT")) &&
                              RunProgram({"sync", files.Path("AWK.TXT")}, "/dev/null");
                     }});
  }
  bench::PairedMedians medians;
  for (auto _ : state) medians = bench::MeasurePaired(sides, megabytes >= 1000 ? 5 : 9);
  if (!medians.error.empty()) {
    state.SkipWithError(medians.error.c_str());
    return;
  }
  state.counters["MB"] = static_cast<double>(files.DataBytes()) / 1e6;
  state.counters["vyk_s"] = medians.seconds[0];
  state.counters["cp_sync_s"] = medians.seconds[1];
  state.counters["ratio_cp_sync"] = medians.ratios[1];
  state.counters["cat_sync_s"] = medians.seconds[2];
  state.counters["ratio_cat_sync"] = medians.ratios[2];
  if (haveAwk) {
    state.counters["awk_sync_s"] = medians.seconds[3];
    state.counters["ratio_awk_sync"] = medians.ratios[3];
  }
  state.counters["vyk_peak_MiB"] = static_cast<double>(peakKilobytes) / 1024.0;
}

// 100 MB and 1 GB: the memory stays the same at both sizes.
BENCHMARK(BM_RebuildAgainstCpAndAwk)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vyk

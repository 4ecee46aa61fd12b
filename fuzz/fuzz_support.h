#pragma once

// What several fuzz targets share: keys played from the input, and a
// directory of their own for the files they write.
#include <linux/magic.h>
#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "editing/field_row.h"
#include "platform/files/file_slot.h"

namespace vyk::fuzz {

// Thrown when the played keys have run out, which ends the screen under test.
struct KeysRanOut {};

// Plays its keys, one byte a key; afterwards every wait throws KeysRanOut.
class PlayedKeys : public Keyboard {
 public:
  explicit PlayedKeys(std::string_view keys) {
    for (const char c : keys) keys_.push_back(static_cast<unsigned char>(c));
  }
  void Add(Key key) { keys_.push_back(key); }

  Key WaitKey() override {
    if (keys_.empty()) throw KeysRanOut{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::optional<Key> PollKey() override { return WaitKey(); }

 private:
  std::deque<Key> keys_;
};

// The directory the fuzzer was started in, where libFuzzer keeps its corpus.
inline const std::string& StartDirectory() {
  static const std::string* const directory = new std::string(std::filesystem::current_path().string());
  return *directory;
}

// Ends the run with a message, so that a finding says what broke. The
// crashing input is written where libFuzzer was started.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "vyk fuzz: %s\n", what);
  if (::chdir(StartDirectory().c_str()) != 0) std::perror("vyk fuzz: chdir");
  std::abort();
}

// Where the run's own directory goes: a tmpfs when there is one, where
// writing, renaming and syncing a file costs no disk.
inline std::filesystem::path FastTemporaryDirectory() {
  struct statfs info {};
  if (::statfs("/dev/shm", &info) == 0 && info.f_type == TMPFS_MAGIC && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// A fresh directory of the run's own, removed at exit.
inline const std::string& OwnDirectory() {
  // Never destroyed: the exit handler below still needs it.
  static const std::string* const directory = [] {
    StartDirectory();
    std::string pattern = (FastTemporaryDirectory() / "vyk-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("vyk fuzz: own directory");
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(OwnDirectory(), ignored);
    });
    return new std::string(pattern);
  }();
  return *directory;
}

// Findings are written where libFuzzer was started (unless -artifact_prefix
// says where), also by a target that has changed directory meanwhile.
inline void KeepFindingsInTheStartDirectory(int* argc, char*** argv) {
  static std::vector<char*> arguments;
  static std::string prefix = "-artifact_prefix=" + StartDirectory() + "/";
  arguments.assign(*argv, *argv + *argc);
  for (char* argument : arguments) {
    if (std::string_view(argument).starts_with("-artifact_prefix=")) return;
  }
  arguments.push_back(prefix.data());
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
}

// While it lives, the current directory is the run's own, so that the names
// an input types cannot reach anything else.
class InOwnDirectory {
 public:
  InOwnDirectory() { Change(OwnDirectory()); }
  ~InOwnDirectory() { Change(StartDirectory()); }
  InOwnDirectory(const InOwnDirectory&) = delete;
  InOwnDirectory& operator=(const InOwnDirectory&) = delete;

 private:
  static void Change(const std::string& directory) {
    if (::chdir(directory.c_str()) != 0) {
      std::perror("vyk fuzz: chdir");
      std::abort();
    }
  }
};

// Removes everything in the current directory (the run's own).
inline void EmptyCurrentDirectory() {
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
}

// The names in the current directory, sorted.
inline std::vector<std::string> CurrentDirectoryEntries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The input of a target that edits a field of a file: the answer, up to the
// first line feed, then the file's bytes.
struct AnswerThenFile {
  std::string answer;
  std::string file;
};
inline AnswerThenFile SplitAnswerThenFile(std::string_view input) {
  const std::size_t lineFeed = std::min(input.find('\n'), input.size());
  // A line end inside the answer would end the entry and type the rest as
  // the editor's keys: the answer ends before it.
  const std::string_view answer = input.substr(0, lineFeed);
  return {std::string(answer.substr(0, answer.find('\r'))), std::string(input.substr(std::min(lineFeed + 1, input.size())))};
}

// The row's key, then the answer and Enter when its rule asks for an entry.
inline void AddFieldEdit(PlayedKeys& keys, const FieldRow& row, std::string_view answer) {
  keys.Add(row.key);
  if (!row.rule->asksForEntry) return;
  for (const char c : answer) keys.Add(static_cast<unsigned char>(c));
  keys.Add(kKeyEnter);
}

// `bytes` repeated to exactly `length` bytes (zero bytes when it is empty),
// into `tiled`. A target keeps `tiled` from input to input: an image of the
// game program's length, allocated anew each time, costs more in page faults
// than the editing does.
template <class Container>
void TileInto(std::string_view bytes, std::size_t length, Container& tiled) {
  tiled.resize(length);
  auto* const first = reinterpret_cast<char*>(tiled.data());
  if (bytes.empty()) {
    std::fill(first, first + length, '\0');
    return;
  }
  std::size_t filled = std::min(bytes.size(), length);
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(filled), first);
  // Doubling what is there already: a few copies instead of one per repeat.
  while (filled < length) {
    const std::size_t more = std::min(filled, length - filled);
    std::copy(first, first + more, first + filled);
    filled += more;
  }
}

// True when `after` and `before` (of one length) differ only inside the
// extents, which may overlap and lie partly beyond the end.
template <class Sequence>
bool SameOutside(std::vector<FieldExtent> extents, const Sequence& after, const Sequence& before) {
  std::sort(extents.begin(), extents.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t from = 0;
  for (std::size_t i = 0; i <= extents.size(); ++i) {
    const std::size_t to = std::min(before.size(), i < extents.size() ? extents[i].first : before.size());
    if (from < to && !std::equal(after.begin() + static_cast<std::ptrdiff_t>(from),
                                 after.begin() + static_cast<std::ptrdiff_t>(to),
                                 before.begin() + static_cast<std::ptrdiff_t>(from))) {
      return false;
    }
    if (i < extents.size()) from = std::max(from, extents[i].first + extents[i].size);
  }
  return true;
}

// A file in memory holding `bytes`: a save into it costs no disk, so that
// a run tries thousands of inputs a second.
inline FileSlot FileInMemory(const std::string& name, std::string_view bytes) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
  FileSlot slot = FileSlot::InMemory(name, std::span(first, bytes.size()));
  if (!slot.IsOpen()) Fail("a file in memory could not be made");
  return slot;
}

// Every byte the slot holds now, into `bytes` (which a target may keep from
// input to input, as with TileInto).
inline void ReadWholeFileInto(const FileSlot& slot, std::string& bytes) {
  bytes.resize(static_cast<std::size_t>(slot.Length()));
  // Straight into the string: a copy byte by byte costs more than the editor.
  if (!slot.ReadCheckedInto(0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()))) {
    Fail("a file in memory could not be read");
  }
}

inline std::string WholeFileOf(const FileSlot& slot) {
  std::string bytes;
  ReadWholeFileInto(slot, bytes);
  return bytes;
}

inline void WriteWholeFile(const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
}

inline std::optional<std::string> ReadWholeFile(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}


}  // namespace vyk::fuzz

// Each target is one file, so this is defined once per target.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  vyk::fuzz::KeepFindingsInTheStartDirectory(argc, argv);
  return 0;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vyk::test {

// A journal as anyone could write it by hand, its size and check made right
// so that what lies behind them is read.
struct PlantedJournal {
  struct File {
    std::string name;
    std::uint64_t inode;
    std::uint64_t before;
    std::uint64_t after;
    std::optional<std::uint64_t> nameSize{};
  };
  struct Entry {
    std::uint64_t file;
    std::uint64_t offset;
    std::string old;
    std::string layer;
    std::uint64_t layerAt = 0;
    std::optional<std::uint64_t> oldSize{};
    std::optional<std::uint64_t> layerCount{};
  };
  std::uint64_t version = 1;
  std::vector<File> files;
  std::vector<Entry> entries;
  std::optional<std::uint64_t> fileCount{};
  std::optional<std::uint64_t> entryCount{};
  std::string behind{};

  std::string Bytes() const;
};

// The inode of the file at `path` (0 when there is none).
std::uint64_t InodeOf(const std::string& path);

// A journal for the game file at `path` whose list of files claims a name of
// 0xFFFFFFF0 bytes, its check made right.
PlantedJournal JournalWithAHugeName(const std::string& path);

}  // namespace vyk::test

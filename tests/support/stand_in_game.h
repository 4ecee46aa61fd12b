#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace vyk::test {

// A stand-in for the game on a board's nodes: on a file of its own opening,
// it rewrites whole records in place as a DOS game does (read the record,
// put a new number into a four-byte field, write the whole record back),
// one record after another as fast as it can, with an open-file-description
// write lock on the record around each (as dosemu2 makes of a DOS program's
// record locks) or with no lock at all. It keeps the last number it wrote
// into each record, so that a test can tell whether the file still holds
// every write of the game's.
class StandInGame {
 public:
  StandInGame(const std::string& path, std::uint64_t recordSize, std::uint64_t records, std::uint64_t fieldOffset,
              bool locks);
  ~StandInGame();
  StandInGame(const StandInGame&) = delete;
  StandInGame& operator=(const StandInGame&) = delete;

  // Stops after the write under way.
  void Stop();
  std::uint64_t Writes() const { return writes_; }
  // The records whose field no longer holds the game's last write there.
  std::vector<std::uint64_t> LostWrites() const;

 private:
  void Run();

  std::string path_;
  std::uint64_t recordSize_;
  std::uint64_t records_;
  std::uint64_t fieldOffset_;
  bool locks_;
  std::vector<std::uint32_t> last_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> writes_{0};
  std::thread thread_;
};

}  // namespace vyk::test

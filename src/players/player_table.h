#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/file_slot.h"
#include "players/player_record.h"

namespace vyk {

// The accounts of PLAYER.DAT in memory, numbered from 0, together with what
// the file held for each of them when they were loaded, so that a save can
// leave alone every record the user did not change.
class PlayerTable {
 public:
  std::size_t Count() const { return records_.size(); }
  bool Empty() const { return records_.empty(); }
  // The highest account number; only meaningful when the table is not empty.
  std::size_t Highest() const { return records_.size() - 1; }

  PlayerRecord& Record(std::size_t account) { return records_[account]; }
  const PlayerRecord& Record(std::size_t account) const { return records_[account]; }

 private:
  friend std::optional<PlayerTable> LoadPlayerTable(const FileSlot& file);
  friend bool GrowPlayerTable(PlayerTable& table, const FileSlot& file);
  friend bool SavePlayerTable(PlayerTable& table, FileSlot& file);

  std::vector<PlayerRecord> records_;
  // The loaded accounts that the file held whole; the rest are new to it.
  std::vector<PlayerRecord> onDisk_;
};

// The number of accounts in a file of `length` bytes: length / 236 rounded to
// the nearest whole number, an exact half to the even neighbour.
std::uint64_t AccountCountForLength(std::uint64_t length);

// Every account of the file; bytes the file lacks at its end read as zero.
// Nothing when the file could not be read (the slot reports why), so that no
// half-read table is ever saved.
std::optional<PlayerTable> LoadPlayerTable(const FileSlot& file);

// One more account at the end, in memory only: what the file holds at its
// place (the start of a last record held in part; zero bytes past the end),
// then empty-marked. Every change not yet saved stays. False, and no account
// added, when that read fails (the slot reports why).
bool GrowPlayerTable(PlayerTable& table, const FileSlot& file);

// Writes each account that differs from what was loaded, and each account the
// file does not hold whole yet, as one write of 236 bytes at its offset. An
// account the user did not change keeps whatever the file holds now, so a
// game running on another node loses nothing. The file is never shortened.
// Stops at the first failed write (the slot reports it) and returns false;
// what was written by then counts as saved, so a retry writes the rest.
bool SavePlayerTable(PlayerTable& table, FileSlot& file);

}  // namespace vyk

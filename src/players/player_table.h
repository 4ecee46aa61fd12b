#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "history/changed_fields.h"
#include "history/unsaved_changes.h"
#include "platform/files/file_slot.h"
#include "players/player_record.h"

namespace vyk {

// The accounts of PLAYER.DAT in memory, numbered from 0, held once. To know
// what a save must write, the table keeps the bytes an account had on disk
// from the moment it is first changed: every change goes through Change or
// RecordToChange, so
// a record never changed keeps no copy, and one changed is compared with its
// own bytes, never with a digest that two different records could share.
class PlayerTable {
 public:
  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // The highest account number; only meaningful when the table is not empty.
  std::size_t Highest() const { return count_ - 1; }

  const PlayerRecord& Record(std::size_t account) const { return At(account); }
  // For changing the account in place: from now on a save compares it with
  // what the file held, whose bytes are kept beside it, changed or not.
  PlayerRecord& RecordToChange(std::size_t account);
  // Puts `now` in the account's place. When it differs, from now on a save
  // compares the account with what the file held, whose bytes are kept
  // beside it; the same bytes change nothing and keep nothing.
  void Change(std::size_t account, const PlayerRecord& now);
  // How many accounts' bytes on disk are kept beside them: one for each
  // account handed out for changing.
  std::size_t KeptCopies() const { return onDisk_.size(); }

  // The account as the file held it when it was loaded or last saved; an
  // account added in memory, as it was added.
  const PlayerRecord& AsInFile(std::size_t account) const;
  // Undoes every change made to the account since: it is AsInFile again.
  void PutBack(std::size_t account);

 private:
  friend std::optional<PlayerTable> LoadPlayerTable(const FileSlot& file);
  friend bool GrowPlayerTable(PlayerTable& table, const FileSlot& file);
  friend bool SavePlayerTable(PlayerTable& table, FileSlot& file, std::vector<OverwrittenField>* overwritten);
  friend UnsavedChanges UnsavedChangesOf(const PlayerTable& table);

  // Records live in blocks that never move, so that growing the table copies
  // nothing and a handed-out record stays where it is. The first blocks are
  // small and double up to the full size, so that a game of a few accounts
  // does not hold a megabyte: 256, 256, 512, 1024, 2048, then 4096 each.
  static constexpr std::size_t kFirstBlockRecords = 256;
  static constexpr std::size_t kBlockRecords = 4096;
  // The last of the growing blocks; each after it holds kBlockRecords.
  static constexpr std::size_t kLastGrowingBlock = std::bit_width(kBlockRecords / kFirstBlockRecords) - 1;
  static_assert(std::has_single_bit(kFirstBlockRecords) && std::has_single_bit(kBlockRecords / kFirstBlockRecords));

  static std::size_t BlockOf(std::size_t account) {
    if (account >= kBlockRecords) return kLastGrowingBlock + account / kBlockRecords;
    return static_cast<std::size_t>(std::bit_width(account / kFirstBlockRecords));
  }
  // The first account of the block, and how many it holds.
  static std::size_t FirstOfBlock(std::size_t block) {
    if (block == 0) return 0;
    if (block <= kLastGrowingBlock) return kFirstBlockRecords << (block - 1);
    return kBlockRecords * (block - kLastGrowingBlock);
  }
  static std::size_t BlockCapacity(std::size_t block) {
    if (block == 0) return kFirstBlockRecords;
    if (block <= kLastGrowingBlock) return kFirstBlockRecords << (block - 1);
    return kBlockRecords;
  }

  PlayerRecord& At(std::size_t account) {
    const std::size_t block = BlockOf(account);
    return blocks_[block][account - FirstOfBlock(block)];
  }
  const PlayerRecord& At(std::size_t account) const {
    const std::size_t block = BlockOf(account);
    return blocks_[block][account - FirstOfBlock(block)];
  }
  void Append(const PlayerRecord::Bytes& bytes);

  std::vector<std::vector<PlayerRecord>> blocks_;
  std::size_t count_ = 0;
  // Accounts 0 to held_ - 1 are held whole by the file; the rest are new to it.
  std::size_t held_ = 0;
  // Of each held account handed out for changing: its bytes on disk.
  std::map<std::size_t, PlayerRecord> onDisk_;
  // Of each account added in memory: its bytes as added.
  std::map<std::size_t, PlayerRecord> added_;
};

// The number of accounts in a file of `length` bytes: length / 236 rounded to
// the nearest whole number, an exact half to the even neighbour.
std::uint64_t AccountCountForLength(std::uint64_t length);

// Every account of the file; bytes the file lacks at its end read as zero.
// Nothing when the file could not be read (the slot reports why), so that no
// half-read table is ever saved. Throws std::bad_alloc, before reading, when
// the accounts would not fit in the memory the program may use.
std::optional<PlayerTable> LoadPlayerTable(const FileSlot& file);

// One more account at the end, in memory only: what the file holds at its
// place (the start of a last record held in part; zero bytes past the end),
// then empty-marked. Every change not yet saved stays. False, and no account
// added, when that read fails (the slot reports why). Throws std::bad_alloc,
// with the table as it was, when memory runs out.
bool GrowPlayerTable(PlayerTable& table, const FileSlot& file);

// Writes, in one WriteGameFileRanges, the changed fields of each account that
// differs from what was loaded, and each account the file does not hold
// whole yet in full. A field the user did not change keeps whatever the file
// holds now, also inside a changed account, so a game running on another
// node loses nothing. `overwritten`, when given, is set to the changed fields
// that the file changed too meanwhile (the user's value is written). The
// file is never shortened. False when a write failed (the slot reports it);
// nothing counts as saved then, so a retry writes it all again.
bool SavePlayerTable(PlayerTable& table, FileSlot& file, std::vector<OverwrittenField>* overwritten = nullptr);

// The accounts a save would write, in account order: each that differs from
// what the file holds, and each the file does not hold whole yet.
UnsavedChanges UnsavedChangesOf(const PlayerTable& table);

}  // namespace vyk

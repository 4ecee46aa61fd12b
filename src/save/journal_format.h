#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"

namespace vyk {

// Layout of a save's journal, all numbers little-endian:
//   "VYKJRNL\n", u32 version,
//   u32 file count, then per file: u32 name size, name (beside the
//     journal), u64 inode,
//     u64 length before, u64 length after;
//   u64 entry count, then per entry: u32 file, u64 offset, u64 size,
//     old bytes, u32 layer count, then per layer (the new bytes of one range
//     over the stretch, in the order written): u64 place in the stretch,
//     u64 size, bytes;
//   u64 size of all the above, u32 its CRC-32.
inline constexpr std::array<std::uint8_t, 8> kJournalMagic = {'V', 'Y', 'K', 'J', 'R', 'N', 'L', '\n'};
inline constexpr std::uint32_t kJournalVersion = 1;
inline constexpr std::size_t kJournalTrailerSize = 12;

// CRC-32 (IEEE), carried on from `crc` (0 to begin).
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// How much of a journal found on disk is there.
enum class JournalCompleteness {
  kEmpty,       // no byte: a save that never wrote it, or one that ended and emptied it
  kCutShort,    // begun as a journal, but its size or check is not what its end says
  kNeverOnDisk, // all zero, shorter than its start, or its first sector zero: a
                // journal whose first sync never came, before any game byte
  kNotAJournal, // bytes of something else
  kWhole,
};
JournalCompleteness CompletenessOf(std::span<const std::uint8_t> journal);

// A whole journal as read, every part checked against the rest of the
// journal. Its byte spans point into the journal's bytes, which must
// outlive it.
struct StoredJournal {
  struct File {
    std::string name;
    std::uint64_t inode = 0;
    std::uint64_t lengthBefore = 0;
    std::uint64_t lengthAfter = 0;
  };
  struct Layer {
    std::uint64_t at = 0;  // into the stretch
    std::span<const std::uint8_t> bytes;
  };
  struct Entry {
    std::size_t file = 0;
    std::uint64_t offset = 0;
    std::span<const std::uint8_t> old;
    std::vector<Layer> layers;
  };
  std::vector<File> files;
  std::vector<Entry> entries;
};

// Reads a whole journal (CompletenessOf says kWhole): every size against
// what is left of it, every file index, stretch and layer against the
// files' lengths, no two stretches of a file over one another, nothing
// left over. Why it is no journal VYK could have written, as a failure.
Result<StoredJournal> ParseJournal(std::span<const std::uint8_t> journal);

}  // namespace vyk

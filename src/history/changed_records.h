#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "editing/field_table.h"
#include "platform/files/file_slot.h"

namespace vyk {

// Which fields of a kind's table changed: bit i for field i.
using FieldMask = std::uint64_t;

// The changes an import takes into the records of one file, held compactly
// whatever their number: per record its number, which fields changed, and
// the new bytes of the extents that changed only (as ChangedExtents finds
// them). Kept in blocks that never move, so that the memory grows with the
// changes and is never copied.
class ChangedRecords {
 public:
  explicit ChangedRecords(std::span<const TableField> table) : table_(table) {}

  // One record's changes, as held.
  class Change {
   public:
    std::uint64_t Record() const;
    FieldMask Fields() const;
    // Puts the new bytes over `bytes`, the record as loaded.
    void ApplyTo(std::span<std::uint8_t> bytes) const;
    struct Extent {
      std::size_t first;
      ByteView bytes;  // the new ones
      // The field of the table the extent is, when it is one.
      std::optional<std::size_t> field;
    };
    // The extent at `at` (0: the first) and `at` moved on; nothing after the
    // last.
    std::optional<Extent> NextExtent(std::size_t& at) const;
    template <typename Each>
    void ForEachExtent(Each&& each) const {
      std::size_t at = 0;
      while (const std::optional<Extent> extent = NextExtent(at)) each(*extent);
    }

   private:
    friend class ChangedRecords;
    explicit Change(const std::uint8_t* bytes) : bytes_(bytes) {}
    template <typename T>
    static T Number(const std::uint8_t* at) {
      T value = 0;
      for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | (T{at[i]} << (8 * i)));
      return value;
    }
    // Record number (u32), fields (u64), extent count (u16), size of the
    // whole change (u32); then per extent its first byte (u16), its size
    // (u16), its field (u8, kNoField outside every field) and its new bytes.
    static constexpr std::uint8_t kNoField = 0xFF;
    static constexpr std::size_t kHeadSize = 18;
    std::size_t Size() const { return Number<std::uint32_t>(bytes_ + 14); }
    const std::uint8_t* bytes_;
  };

  // Adds the changes of record `record` from `loaded` to `now` (records of
  // at most 64 KiB, tables of at most 64 fields); nothing when they are
  // equal. Each record once.
  void Add(std::uint64_t record, FieldMask fields, ByteView loaded, ByteView now);

  std::size_t Count() const { return count_; }
  std::span<const TableField> Table() const { return table_; }
  // The memory the changes take, with the order InRecordOrder makes.
  std::uint64_t HeldBytes() const {
    return blocks_.size() * sizeof(Block) + blocks_.capacity() * sizeof(blocks_[0]) + count_ * sizeof(Change);
  }
  // Calls `each(change)` in the order the records were added.
  template <typename Each>
  void ForEachAsAdded(Each&& each) const {
    for (const std::unique_ptr<Block>& block : blocks_) {
      for (std::size_t at = 0; at < block->used; at += Change(block->bytes + at).Size()) each(Change(block->bytes + at));
    }
  }
  // The same in record order.
  std::vector<Change> InRecordOrder() const;

 private:
  static constexpr std::size_t kBlockSize = 1024 * 1024;
  std::uint8_t FieldOf(const FieldExtent& extent, ByteView now) const;
  struct Block {
    std::uint8_t bytes[kBlockSize];
    std::size_t used = 0;
  };
  std::span<const TableField> table_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t count_ = 0;
};

}  // namespace vyk

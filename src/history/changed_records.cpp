/*
 * Packs the changes of many records into large byte blocks and reads them back in place. Add
 * writes a fixed head and then the extents from ChangedExtents; a Change is just a pointer to such
 * a head, and its readers rely on the exact layout Add writes. Changes therefore stay usable only
 * while the ChangedRecords that made them keeps its blocks.
 */
#include "history/changed_records.h"

#include <algorithm>

#include "history/changed_fields.h"

namespace vyk {

namespace {

// Writes the lowest byte first, as Change::Number reads it back: a 16-bit 0x0102 is stored as 02
// 01. Returns the place after the value.
template <typename T>
std::uint8_t* Put(std::uint8_t* at, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) *at++ = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  return at;
}

}  // namespace

std::uint8_t ChangedRecords::FieldOf(const FieldExtent& extent, ByteView now) const {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const FieldExtent field = table_[i].ExtentIn(now);
    // The field's end is clipped as in ChangedExtents, so a field cut by the record's end is still
    // recognised. The first matching row wins.
    if (field.first == extent.first && std::min(field.first + field.size, now.size()) == extent.first + extent.size) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return Change::kNoField;
}

std::uint64_t ChangedRecords::Change::Record() const { return Number<std::uint32_t>(bytes_); }
FieldMask ChangedRecords::Change::Fields() const { return Number<std::uint64_t>(bytes_ + 4); }

std::optional<ChangedRecords::Change::Extent> ChangedRecords::Change::NextExtent(std::size_t& at) const {
  // Zero can mean the start because no extent begins before the head's end. An extent of 3 bytes
  // at 18 moves `at` to 18 + 5 + 3 = 26.
  if (at == 0) at = kHeadSize;
  if (at >= Size()) return std::nullopt;
  const std::uint8_t* extent = bytes_ + at;
  const std::uint16_t size = Number<std::uint16_t>(extent + 2);
  at += 5 + size;
  const std::uint8_t field = extent[4];
  return Extent{Number<std::uint16_t>(extent), ByteView(extent + 5, size),
                field == kNoField ? std::nullopt : std::optional<std::size_t>(field)};
}

void ChangedRecords::Change::ApplyTo(std::span<std::uint8_t> bytes) const {
  ForEachExtent([&](const Extent& extent) {
    std::copy(extent.bytes.begin(), extent.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(extent.first));
  });
}

void ChangedRecords::Add(std::uint64_t record, FieldMask fields, ByteView loaded, ByteView now) {
  const std::vector<FieldExtent> extents = ChangedExtents(loaded, now, table_);
  if (extents.empty()) return;
  std::size_t size = Change::kHeadSize;
  // The whole size is needed before writing, since a change must lie in one block to be read
  // through one pointer. One extent of 4 bytes takes 18 + 5 + 4 = 27.
  for (const FieldExtent& extent : extents) size += 5 + extent.size;
  // Not zeroed first: every byte is written before it is read.
  if (blocks_.empty() || kBlockSize - blocks_.back()->used < size) blocks_.push_back(std::unique_ptr<Block>(new Block));
  Block& block = *blocks_.back();
  std::uint8_t* at = block.bytes + block.used;
  at = Put(at, static_cast<std::uint32_t>(record));
  at = Put(at, fields);
  at = Put(at, static_cast<std::uint16_t>(extents.size()));
  at = Put(at, static_cast<std::uint32_t>(size));
  for (const FieldExtent& extent : extents) {
    at = Put(at, static_cast<std::uint16_t>(extent.first));
    at = Put(at, static_cast<std::uint16_t>(extent.size));
    *at++ = FieldOf(extent, now);
    at = std::copy_n(now.begin() + static_cast<std::ptrdiff_t>(extent.first), extent.size, at);
  }
  block.used += size;
  ++count_;
}

std::vector<ChangedRecords::Change> ChangedRecords::InRecordOrder() const {
  std::vector<Change> order;
  order.reserve(count_);
  // Copies pointers, not the changed bytes, so sorting leaves the blocks as they are.
  ForEachAsAdded([&](const Change& change) { order.push_back(change); });
  const auto byRecord = [](const Change& a, const Change& b) { return a.Record() < b.Record(); };
  // An import of an export comes in record order already.
  if (!std::is_sorted(order.begin(), order.end(), byRecord)) std::sort(order.begin(), order.end(), byRecord);
  return order;
}

}  // namespace vyk

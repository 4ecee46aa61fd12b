#include "players/player_table.h"

#include <algorithm>

namespace vyk {

namespace {
// Reading many records per call keeps large files quick to load; the bytes are
// the same as reading each record on its own.
constexpr std::uint64_t kRecordsPerRead = 4096;

std::uint64_t OffsetOf(std::size_t account) { return static_cast<std::uint64_t>(account) * kPlayerRecordSize; }
}  // namespace

std::uint64_t AccountCountForLength(std::uint64_t length) {
  const std::uint64_t whole = length / kPlayerRecordSize;
  const std::uint64_t rest = length % kPlayerRecordSize;
  if (rest * 2 > kPlayerRecordSize) return whole + 1;
  if (rest * 2 == kPlayerRecordSize) return whole + (whole % 2);
  return whole;
}

std::optional<PlayerTable> LoadPlayerTable(const FileSlot& file) {
  PlayerTable table;
  const std::optional<std::uint64_t> fileLength = file.LengthChecked();
  if (!fileLength) return std::nullopt;
  const std::uint64_t length = *fileLength;
  const std::uint64_t count = AccountCountForLength(length);
  table.records_.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t first = 0; first < count; first += kRecordsPerRead) {
    const std::uint64_t batch = std::min(kRecordsPerRead, count - first);
    const std::optional<Bytes> read =
        file.ReadChecked(first * kPlayerRecordSize, static_cast<std::size_t>(batch * kPlayerRecordSize));
    if (!read) return std::nullopt;
    const Bytes& bytes = *read;
    for (std::uint64_t i = 0; i < batch; ++i) {
      PlayerRecord::Bytes record{};
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kPlayerRecordSize), kPlayerRecordSize, record.begin());
      table.records_.emplace_back(record);
    }
  }
  // A last record that the file holds only in part counts as new: saving
  // writes it in full, as writing every record would.
  const std::size_t held = static_cast<std::size_t>(std::min(count, length / kPlayerRecordSize));
  table.onDisk_.assign(table.records_.begin(), table.records_.begin() + static_cast<std::ptrdiff_t>(held));
  return table;
}

bool GrowPlayerTable(PlayerTable& table, const FileSlot& file) {
  const std::optional<Bytes> read = file.ReadChecked(OffsetOf(table.records_.size()), kPlayerRecordSize);
  if (!read) return false;
  PlayerRecord::Bytes bytes{};
  std::copy_n(read->begin(), kPlayerRecordSize, bytes.begin());
  table.records_.emplace_back(bytes);
  MarkAccountEmpty(table.records_.back());
  return true;
}

bool SavePlayerTable(PlayerTable& table, FileSlot& file) {
  for (std::size_t k = 0; k < table.records_.size(); ++k) {
    const PlayerRecord& record = table.records_[k];
    const bool held = k < table.onDisk_.size();
    if (held && record == table.onDisk_[k]) continue;
    if (!file.Write(OffsetOf(k), record.RawBytes())) return false;
    if (held) {
      table.onDisk_[k] = record;
    } else if (k == table.onDisk_.size()) {
      table.onDisk_.push_back(record);
    }
  }
  return true;
}

}  // namespace vyk

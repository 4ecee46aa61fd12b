#include "players/player_table.h"

#include <algorithm>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "save/game_file_names.h"
#include "history/change_lines.h"
#include "save/game_file_writer.h"
#include "players/player_fields.h"
#include "platform/memory_budget.h"

namespace vyk {

namespace {

std::uint64_t OffsetOf(std::size_t account) { return static_cast<std::uint64_t>(account) * kPlayerRecordSize; }

// Refuses, before anything is allocated, a table that cannot fit: trying
// would only end in the system killing the program.
void CheckFits(std::uint64_t count) {
  if (count > MemoryBudget() / kPlayerRecordSize) throw std::bad_alloc();
}

// The log's lines of an account's changed fields, named as the import names
// them: by the name it had, or, when it was empty, by the one it gets.
void AddLoggedChanges(std::vector<LoggedChange>& logged, std::size_t account, const PlayerRecord& before,
                      const PlayerRecord& now) {
  const std::string name = AccountNameText(IsEmptyAccount(before) ? now.RawBytes() : before.RawBytes());
  for (FieldChange& change :
       FieldChangesOf("account", account, name, PlayerFieldTable(), before.RawBytes(), now.RawBytes())) {
    logged.push_back({std::string(kPlayerFileName), std::move(change)});
  }
}

}  // namespace

PlayerRecord& PlayerTable::RecordToChange(std::size_t account) {
  PlayerRecord& record = At(account);
  if (account < held_) onDisk_.try_emplace(account, record);
  return record;
}

void PlayerTable::Change(std::size_t account, const PlayerRecord& now) {
  if (At(account) != now) RecordToChange(account) = now;
}

const PlayerRecord& PlayerTable::AsInFile(std::size_t account) const {
  const auto& copies = account < held_ ? onDisk_ : added_;
  const auto copy = copies.find(account);
  return copy != copies.end() ? copy->second : At(account);
}

void PlayerTable::PutBack(std::size_t account) {
  const PlayerRecord copy = AsInFile(account);
  At(account) = copy;
}

void PlayerTable::Append(const PlayerRecord::Bytes& bytes) {
  if (count_ == FirstOfBlock(blocks_.size())) {
    // Made whole before it joins, so that running out of memory leaves the
    // table as it was.
    std::vector<PlayerRecord> block;
    block.reserve(BlockCapacity(blocks_.size()));
    blocks_.push_back(std::move(block));
  }
  blocks_.back().emplace_back(bytes);
  ++count_;
}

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
  CheckFits(count);
  table.blocks_.reserve(static_cast<std::size_t>(count / PlayerTable::kBlockRecords + PlayerTable::kLastGrowingBlock + 1));
  // One read per block, straight into the block's records: they are the
  // file's bytes, 236 to a record, with nothing between them.
  static_assert(sizeof(PlayerRecord) == kPlayerRecordSize && std::is_trivially_copyable_v<PlayerRecord>);
  for (std::uint64_t first = 0; first < count; first = PlayerTable::FirstOfBlock(table.blocks_.size())) {
    const std::size_t capacity = PlayerTable::BlockCapacity(table.blocks_.size());
    const std::size_t batch = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, count - first));
    std::vector<PlayerRecord>& block = table.blocks_.emplace_back();
    block.reserve(capacity);
    block.resize(batch);
    const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(block.data()), batch * kPlayerRecordSize);
    if (!file.ReadCheckedInto(first * kPlayerRecordSize, bytes)) return std::nullopt;
    table.count_ += batch;
  }
  // A last record that the file holds only in part counts as new: saving
  // writes it in full, as writing every record would.
  table.held_ = static_cast<std::size_t>(std::min(count, length / kPlayerRecordSize));
  return table;
}

bool GrowPlayerTable(PlayerTable& table, const FileSlot& file) {
  CheckFits(table.count_ + 1);
  const std::optional<Bytes> read = file.ReadChecked(OffsetOf(table.count_), kPlayerRecordSize);
  if (!read) return false;
  PlayerRecord::Bytes bytes{};
  std::copy_n(read->begin(), kPlayerRecordSize, bytes.begin());
  table.Append(bytes);
  MarkAccountEmpty(table.At(table.count_ - 1));
  table.added_.insert_or_assign(table.count_ - 1, table.At(table.count_ - 1));
  return true;
}

bool SavePlayerTable(PlayerTable& table, FileSlot& file, std::vector<OverwrittenField>* overwritten) {
  if (overwritten) overwritten->clear();
  // The changed fields of the held accounts handed out for changing, in
  // account order, then every account the file does not hold whole.
  std::vector<FileRange> ranges;
  std::vector<LoggedChange> logged;
  for (const auto& [account, onDisk] : table.onDisk_) {
    const PlayerRecord& record = table.At(account);
    if (record == onDisk) continue;
    AddChangedFieldRanges(ranges, file, {"account", account, OffsetOf(account), onDisk.RawBytes(), record.RawBytes()},
                          PlayerFieldTable());
    AddLoggedChanges(logged, account, onDisk, record);
  }
  for (std::size_t k = table.held_; k < table.count_; ++k) {
    const auto& bytes = table.At(k).RawBytes();
    ranges.push_back({&file, OffsetOf(k), Bytes(bytes.begin(), bytes.end()), {"account", k, OffsetOf(k), kPlayerRecordSize}, {}});
    // An added account is logged by what it got since it was added empty,
    // as an import into an empty account is.
    AddLoggedChanges(logged, k, table.AsInFile(k), table.At(k));
  }
  const SaveRecord changes{"players", ChangesIn(logged)};
  SaveFindings findings;
  if (!WriteGameFileRanges(ranges, &changes, &findings)) return false;
  if (overwritten) *overwritten = std::move(findings.overwritten);
  for (auto& [account, onDisk] : table.onDisk_) onDisk = table.At(account);
  // Held from now on; a record still being changed is compared with this.
  for (std::size_t k = table.held_; k < table.count_; ++k) table.onDisk_.insert_or_assign(k, table.At(k));
  table.held_ = table.count_;
  table.added_.clear();
  return true;
}

namespace {

// Named as the import's dry run names it: by the name it had, or, when it
// was empty, by the one it gets.
UnsavedRecord UnsavedAccount(std::size_t account, const PlayerRecord& inFile, const PlayerRecord& now, bool newToFile) {
  const bool wasEmpty = IsEmptyAccount(inFile);
  const bool isEmpty = IsEmptyAccount(now);
  return {.record = "account",
          .number = account,
          .name = AccountNameText(wasEmpty ? now.RawBytes() : inFile.RawBytes()),
          .fields = PlayerFieldTable(),
          .inFile = inFile.RawBytes(),
          .now = now.RawBytes(),
          .newToFile = newToFile,
          .becomes = wasEmpty == isEmpty ? "" : isEmpty ? kAccountEmptied : kAccountInUseAgain};
}

}  // namespace

UnsavedChanges UnsavedChangesOf(const PlayerTable& table) {
  UnsavedChanges changes{.kind = "players", .records = {}};
  for (const auto& [account, onDisk] : table.onDisk_) {
    const PlayerRecord& record = table.At(account);
    if (record != onDisk) changes.records.push_back(UnsavedAccount(account, onDisk, record, false));
  }
  for (std::size_t k = table.held_; k < table.count_; ++k) {
    changes.records.push_back(UnsavedAccount(k, table.AsInFile(k), table.At(k), true));
  }
  return changes;
}

}  // namespace vyk

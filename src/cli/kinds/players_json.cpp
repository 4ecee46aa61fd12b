/*
 * Exports the accounts of the player file in blocks, and imports changes to them against a copy of
 * the file held in memory. That copy is not altered after loading: each record taken is worked out
 * on a copy of its own account, and just the differing fields are kept. The change lines, the log
 * and the writes are made afterwards by laying those differences over the loaded bytes. Loading
 * comes first, then the records, then the results.
 */
#include "cli/kinds/players_json.h"

#include <algorithm>
#include <new>
#include <ostream>

#include "editing/cp437_utf8.h"
#include "history/change_lines.h"
#include "save/game_file_names.h"
#include "history/unsaved_changes.h"
#include "cli/json/json_list_writer.h"
#include "platform/memory_budget.h"
#include "players/player_fields.h"
#include "players/player_record.h"
#include "players/player_table.h"

namespace vyk {

namespace {

constexpr std::size_t kAccountsPerRead = 4096;
// What an import holds besides the accounts and their changes: the record
// read, the pieces of the file read and written, the journal's buffer.
constexpr std::uint64_t kImportWorkingBytes = 8 * 1024 * 1024;

ByteView LoadedAccount(const void* import, std::uint64_t account) {
  return static_cast<const PlayersImport*>(import)->Account(static_cast<std::size_t>(account));
}

std::uint64_t OffsetOf(std::size_t account) { return static_cast<std::uint64_t>(account) * kPlayerRecordSize; }

// The view may be no longer than one record, since the copy does not check the size of the array;
// a shorter one leaves zeros at the end.
PlayerRecord RecordOf(ByteView bytes) {
  PlayerRecord::Bytes raw{};
  std::copy(bytes.begin(), bytes.end(), raw.begin());
  return PlayerRecord(raw);
}

// Written straight from the record's bytes: export runs through every account.
void WriteAccount(JsonListWriter& writer, std::size_t account, ByteView bytes) {
  writer.BeginObject();
  writer.Integer("account", static_cast<long long>(account));
  writer.Boolean("empty", IsEmptyAccount(RecordOf(bytes)));
  for (const TableField& named : PlayerFieldTable()) {
    if (const std::optional<ByteView> characters = ExportedCharacters(bytes, named.screen.field)) {
      writer.Cp437Text(named.name, *characters);
      continue;
    }
    WriteFieldMember(writer, named, bytes);
  }
  writer.EndObject();
}

std::string NoSuchAccount(const JsonMember& number, std::size_t count) {
  return "no such account: " + number.Quoted() +
         (count == 0 ? " (the file holds no accounts)" : " (the accounts are 0 to " + std::to_string(count - 1) + ")");
}

}  // namespace

bool ExportPlayers(const FileSlot& file, std::ostream& out, bool lines) {
  const std::optional<std::uint64_t> length = file.LengthChecked();
  if (!length) return false;
  const std::uint64_t count = AccountCountForLength(*length);
  JsonListWriter writer(out, lines);
  std::vector<std::uint8_t> block(kAccountsPerRead * kPlayerRecordSize);
  for (std::uint64_t first = 0; first < count && writer.Good(); first += kAccountsPerRead) {
    // The last block may be shorter: 5000 accounts are read as 4096 and then 904.
    const auto batch = static_cast<std::size_t>(std::min<std::uint64_t>(kAccountsPerRead, count - first));
    const std::span<std::uint8_t> bytes(block.data(), batch * kPlayerRecordSize);
    if (!file.ReadCheckedInto(OffsetOf(first), bytes)) return false;
    for (std::size_t k = 0; k < batch; ++k) {
      WriteAccount(writer, first + k, bytes.subspan(k * kPlayerRecordSize, kPlayerRecordSize));
    }
  }
  return writer.Finish();
}

// The order in which the members are declared matters: count_ is taken from bytes_ after the
// vector has moved in, and given_ is sized by count_.
PlayersImport::PlayersImport(std::vector<std::uint8_t> bytes, std::size_t heldWhole)
    : bytes_(std::move(bytes)),
      count_(bytes_.size() / kPlayerRecordSize),
      heldWhole_(heldWhole),
      given_(count_),
      changed_(PlayerFieldTable()),
      budget_(MemoryBudget()) {}

std::uint64_t PlayersImport::MemoryBefore(std::uint64_t length) {
  const std::uint64_t count = AccountCountForLength(length);
  // The eighth is for given_, one bit per account: 8000 accounts need 1000 bytes beside the
  // records themselves.
  return count * kPlayerRecordSize + count / 8 + kImportWorkingBytes;
}

std::optional<PlayersImport> PlayersImport::Load(const FileSlot& file) {
  const std::optional<std::uint64_t> length = file.LengthChecked();
  if (!length) return std::nullopt;
  const std::uint64_t count = AccountCountForLength(*length);
  if (MemoryBefore(*length) > MemoryBudget()) throw std::bad_alloc();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count * kPlayerRecordSize));
  if (!file.ReadCheckedInto(0, bytes)) return std::nullopt;
  // The division leaves out a record that the file cuts short: a file of two and a half records
  // holds 2 whole. Take refuses changes from that account number on.
  return PlayersImport(std::move(bytes), static_cast<std::size_t>(std::min(count, *length / kPlayerRecordSize)));
}

ByteView PlayersImport::Account(std::size_t account) const {
  return ByteView(bytes_).subspan(account * kPlayerRecordSize, kPlayerRecordSize);
}

void PlayersImport::Take(const JsonRecord& record, ImportReport& report) {
  const JsonMember* number = RecordNumberOf(record, "account", "an account object", "the account number", report);
  if (!number) return;
  const Json& value = number->value;
  // The number is used as an index from here on, so everything outside the file must be refused
  // now. The sign is tested first because a negative number read as unsigned would become a huge
  // one. With no accounts, every number is refused.
  if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<long long>() < 0) ||
      value.get<std::uint64_t>() >= count_) {
    report.Error(record.At("account"), NoSuchAccount(*number, count_));
    return;
  }
  const auto account = value.get<std::size_t>();
  if (given_[account]) {
    report.Error(record.At("account"), "account " + std::to_string(account) + " is given twice");
    return;
  }
  given_[account] = true;

  const ByteView before = Account(account);
  PlayerRecord after = RecordOf(before);
  // Unset when the member is not given, which leaves the matter to the fields. True and false are
  // acted on after the loop, wherever the member stood in the object.
  std::optional<bool> empty;
  TableFieldsInOrder fields(PlayerFieldTable());
  for (const JsonMember& member : *record.members) {
    // Sizes first: most members are fields, and none is named as these.
    const std::string_view name = member.name;
    if (name == "account") continue;
    if (name == "empty") {
      if (!member.value.is_boolean()) {
        report.Error(record.At("empty"), "true or false is wanted, not " + JsonTypeName(member.value));
      } else {
        empty = member.value.get<bool>();
      }
      continue;
    }
    const TableField* named = fields.Find(name);
    if (!named) {
      report.Error(record.At(member.name), "no field of an account has this name");
      continue;
    }
    if (const std::optional<std::string> why = ApplyMember(after.RawBytes(), *named, member)) {
      report.Error(record.At(member.name), *why);
    }
  }
  // Runs once all fields are in place, so emptying wins over a name given in the same object. An
  // account that is already empty keeps its bytes.
  if (empty == true && !IsEmptyAccount(after)) MarkAccountEmpty(after);
  // A false brings no name by itself, so it passes only when the account, with its new fields, is
  // in use.
  if (empty == false && IsEmptyAccount(after)) {
    report.Error(record.At("empty"),
                 "account " + std::to_string(account) + " is empty; give it a PlayerName other than \"X\" to use it");
  }
  const FieldMask changed = ChangedFields(PlayerFieldTable(), before, after.RawBytes());
  // Returning here lets an unchanged last record pass even when the file holds it only in part, so
  // exported accounts can be given back as they are.
  if (changed == 0) return;
  if (account >= heldWhole_) {
    report.Error(record.Self(), "account " + std::to_string(account) +
                                    " is held only in part by the file (its last record is cut short); import does "
                                    "not change it");
    return;
  }
  // Once there is an error nothing will be written, so later records are still checked but their
  // changes are not kept. This also keeps out the unspecified bytes that a failed field leaves in
  // `after`.
  if (report.Failed()) return;
  CountChangedRecord(report, changed);
  changed_.Add(account, changed, before, after.RawBytes());
  // Checked after the change is held: the budget is a limit, not a reserve.
  if (MemoryBefore(bytes_.size()) + changed_.HeldBytes() > budget_) throw std::bad_alloc();
}

// Rebuilds each changed account from the loaded bytes and the kept differences, then hands out its
// changed fields and, last, a change of emptiness. The callback may move from the change, as
// LogChanges does, because each is made afresh.
void PlayersImport::ForEachChangedField(const std::function<void(FieldChange& change, bool emptiness)>& take) const {
  changed_.ForEachAsAdded([&](const ChangedRecords::Change& change) {
    const std::size_t account = static_cast<std::size_t>(change.Record());
    const ByteView before = Account(account);
    PlayerRecord after = RecordOf(before);
    change.ApplyTo(after.RawBytes());
    const bool wasEmpty = IsEmptyAccount(RecordOf(before));
    // An account that was empty has no player's name to show, so its new name is used; otherwise
    // the old one is, even when the import renames the account.
    const std::string name = AccountNameText(wasEmpty ? after.RawBytes() : before);
    for (FieldChange& field : FieldChangesOf("account", account, name, PlayerFieldTable(), before, after.RawBytes())) {
      take(field, false);
    }
    if (wasEmpty != IsEmptyAccount(after)) {
      FieldChange emptiness{"account", account, name, "empty", wasEmpty, !wasEmpty};
      take(emptiness, true);
    }
  });
}

void PlayersImport::ListChanges(std::ostream& out) const {
  ForEachChangedField([&](FieldChange& change, bool emptiness) {
    if (!emptiness) {
      out << ChangeLineText(change) << "\n";
    } else {
      out << ChangedRecordText("account", change.number, change.name) << ": "
          << (change.before.get<bool>() ? kAccountInUseAgain : kAccountEmptied) << "\n";
    }
  });
}

void PlayersImport::LogChanges(const SaveRecord::Take& take) const {
  ForEachChangedField([&](FieldChange& change, bool emptiness) {
    // The change of emptiness is left out, as it is no field of the table; the fields behind it
    // are logged themselves.
    if (!emptiness) take({std::string(kPlayerFileName), std::move(change)});
  });
}

std::vector<PlayersImport::ChangedAccount> PlayersImport::Changed() const {
  std::vector<ChangedAccount> accounts;
  changed_.ForEachAsAdded([&](const ChangedRecords::Change& change) {
    const std::size_t account = static_cast<std::size_t>(change.Record());
    PlayerRecord after = RecordOf(Account(account));
    change.ApplyTo(after.RawBytes());
    accounts.push_back({account, after});
  });
  return accounts;
}

// The result is given a pointer to this import, so the import must stay alive and in place while
// the writes are walked.
ChangedRecordRanges PlayersImport::OrderedWrites() const {
  return ChangedRecordRanges(changed_, "account", 0, kPlayerRecordSize, this, LoadedAccount);
}

std::vector<FileRange> PlayersImport::Ranges(FileSlot& file) const {
  std::vector<FileRange> ranges;
  for (const ChangedAccount& changed : Changed()) {
    const ChangedRecord record{"account", changed.account, OffsetOf(changed.account), Account(changed.account),
                               changed.after.RawBytes()};
    AddChangedFieldRanges(ranges, file, record, PlayerFieldTable());
  }
  // The changes come in the order of the input, but the writes go in file order: accounts given as
  // 7, 3 are written as 3, 7.
  std::stable_sort(ranges.begin(), ranges.end(), [](const FileRange& a, const FileRange& b) { return a.offset < b.offset; });
  return ranges;
}

}  // namespace vyk

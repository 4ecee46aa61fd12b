#include "cli/kinds/game_records.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "console/terminal_text.h"
#include "save/game_file_names.h"
#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_record.h"
#include "platform/memory_budget.h"
#include "players/player_fields.h"
#include "players/player_record.h"
#include "application/game_release.h"

namespace vyk {

namespace {

// The failure for a file of `length` bytes that is no copy of the kind's
// file, or nothing; told from the length alone, before anything is read.
std::optional<Failure> WrongLength(std::string_view kind, const std::string& path, std::uint64_t length) {
  const std::string lengthText = path + " is " + std::to_string(length) + " bytes long";
  if (kind == "players") {
    if (length % kPlayerRecordSize == 0) return std::nullopt;
    return Failure{lengthText + ", no whole number of accounts (" + std::to_string(kPlayerRecordSize) +
                   " bytes each): no copy of PLAYER.DAT"};
  }
  if (kind == "monsters") {
    const std::uint64_t whole = static_cast<std::uint64_t>(kMonsterCount) * kMonsterRecordSize;
    if (length > 0 && length <= whole) return std::nullopt;
    return Failure{lengthText + ": no copy of VENEMY.DAT (at most " + std::to_string(whole) + " bytes)"};
  }
  if (length == kReleaseProgramLength || length == kReleaseOverlayLength) return std::nullopt;
  return Failure{lengthText + ", neither VORN.EXE (" + std::to_string(kReleaseProgramLength) + ") nor VORN.OVR (" +
                 std::to_string(kReleaseOverlayLength) + ") of VORN 3.26a"};
}

// The whole file, once its length passed the kind's check; diff holds two
// files, so each gets half the memory budget.
Result<Bytes> ReadWhole(std::string_view kind, const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Failure{"cannot open " + path + ": " + std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) return Failure{path + " is no plain file"};
  std::string why;
  FileSlot file = FileSlot::OpenForReading(path, &why);
  if (!file.IsOpen()) return Failure{"cannot open " + path + ": " + why};
  std::string readFailure;
  file.SetReadFailureHandler([&](const FileSlot&, const std::string& reason) { readFailure = reason; });
  const std::optional<std::uint64_t> length = file.LengthChecked();
  if (!length) return Failure{"cannot read " + path + ": " + readFailure};
  if (std::optional<Failure> wrong = WrongLength(kind, path, *length)) return *wrong;
  if (*length > MemoryBudget() / 2) {
    return Failure{path + " (" + std::to_string(*length) + " bytes) is too large for the memory VYK may use"};
  }
  std::optional<Bytes> bytes = file.ReadChecked(0, static_cast<std::size_t>(*length));
  if (!bytes) return Failure{"cannot read " + path + ": " + readFailure};
  return std::move(*bytes);
}

void AddPlayers(GameRecords& copy) {
  const ByteView all(copy.bytes);
  for (std::size_t k = 0; k * kPlayerRecordSize < all.size(); ++k) {
    const ByteView bytes = all.subspan(k * kPlayerRecordSize, kPlayerRecordSize);
    const std::string name = AccountNameText(bytes);
    copy.records.push_back({"account", k, name, name.empty(), PlayerFieldTable(), bytes});
  }
}

void AddMonsters(GameRecords& copy) {
  // Bytes the file lacks at its end read as zero, as the editor has them.
  const std::size_t length = copy.bytes.size();
  copy.bytes.resize(static_cast<std::size_t>(kMonsterCount) * kMonsterRecordSize, 0);
  const ByteView all(copy.bytes);
  for (int number = 1; number <= kMonsterCount; ++number) {
    const ByteView bytes = all.subspan(static_cast<std::size_t>(MonsterRecordOffset(number)), kMonsterRecordSize);
    const bool held = static_cast<std::size_t>(MonsterRecordOffset(number)) + kMonsterRecordSize <= length;
    copy.records.push_back({"monster", static_cast<std::uint64_t>(number), RecordNameText(bytes, monster_fields::Name),
                            false, MonsterFieldTable(), bytes, held});
  }
}

void AddTexts(GameRecords& copy, bool overlay) {
  for (const TextPart& part : ProgramTextParts()) {
    if (part.inOverlay == overlay) copy.records.push_back({std::string(part.name), 0, "", false, part.fields, copy.bytes});
  }
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Result<GameRecords> ReadGameRecords(std::string_view kind, const std::string& path) {
  Result<Bytes> bytes = Failure{};
  try {
    bytes = ReadWhole(kind, path);
  } catch (const std::bad_alloc&) {
    return Failure{path + " is too large for the memory VYK may use"};
  }
  if (!bytes) return bytes.failure();
  GameRecords copy{std::string(kind), "", std::move(*bytes), {}};
  if (kind == "players") {
    copy.file = kPlayerFileName;
    AddPlayers(copy);
  } else if (kind == "monsters") {
    copy.file = kMonsterFileName;
    AddMonsters(copy);
  } else {
    const bool overlay = copy.bytes.size() == kReleaseOverlayLength;
    copy.file = overlay ? kOverlayFileName : kProgramFileName;
    AddTexts(copy, overlay);
  }
  return copy;
}

std::string GameFileOf(const GameRecords& copy) { return copy.file; }

bool RecordFilter::Takes(const GameRecord& record) const {
  return numbers.empty() || Contains(numbers, record.number);
}

bool RecordFilter::Takes(std::string_view field) const { return fields.empty() || Contains(fields, std::string(field)); }

std::vector<FieldChange> DifferencesOf(const GameRecord* before, const GameRecord& after, const RecordFilter& filter) {
  std::vector<FieldChange> changes;
  if (!filter.Takes(after)) return changes;
  const bool wasEmpty = !before || before->empty;
  // An account taken into use or emptied is one line, whatever else changed.
  if (wasEmpty != after.empty) {
    if (filter.Takes("empty")) {
      changes.push_back({after.record, after.number, wasEmpty ? after.name : before->name, "empty", wasEmpty, after.empty});
    }
    return changes;
  }
  // An empty account beyond the end of the older file: empty in both.
  if (!before) return changes;
  const std::string& name = before->name.empty() ? after.name : before->name;
  for (const TableField& row : after.fields) {
    if (!filter.Takes(row.name)) continue;
    Json old = JsonOfField(before->bytes, row.FieldIn(before->bytes));
    Json now = JsonOfField(after.bytes, row.FieldIn(after.bytes));
    if (old != now) changes.push_back({after.record, after.number, name, std::string(row.name), std::move(old), std::move(now)});
  }
  return changes;
}

std::vector<FieldChange> DifferencesOf(const GameRecords& before, const GameRecords& after, const RecordFilter& filter) {
  std::vector<FieldChange> changes;
  const std::size_t count = std::max(before.records.size(), after.records.size());
  for (std::size_t k = 0; k < count; ++k) {
    std::vector<FieldChange> found;
    if (k >= after.records.size()) {
      // An account that only the older file has: it is gone, as if emptied.
      GameRecord gone = before.records[k];
      gone.empty = true;
      found = DifferencesOf(&before.records[k], gone, filter);
    } else {
      found = DifferencesOf(k < before.records.size() ? &before.records[k] : nullptr, after.records[k], filter);
    }
    changes.insert(changes.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return changes;
}

std::string DifferenceText(const FieldChange& change) {
  if (change.field != "empty" || !change.before.is_boolean()) return ChangeLineText(change);
  const std::string record = ChangedRecordText(change.record, change.number, "");
  const std::string shown = change.name.empty() ? "in use" : EscapedForTerminal(change.name);
  return record + ": " + (change.before.get<bool>() ? "empty -> " + shown : shown + " -> empty");
}

}  // namespace vyk

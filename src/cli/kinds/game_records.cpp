/*
 * Opens copies of game files, cuts them into records and finds the fields in which two copies
 * differ. OpenGameCopy checks a path by its length; after that a copy is either read whole by
 * RecordsOf or, for players in EachDifference, read and compared in pieces. Both ways end in the
 * DifferencesOf for two records, so the filter and the rule for emptied accounts are the same. A
 * record does not own its bytes: it views those of its GameRecords or of a piece buffer, which
 * must stay in place while the record is used.
 */
#include "cli/kinds/game_records.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "application/game_release.h"
#include "console/terminal_text.h"
#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_record.h"
#include "platform/memory_budget.h"
#include "players/player_fields.h"
#include "players/player_record.h"
#include "save/game_file_names.h"

namespace vyk {

namespace {

// The failure for a file of `length` bytes that is no copy of the kind's
// file, or nothing; told from the length alone, before anything is read.
std::optional<Failure> WrongLength(std::string_view kind, const std::string& path, std::uint64_t length) {
  const std::string lengthText = path + " is " + std::to_string(length) + " bytes long";
  if (kind == "players") {
    // An empty file passes, as a copy with no accounts; an empty monster file is refused below.
    if (length % kPlayerRecordSize == 0) return std::nullopt;
    return Failure{lengthText + ", no whole number of accounts (" + std::to_string(kPlayerRecordSize) +
                   " bytes each): no copy of PLAYER.DAT"};
  }
  if (kind == "monsters") {
    const std::uint64_t whole = static_cast<std::uint64_t>(kMonsterCount) * kMonsterRecordSize;
    // A shorter file is accepted even when it ends inside a monster, because AddMonsters fills up
    // the rest with zeros.
    if (length > 0 && length <= whole) return std::nullopt;
    return Failure{lengthText + ": no copy of VENEMY.DAT (at most " + std::to_string(whole) + " bytes)"};
  }
  if (length == kReleaseProgramLength || length == kReleaseOverlayLength) return std::nullopt;
  return Failure{lengthText + ", neither VORN.EXE (" + std::to_string(kReleaseProgramLength) + ") nor VORN.OVR (" +
                 std::to_string(kReleaseOverlayLength) + ") of VORN 3.26a"};
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The game file a copy of `length` bytes (of a length its kind allows) is a copy of.
std::string_view GameFileOfLength(std::string_view kind, std::uint64_t length) {
  if (kind == "players") return kPlayerFileName;
  if (kind == "monsters") return kMonsterFileName;
  // Relies on WrongLength having passed the length: whatever is not the overlay's length is then
  // the program's.
  return length == kReleaseOverlayLength ? kOverlayFileName : kProgramFileName;
}

// `into.size()` bytes of `copy` from `offset`, zero past its end; the
// failure says why the read failed.
Status ReadPiece(GameCopy& copy, std::uint64_t offset, std::span<std::uint8_t> into) {
  std::string readFailure;
  // The handler writes to a local of this call, while the slot lives on in the copy. It must be
  // taken off again before the return, or a later failed read would write to a dead string.
  copy.slot.SetReadFailureHandler([&](const FileSlot&, const std::string& reason) { readFailure = reason; });
  const bool read = copy.slot.ReadCheckedInto(offset, into);
  copy.slot.SetReadFailureHandler(nullptr);
  if (!read) return Failure{"cannot read " + copy.path + ": " + readFailure};
  return Succeeded();
}

// The whole copy; diff holds two files, so each gets half the memory budget.
Result<Bytes> ReadWhole(GameCopy& copy) {
  if (copy.length > MemoryBudget() / 2) {
    return Failure{copy.path + " (" + std::to_string(copy.length) + " bytes) is too large for the memory VYK may use"};
  }
  Bytes bytes(static_cast<std::size_t>(copy.length));
  if (Status read = ReadPiece(copy, 0, bytes); !read) return read.failure();
  return bytes;
}

GameRecord AccountRecord(std::uint64_t number, ByteView bytes) {
  std::string name = AccountNameText(bytes);
  // Taken before the name is moved into the record, which would leave it in an unknown state. An
  // account without a name is what counts as empty.
  const bool empty = name.empty();
  return {"account", number, std::move(name), empty, PlayerFieldTable(), bytes};
}

void AddPlayers(GameRecords& copy) {
  const ByteView all(copy.bytes);
  // Accounts are numbered from 0 by their place in the file. The last subspan fits because
  // WrongLength let through whole accounts only.
  for (std::size_t k = 0; k * kPlayerRecordSize < all.size(); ++k) {
    copy.records.push_back(AccountRecord(k, all.subspan(k * kPlayerRecordSize, kPlayerRecordSize)));
  }
}

// So many accounts are read from each file at a time: a MiB or so.
constexpr std::size_t kAccountsPerPiece = 4096;

// The accounts of two copies compared a piece at a time.
Status EachAccountDifference(GameCopy& before, GameCopy& after, const RecordFilter& filter, const TakeChange& take) {
  const std::uint64_t beforeCount = before.length / kPlayerRecordSize;
  const std::uint64_t afterCount = after.length / kPlayerRecordSize;
  const std::uint64_t count = std::max(beforeCount, afterCount);
  // One pair of buffers serves the whole run. A record made from them is good until the next
  // ReadPiece, so the changes of a piece are handed to `take` before the loop goes on.
  Bytes beforePiece(kAccountsPerPiece * kPlayerRecordSize);
  Bytes afterPiece(kAccountsPerPiece * kPlayerRecordSize);
  for (std::uint64_t first = 0; first < count; first += kAccountsPerPiece) {
    const std::uint64_t inPiece = std::min<std::uint64_t>(kAccountsPerPiece, count - first);
    // The accounts of this piece that a file of `total` accounts has; the test keeps the unsigned
    // subtraction from wrapping. With 5000 accounts before and 4100 after, the second piece starts
    // at 4096 and spans 904: the older file holds 904 of them, the newer 4.
    const auto held = [&](std::uint64_t total) { return total > first ? std::min(inPiece, total - first) : 0; };
    const std::uint64_t beforeHeld = held(beforeCount), afterHeld = held(afterCount);
    const std::uint64_t offset = first * kPlayerRecordSize;
    if (Status read = ReadPiece(before, offset, std::span(beforePiece).first(beforeHeld * kPlayerRecordSize)); !read) return read;
    if (Status read = ReadPiece(after, offset, std::span(afterPiece).first(afterHeld * kPlayerRecordSize)); !read) return read;
    for (std::uint64_t k = 0; k < inPiece; ++k) {
      const ByteView old = ByteView(beforePiece).subspan(k * kPlayerRecordSize, kPlayerRecordSize);
      const ByteView now = ByteView(afterPiece).subspan(k * kPlayerRecordSize, kPlayerRecordSize);
      // Past what a file holds, its buffer may still have accounts of the piece before. These two
      // flags, not the bytes, tell whether `old` and `now` mean anything.
      const bool inBefore = k < beforeHeld, inAfter = k < afterHeld;
      // Equal bytes are equal fields: most accounts end here, undecoded.
      if (inBefore && inAfter && std::equal(old.begin(), old.end(), now.begin())) continue;
      const std::uint64_t number = first + k;
      // DifferencesOf would filter the number as well; doing it here spares the decoding of
      // accounts nobody asked for.
      if (!filter.numbers.empty() && !Contains(filter.numbers, number)) continue;
      std::vector<FieldChange> found;
      if (!inAfter) {
        // An account that only the older file has: it is gone, as if emptied.
        const GameRecord was = AccountRecord(number, old);
        GameRecord gone = was;
        gone.empty = true;
        found = DifferencesOf(&was, gone, filter);
      } else if (!inBefore) {
        found = DifferencesOf(nullptr, AccountRecord(number, now), filter);
      } else {
        const GameRecord was = AccountRecord(number, old);
        found = DifferencesOf(&was, AccountRecord(number, now), filter);
      }
      for (const FieldChange& change : found) take(change);
    }
  }
  return Succeeded();
}

void AddMonsters(GameRecords& copy) {
  // Bytes the file lacks at its end read as zero, as the editor has them.
  const std::size_t length = copy.bytes.size();
  // The old length is kept first, since `held` is worked out from it, and the views are taken
  // afterwards, since resizing may move the bytes.
  copy.bytes.resize(static_cast<std::size_t>(kMonsterCount) * kMonsterRecordSize, 0);
  const ByteView all(copy.bytes);
  for (int number = 1; number <= kMonsterCount; ++number) {
    const ByteView bytes = all.subspan(static_cast<std::size_t>(MonsterRecordOffset(number)), kMonsterRecordSize);
    // A copy that ends partway through monster 40 still gives that record the bytes it has, with
    // zeros after them, but `held` is false.
    const bool held = static_cast<std::size_t>(MonsterRecordOffset(number)) + kMonsterRecordSize <= length;
    copy.records.push_back({"monster", static_cast<std::uint64_t>(number), RecordNameText(bytes, monster_fields::Name),
                            false, MonsterFieldTable(), bytes, held});
  }
}

void AddTexts(GameRecords& copy, bool overlay) {
  for (const TextPart& part : ProgramTextParts()) {
    // Each part views the whole file, not a stretch of it. One changed byte thus gets every part
    // past the equal-bytes test in DifferencesOf, and the comparison of fields tells which part it
    // belongs to.
    if (part.inOverlay == overlay) copy.records.push_back({std::string(part.name), 0, "", false, part.fields, copy.bytes});
  }
}

// The records of the whole copy.
Result<GameRecords> RecordsOf(GameCopy& opened) {
  Result<Bytes> bytes = Failure{};
  try {
    bytes = ReadWhole(opened);
  } catch (const std::bad_alloc&) {
    return Failure{opened.path + " is too large for the memory VYK may use"};
  }
  if (!bytes) return bytes.failure();
  // The bytes move into their final place before any record is made, because the records view
  // copy.bytes.
  GameRecords copy{opened.kind, opened.file, std::move(*bytes), {}};
  if (copy.kind == "players") {
    AddPlayers(copy);
  } else if (copy.kind == "monsters") {
    AddMonsters(copy);
  } else {
    AddTexts(copy, copy.file == kOverlayFileName);
  }
  return copy;
}

}  // namespace

Result<GameCopy> OpenGameCopy(std::string_view kind, const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Failure{"cannot open " + path + ": " + std::strerror(errno)};
  // Asked before the file is opened, since opening a pipe for reading can block until something
  // writes to it.
  if (!S_ISREG(info.st_mode)) return Failure{path + " is no plain file"};
  std::string why;
  GameCopy copy{std::string(kind), path, "", FileSlot::OpenForReading(path, &why), 0};
  if (!copy.slot.IsOpen()) return Failure{"cannot open " + path + ": " + why};
  std::string readFailure;
  copy.slot.SetReadFailureHandler([&](const FileSlot&, const std::string& reason) { readFailure = reason; });
  const std::optional<std::uint64_t> length = copy.slot.LengthChecked();
  copy.slot.SetReadFailureHandler(nullptr);
  if (!length) return Failure{"cannot read " + path + ": " + readFailure};
  // Must come before GameFileOfLength, which takes the length as already checked.
  if (std::optional<Failure> wrong = WrongLength(kind, path, *length)) return *wrong;
  copy.length = *length;
  copy.file = std::string(GameFileOfLength(kind, copy.length));
  return copy;
}

Result<GameRecords> ReadGameRecords(std::string_view kind, const std::string& path) {
  Result<GameCopy> opened = OpenGameCopy(kind, path);
  if (!opened) return opened.failure();
  return RecordsOf(*opened);
}

std::string GameFileOf(const GameRecords& copy) { return copy.file; }

bool RecordFilter::Takes(const GameRecord& record) const {
  return numbers.empty() || Contains(numbers, record.number);
}

// The string is built because Contains needs the list's element type and the value's type to be
// the same.
bool RecordFilter::Takes(std::string_view field) const { return fields.empty() || Contains(fields, std::string(field)); }

// Compares two records in steps: the number filter, then emptiness, then the raw bytes, and last
// the fields one by one. A null `before` stands for a record the older file lacks and counts as
// empty.
std::vector<FieldChange> DifferencesOf(const GameRecord* before, const GameRecord& after, const RecordFilter& filter) {
  std::vector<FieldChange> changes;
  if (!filter.Takes(after)) return changes;
  const bool wasEmpty = !before || before->empty;
  // An account taken into use or emptied is one line, whatever else changed.
  if (wasEmpty != after.empty) {
    // With a filter on other fields, an account that was emptied or taken into use gives no change
    // at all, as its fields are not compared either.
    if (filter.Takes("empty")) {
      // The name comes from the side that is in use, as the empty one has none to show.
      changes.push_back({after.record, after.number, wasEmpty ? after.name : before->name, "empty", wasEmpty, after.empty});
    }
    return changes;
  }
  // An empty account beyond the end of the older file: empty in both.
  if (!before) return changes;
  if (std::ranges::equal(before->bytes, after.bytes)) return changes;
  // A renamed record goes by its old name: "Bat" turned into "Rat" is listed under "Bat".
  const std::string& name = before->name.empty() ? after.name : before->name;
  for (const TableField& row : after.fields) {
    if (!filter.Takes(row.name)) continue;
    // The rows of `after` serve both sides, so the two records must be of the same kind. The field
    // is located separately in each side's own bytes.
    Json old = JsonOfField(before->bytes, row.FieldIn(before->bytes));
    Json now = JsonOfField(after.bytes, row.FieldIn(after.bytes));
    if (old != now) changes.push_back({after.record, after.number, name, std::string(row.name), std::move(old), std::move(now)});
  }
  return changes;
}

std::vector<FieldChange> DifferencesOf(const GameRecords& before, const GameRecords& after, const RecordFilter& filter) {
  std::vector<FieldChange> changes;
  const std::size_t count = std::max(before.records.size(), after.records.size());
  // Records are paired by position, not by number or name, so both files must list the same
  // records in the same order. Only the end may differ, when one has more accounts.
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

Status EachDifference(GameCopy& before, GameCopy& after, const RecordFilter& filter, const TakeChange& take) {
  // Only the kind of `before` is looked at; the caller must pass two copies of one kind.
  if (before.kind == "players") return EachAccountDifference(before, after, filter, take);
  // Monsters and texts are files of a few hundred KiB at most: read whole.
  Result<GameRecords> old = RecordsOf(before);
  if (!old) return old.failure();
  Result<GameRecords> now = RecordsOf(after);
  if (!now) return now.failure();
  for (const FieldChange& change : DifferencesOf(*old, *now, filter)) take(change);
  return Succeeded();
}

std::string DifferenceText(const FieldChange& change) {
  // The boolean test keeps a table field that happens to be called "empty" but holds a number or
  // text on the ordinary path.
  if (change.field != "empty" || !change.before.is_boolean()) return ChangeLineText(change);
  // The name is left out of the record's text because it stands beside the arrow instead: "account
  // 7: Carol -> empty" when `before` is false.
  const std::string record = ChangedRecordText(change.record, change.number, "");
  const std::string shown = change.name.empty() ? "in use" : EscapedForTerminal(change.name);
  return record + ": " + (change.before.get<bool>() ? "empty -> " + shown : shown + " -> empty");
}

}  // namespace vyk

#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <vector>

#include "cli/json/json_field.h"
#include "cli/json/json_records.h"
#include "cli/kinds/import_report.h"
#include "cli/kinds/record_import.h"
#include "history/changed_fields.h"
#include "history/changed_records.h"
#include "platform/files/file_slot.h"
#include "players/player_record.h"
#include "save/game_file_writer.h"
#include "save/ordered_save.h"

namespace vyk {

// Writes one object per account of the file as it reads it: "account",
// "empty", then every named field. False when the file could not be read
// (the slot reports it) or the output could not be written.
bool ExportPlayers(const FileSlot& file, std::ostream& out, bool lines);

// An import into the accounts of PLAYER.DAT: the accounts in memory as the
// file holds them, changed by each record taken; only the fields a record
// changes are written. An account given twice, and a change to a last record
// that the file holds only in part (it is no whole account of the file), are
// errors.
class PlayersImport {
 public:
  // `bytes`: the file's accounts, zero-filled to whole records; `heldWhole`:
  // how many of them the file holds whole.
  PlayersImport(std::vector<std::uint8_t> bytes, std::size_t heldWhole);

  // Throws std::bad_alloc, before reading, when the file and the import's
  // own working memory would not fit in the memory the program may use.
  static std::optional<PlayersImport> Load(const FileSlot& file);
  // What an import of a file of `length` bytes holds before its first
  // change: the file's accounts, which were given, and its buffers.
  static std::uint64_t MemoryBefore(std::uint64_t length);

  // Throws std::bad_alloc when the changes taken would no longer fit in the
  // memory the program may use (nothing is written then).
  void Take(const JsonRecord& record, ImportReport& report);
  static JsonShape Shape() { return {JsonLayout::kRecordList, "a list of accounts"}; }

  // The writes of every change taken, in file order: the changed fields of
  // each changed account. With `overwritten`, each changed field that the
  // file no longer holds as it was loaded is noted there.
  std::vector<FileRange> Ranges(FileSlot& file) const;
  // The same writes, walked in place without a copy of their bytes.
  ChangedRecordRanges OrderedWrites() const;
  // "account 3: Gems 1 -> 2" for each change, in the order given, one line
  // each to `out`.
  void ListChanges(std::ostream& out) const;
  // Gives each changed field of every changed account to the change log.
  void LogChanges(const SaveRecord::Take& take) const;
  std::size_t Count() const { return count_; }
  // An account as the file held it.
  ByteView Account(std::size_t account) const;

  struct ChangedAccount {
    std::size_t account;
    PlayerRecord after;
  };
  // The accounts changed, in the order given.
  std::vector<ChangedAccount> Changed() const;

 private:
  // Each changed field, and an account taken into use or emptied
  // (`emptiness`, the field "empty").
  void ForEachChangedField(const std::function<void(FieldChange& change, bool emptiness)>& take) const;

  std::vector<std::uint8_t> bytes_;
  std::size_t count_;
  std::size_t heldWhole_;
  std::vector<bool> given_;
  ChangedRecords changed_;
  std::uint64_t budget_;  // asked once: the limits may not change in a run
};

}  // namespace vyk

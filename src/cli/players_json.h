#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <vector>

#include "cli/import_report.h"
#include "cli/json_field.h"
#include "cli/json_records.h"
#include "cli/record_import.h"
#include "fields/game_file_writer.h"
#include "platform/file_slot.h"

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

  // Throws std::bad_alloc, before reading, when the file would not fit in
  // the memory the program may use.
  static std::optional<PlayersImport> Load(const FileSlot& file);

  void Take(const JsonRecord& record, ImportReport& report);
  static JsonShape Shape() { return {JsonLayout::kRecordList, "a list of accounts"}; }

  // The writes of every change taken, in file order.
  std::vector<FileRange> Ranges(FileSlot* file) const;
  std::size_t Count() const { return count_; }
  ByteView Account(std::size_t account) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t count_;
  std::size_t heldWhole_;
  std::vector<bool> given_;
  std::vector<std::pair<std::size_t, FieldMask>> changed_;
};

}  // namespace vyk

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "fields/field_table.h"

namespace vyk {

// What a visit of an editor holds that no save has written yet, beside what
// the file holds: for listing before the save question, and for keeping when
// the run ends before the user could answer it.

// One record of the visit (an account, a monster, or one part of the game
// program's texts) as the file holds it and as a save would write it.
struct UnsavedRecord {
  // The account or monster number; nothing for a part of the texts.
  std::optional<std::uint64_t> number;
  // The part of the texts ("chat"); empty for an account or a monster.
  std::string_view part;
  std::span<const TableField> fields;
  ByteView inFile;
  ByteView now;
  // Not in the file yet (an account added in memory): `inFile` is the record
  // as it was added.
  bool newToFile = false;
};

// Every changed record of one kind of data: "players", "monsters" or "texts",
// as the command line names them.
struct UnsavedChanges {
  std::string_view kind;
  std::vector<UnsavedRecord> records;
};

// The fields of the record whose bytes differ between the file and now, in
// the table's order.
std::vector<const TableField*> ChangedFieldsOf(const UnsavedRecord& record);

// The records of `records` with a field that differs (a record new to the
// file counts as changed).
bool HasUnsavedChanges(const UnsavedChanges& changes);

// While it lives, the visit that created it is the open one: its unsaved
// changes can be asked for from anywhere, also when the run must end at a
// key wait deep inside the editor. Visits nest (an inner one hides the outer
// one until it ends).
class OpenVisit {
 public:
  explicit OpenVisit(std::function<UnsavedChanges()> changes);
  ~OpenVisit();
  OpenVisit(const OpenVisit&) = delete;
  OpenVisit& operator=(const OpenVisit&) = delete;

 private:
  std::function<UnsavedChanges()> changes_;
  OpenVisit* outer_;
  friend std::optional<UnsavedChanges> UnsavedChangesOfOpenVisit();
};

// The open visit's unsaved changes; nothing when no visit is open or it has
// none.
std::optional<UnsavedChanges> UnsavedChangesOfOpenVisit();

}  // namespace vyk

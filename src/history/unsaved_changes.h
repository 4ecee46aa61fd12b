#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/field_table.h"

namespace vyk {

// What a visit of an editor holds that no save has written yet, beside what
// the file holds: for listing before the save question, and for keeping when
// the run ends before the user could answer it.

// One record of the visit (an account, a monster, or one part of the game
// program's texts) as the file holds it and as a save would write it.
struct UnsavedRecord {
  // "account", "monster", or the part of the texts ("chat"), as change lines
  // name them.
  std::string_view record;
  // The account's or monster's number; unused for a part of the texts.
  std::uint64_t number = 0;
  // The record's name as change lines give it; "" when it has none.
  std::string name{};
  std::span<const TableField> fields{};
  ByteView inFile{};
  ByteView now{};
  // Not in the file yet (an account added in memory): `inFile` is the record
  // as it was added.
  bool newToFile = false;
  // What becomes of the record beyond its fields ("emptied", "in use
  // again"); empty when nothing.
  std::string_view becomes{};
};

// What becomes of an account beyond its fields.
inline constexpr std::string_view kAccountEmptied = "emptied";
inline constexpr std::string_view kAccountInUseAgain = "in use again";

// Every changed record of one kind of data: "players", "monsters" or "texts",
// as the command line names them.
struct UnsavedChanges {
  std::string_view kind;
  std::vector<UnsavedRecord> records;
};

// The fields of the record whose bytes differ between the file and now, in
// the table's order.
std::vector<const TableField*> ChangedFieldsOf(const UnsavedRecord& record);

// True when a record has a field that differs or is new to the file.
bool HasUnsavedChanges(const UnsavedChanges& changes);

// What a save would write, one line per changed field in the form of the
// import's dry run ("account 0 (Bram): Gems 0 -> 5"), the file's value first;
// a record new to the file or emptied says so in a line of its own. UTF-8.
std::vector<std::string> UnsavedChangeLines(const UnsavedChanges& changes);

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

/*
 * Finds what differs between each record as the file holds it and as a save would write it, and
 * words the differences as lines. The open visits form a stack: openVisit points at the innermost,
 * and each visit keeps the one it hid. Asking for the open visit's changes calls the function that
 * visit was given, so the answer is worked out at that moment.
 */
#include "history/unsaved_changes.h"

#include "history/change_lines.h"
#include "history/changed_fields.h"

#include <algorithm>
#include <utility>

namespace vyk {

namespace {

OpenVisit* openVisit = nullptr;

}  // namespace

std::vector<const TableField*> ChangedFieldsOf(const UnsavedRecord& record) {
  std::vector<const TableField*> changed;
  for (const TableField& field : record.fields) {
    // A counted text's extent follows its length byte: either side's counts.
    const FieldExtent before = field.ExtentIn(record.inFile);
    const FieldExtent after = field.ExtentIn(record.now);
    if (BytesDiffer(record.inFile, record.now, before) || BytesDiffer(record.inFile, record.now, after)) {
      // Points into the table behind record.fields, so the result is good only as long as that
      // table.
      changed.push_back(&field);
    }
  }
  return changed;
}

bool HasUnsavedChanges(const UnsavedChanges& changes) {
  return std::any_of(changes.records.begin(), changes.records.end(),
                     [](const UnsavedRecord& record) { return record.newToFile || !ChangedFieldsOf(record).empty(); });
}

std::vector<std::string> UnsavedChangeLines(const UnsavedChanges& changes) {
  std::vector<std::string> lines;
  for (const UnsavedRecord& record : changes.records) {
    const std::string named = ChangedRecordText(record.record, record.number, record.name);
    if (record.newToFile) lines.push_back(named + ": new to the file");
    // For a record new to the file these lines compare with the record as it was added.
    for (const TableField* field : ChangedFieldsOf(record)) {
      lines.push_back(ChangeLineText({std::string(record.record), record.number, record.name, std::string(field->name),
                                      JsonOfField(record.inFile, field->FieldIn(record.inFile)),
                                      JsonOfField(record.now, field->FieldIn(record.now))}));
    }
    if (!record.becomes.empty()) lines.push_back(named + ": " + std::string(record.becomes));
  }
  return lines;
}

OpenVisit::OpenVisit(std::function<UnsavedChanges()> changes) : changes_(std::move(changes)), outer_(openVisit) {
  openVisit = this;
}

// Right only when visits end in the reverse order of their making; otherwise openVisit could be
// left pointing at a visit that is gone.
OpenVisit::~OpenVisit() { openVisit = outer_; }

std::optional<UnsavedChanges> UnsavedChangesOfOpenVisit() {
  if (openVisit == nullptr) return std::nullopt;
  UnsavedChanges changes = openVisit->changes_();
  if (!HasUnsavedChanges(changes)) return std::nullopt;
  return changes;
}

}  // namespace vyk

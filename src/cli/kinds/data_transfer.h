#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_table.h"
#include "cli/json/byte_stream.h"
#include "cli/json/json_records.h"
#include "cli/kinds/import_report.h"
#include "history/changed_fields.h"
#include "platform/result.h"
#include "save/game_file_writer.h"

namespace vyk {

// What the kinds' imports share.

// A real import writes; a dry run only reads.
bool ImportWrites(const CommandCall& call);

// Says the fields a real import wrote over a change in the file.
void NoteOverwritten(CommandCall& call, std::span<const OverwrittenField> overwritten, std::string_view recordWord);

// Every record of the input handed to `import`.
template <typename Import>
void ReadInto(const CommandCall& call, ByteStream& input, Import& import, ImportReport& report) {
  report.listChanges = !ImportWrites(call);
  ReadJsonRecords(input, Import::Shape(), [&](const JsonRecord& record) { import.Take(record, report); }, report);
}

// The errors, or the changes and (unless a dry run) the one write.
// `overwritten` (when given) gets the fields whose change in the file since
// the load the write went over.
Status FinishImport(CommandCall& call, const ImportReport& report, std::string_view records,
                    const std::vector<FileRange>& ranges, std::vector<OverwrittenField>* overwritten = nullptr);
// The same with the write done by `write` (false when it failed, which the
// slot has noted), and the changes listed by `list` ahead of those the
// report holds.
Status FinishImport(CommandCall& call, const ImportReport& report, std::string_view records,
                    const std::function<bool()>& write, const std::function<void(std::ostream&)>& list);

}  // namespace vyk

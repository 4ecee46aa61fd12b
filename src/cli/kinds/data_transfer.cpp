/*
 * Ends an import: reports its errors, lists what a dry run would change, or does the write and
 * sums it up. The overload that takes ranges wraps them in a write function and hands over to the
 * other, which keeps the order: errors first, then the dry run, then the write. A report with
 * errors or a dry run therefore never reaches the write.
 */
#include "cli/kinds/data_transfer.h"

#include <ostream>

#include "cli/command_messages.h"

namespace vyk {

bool ImportWrites(const CommandCall& call) { return !call.Has(kDryRunOption); }

void NoteOverwritten(CommandCall& call, std::span<const OverwrittenField> overwritten, std::string_view recordWord) {
  if (overwritten.empty()) return;
  // A line's worth: an import beside a busy game may save over thousands,
  // and the log holds each of them.
  constexpr std::size_t kMostShown = 400;
  SayError(call.streams.err,
           "saved over a change in the file: " + OverwrittenFieldsText(overwritten, recordWord, kMostShown));
}

Status FinishImport(CommandCall& call, const ImportReport& report, std::string_view records,
                    const std::vector<FileRange>& ranges, std::vector<OverwrittenField>* overwritten) {
  const SaveRecord record{std::string(call.command.name), ChangesIn(report.logged), call.logFrom};  // "import", "restore"
  SaveFindings findings;
  const auto write = [&] {
    // With no ranges the game file is not touched and `overwritten` stays as the caller gave it; a
    // failed write leaves it so too.
    if (ranges.empty()) return true;
    if (!WriteGameFileRanges(ranges, &record, &findings)) return false;
    if (overwritten) *overwritten = findings.overwritten;
    return true;
  };
  return FinishImport(call, report, records, write, [](std::ostream&) {});
}

Status FinishImport(CommandCall& call, const ImportReport& report, std::string_view records,
                    const std::function<bool()>& write, const std::function<void(std::ostream&)>& list) {
  std::ostream& err = call.streams.err;
  // Restore and revert make their input themselves: their errors name the command.
  const std::vector<std::string>& operands = call.arguments.operands;
  // The second operand is looked up for import alone, because at(1) throws when there is none.
  const std::string input = call.command.name == "import" ? (operands.at(1) == "-" ? "standard input" : operands.at(1))
                                                          : std::string(call.command.name);
  if (report.Failed()) {
    for (const std::string& error : report.errors) SayError(err, input + ": " + error);
    if (report.errorsNotKept > 0) {
      SayError(err, input + ": and " + std::to_string(report.errorsNotKept) + " more errors");
    }
    return Failure{"nothing was written"};
  }
  if (!ImportWrites(call)) {
    list(call.streams.out);
    for (const std::string& change : report.changes) call.streams.out << change << "\n";
    // Changes told by `list` may be missing from report.changes, so the count of records must be
    // zero too before this is said.
    if (report.changes.empty() && report.recordsChanged == 0) call.streams.out << "no changes\n";
    return Succeeded();
  }
  // The writer puts back what it wrote before a failure, which the slot has
  // noted.
  if (!write()) return Failure{"nothing was written"};
  // A write that returned true does not settle it: a failure noted for a game still ends the
  // command here, ahead of the count of changes.
  if (call.games.AnyFailed()) return CommandCall::Noted();
  if (!call.Quiet()) {
    if (report.recordsChanged == 0) {
      err << "no changes\n";
    } else {
      err << report.recordsChanged << " " << records << (report.recordsChanged == 1 ? "" : "s") << " changed, "
          << report.fieldsChanged << " field" << (report.fieldsChanged == 1 ? "" : "s") << "\n";
    }
  }
  return Succeeded();
}

}  // namespace vyk

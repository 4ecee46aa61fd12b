#include <new>

#include "cli/commands/export_command.h"
#include "cli/kinds/data_transfer.h"
#include "cli/kinds/kind_transfers.h"
#include "cli/kinds/players_json.h"
#include "cli/readied_game_files.h"
#include "platform/memory_budget.h"
#include "save/game_file_names.h"
#include "save/ordered_save.h"

namespace vyk {

Status ExportPlayerData(CommandCall& call, ReadiedGameFiles& game) {
  // A read that fails is noted by the slot; a write that fails is said by
  // the check of standard output.
  ExportPlayers(game.Named(kPlayerFileName), call.streams.out, call.Has(kLinesOption));
  return Succeeded();
}

Status ImportPlayerData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input) {
  FileSlot& file = game.Named(kPlayerFileName);
  std::optional<PlayersImport> import;
  try {
    import = PlayersImport::Load(file);
  } catch (const std::bad_alloc&) {
    return Failure{file.Path() + " (" + std::to_string(file.Length()) +
                   " bytes) is too large for the memory VYK may use; nothing was written"};
  }
  if (!import) return CommandCall::Noted();
  ImportReport report;
  try {
    ReadInto(call, input, *import, report);
  } catch (const std::bad_alloc&) {
    return Failure{"the changes to " + file.Path() + " do not fit in the memory VYK may use (" +
                   std::to_string(MemoryBudget() / (1024 * 1024)) + " MiB); nothing was written"};
  }
  std::vector<OverwrittenField> overwritten;
  // Made before the first write: it holds the order of the writes.
  const std::optional<ChangedRecordRanges> writes =
      report.Failed() || !ImportWrites(call) ? std::nullopt : std::optional(import->OrderedWrites());
  const Status status = FinishImport(
      call, report, "account",
      [&] {
        // Logged once the save is whole: the log never holds it up.
        const SaveRecord record{std::string(call.command.name), [&](const SaveRecord::Take& take) { import->LogChanges(take); },
                                call.logFrom};
        SaveFindings findings;
        if (!WriteOrderedRanges(file, *writes, &record, &findings)) return false;
        overwritten = std::move(findings.overwritten);
        return true;
      },
      [&](std::ostream& out) { import->ListChanges(out); });
  NoteOverwritten(call, overwritten, "account");
  return status;
}

}  // namespace vyk

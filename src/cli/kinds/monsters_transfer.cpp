/*
 * Runs the monster export and import of a command. Both load the whole table first and stop when
 * that fails. The import then reads the input into changes and a report, works out the ranges to
 * write, and leaves the outcome to one closing step.
 */
#include "cli/commands/export_command.h"
#include "cli/kinds/data_transfer.h"
#include "cli/kinds/kind_transfers.h"
#include "cli/kinds/monsters_json.h"
#include "cli/readied_game_files.h"
#include "save/game_file_names.h"

namespace vyk {

Status ExportMonsterData(CommandCall& call, ReadiedGameFiles& game) {
  const std::optional<MonsterTable> table = LoadMonsterTable(game.Named(kMonsterFileName));
  if (!table) return CommandCall::Noted();
  ExportMonsters(*table, call.streams.out, call.Has(kLinesOption));
  return Succeeded();
}

Status ImportMonsterData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input) {
  FileSlot& file = game.Named(kMonsterFileName);
  std::optional<MonsterTable> table = LoadMonsterTable(file);
  if (!table) return CommandCall::Noted();
  MonstersImport import(*table);
  ImportReport report;
  ReadInto(call, input, import, report);
  std::vector<OverwrittenField> overwritten;
  // After an error the changed table may hold half-applied fields, so no ranges are made from it.
  const std::vector<FileRange> ranges =
      report.Failed() ? std::vector<FileRange>{} : import.Ranges(file);
  const Status status = FinishImport(call, report, "monster", ranges, &overwritten);
  NoteOverwritten(call, overwritten, "record");
  return status;
}

}  // namespace vyk

/*
 * Checks the field names against the kind, opens the old copy and then the new one, and prints a
 * line for each differing field as the comparison reports it. The old copy is opened first because
 * the game file it belongs to decides which file stands in for a missing NEW.
 */
#include "cli/commands/diff_command.h"

#include <ostream>

#include "cli/field_names.h"
#include "cli/kinds/game_records.h"
#include "cli/game_directory.h"
#include "cli/readied_game_files.h"
#include "cli/record_options.h"

namespace vyk {

namespace {

constexpr int kDifferent = 1;

}  // namespace

Status RunDiffCommand(CommandCall& call, ReadiedGameFiles& game) {
  const std::string& kind = call.Operand(0);
  Result<RecordFilter> filter = RecordFilterOf(call, kind);
  if (!filter) return filter.failure();
  for (const std::string& field : filter->fields) {
    if (!IsFieldName(kind, field)) return call.UsageFailure(UnknownFieldMessage(kind, field));
  }
  Result<GameCopy> before = OpenGameCopy(kind, CopyPath(call.Operand(1), game.Directory()));
  if (!before) return before.failure();
  // NEW left out: the game's own file, which the dispatcher made ready.
  const std::string newPath = call.arguments.operands.size() == 3 ? call.Operand(2) : game.Named(before->file).Path();
  Result<GameCopy> after = OpenGameCopy(kind, newPath);
  if (!after) return after.failure();
  // Fields are compared only between copies of one and the same game file.
  if (after->file != before->file) {
    return Failure{call.Operand(1) + " is a copy of " + before->file + ", " + newPath + " of " + after->file};
  }
  const bool json = call.Has(kJsonOption);
  bool different = false;
  const Status compared = EachDifference(*before, *after, *filter, [&](const FieldChange& change) {
    different = true;
    call.streams.out << (json ? ChangeLineJson(change) : DifferenceText(change)) << '\n';
  });
  if (!compared) return compared;
  // Set only after the comparison has succeeded, so trouble part way comes back as a failure even
  // when differences were already printed.
  if (different) call.successStatus = kDifferent;
  return Succeeded();
}

}  // namespace vyk

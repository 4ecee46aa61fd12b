#include "cli/commands/diff_command.h"

#include <ostream>

#include "cli/kinds/game_records.h"

namespace vyk {

namespace {

constexpr int kDifferent = 1;

}  // namespace

Status RunDiffCommand(CommandCall& call) {
  const std::string& kind = call.Operand(0);
  Result<GameRecords> before = ReadGameRecords(kind, call.Operand(1));
  if (!before) return before.failure();
  std::string newPath;
  if (call.arguments.operands.size() == 3) {
    newPath = call.Operand(2);
  } else {
    const Result<std::string> directory = call.GameDirectory();
    if (!directory) return directory.failure();
    newPath = *directory + before->file;
  }
  Result<GameRecords> after = ReadGameRecords(kind, newPath);
  if (!after) return after.failure();
  if (after->file != before->file) {
    return Failure{call.Operand(1) + " is a copy of " + before->file + ", " + newPath + " of " + after->file};
  }
  const std::vector<FieldChange> changes = DifferencesOf(*before, *after, {});
  const bool json = call.Has(kJsonOption);
  for (const FieldChange& change : changes) {
    call.streams.out << (json ? ChangeLineJson(change).dump() : DifferenceText(change)) << "\n";
  }
  if (!changes.empty()) call.successStatus = kDifferent;
  return Succeeded();
}

}  // namespace vyk

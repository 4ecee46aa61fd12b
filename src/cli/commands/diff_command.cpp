#include "cli/commands/diff_command.h"

#include <ostream>

#include "cli/kinds/game_records.h"

namespace vyk {

namespace {

constexpr int kDifferent = 1;

}  // namespace

Status RunDiffCommand(CommandCall& call) {
  const std::string& kind = call.Operand(0);
  Result<GameCopy> before = OpenGameCopy(kind, call.Operand(1));
  if (!before) return before.failure();
  std::string newPath;
  if (call.arguments.operands.size() == 3) {
    newPath = call.Operand(2);
  } else {
    const Result<std::string> directory = call.GameDirectory();
    if (!directory) return directory.failure();
    newPath = *directory + before->file;
  }
  Result<GameCopy> after = OpenGameCopy(kind, newPath);
  if (!after) return after.failure();
  if (after->file != before->file) {
    return Failure{call.Operand(1) + " is a copy of " + before->file + ", " + newPath + " of " + after->file};
  }
  const bool json = call.Has(kJsonOption);
  bool different = false;
  const Status compared = EachDifference(*before, *after, {}, [&](const FieldChange& change) {
    different = true;
    call.streams.out << (json ? ChangeLineJson(change).dump() : DifferenceText(change)) << '\n';
  });
  if (!compared) return compared;
  if (different) call.successStatus = kDifferent;
  return Succeeded();
}

}  // namespace vyk

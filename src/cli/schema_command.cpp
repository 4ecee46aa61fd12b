/*
 * Prints the JSON Schema of the data kind named by the single operand. A wrong operand is a usage
 * error, and output that cannot be written makes the command fail.
 */
#include "cli/schema_command.h"

#include <ostream>

#include "cli/command_arguments.h"
#include "cli/command_messages.h"
#include "cli/json_schema.h"

namespace vyk {

int RunSchemaCommand(std::span<const std::string> arguments, CommandStreams& streams) {
  std::string error;
  const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, {}, error);
  if (!parsed) {
    SayError(streams.err, error);
    return kUsageError;
  }
  if (parsed->Has("help")) {
    streams.out << CommandHelp(*FindCommand("schema"));
    return StandardOutputWritten(streams.out, streams.err) ? 0 : kFailed;
  }
  // A missing, surplus or unknown operand ends as null here, so all three get the message that
  // lists the kinds.
  const DataKind* kind = parsed->operands.size() == 1 ? FindDataKind(parsed->operands[0]) : nullptr;
  if (!kind || !kind->schema) {
    SayError(streams.err, "schema needs one of " + KindNames(&DataKind::schema));
    return kUsageError;
  }
  streams.out << *JsonSchemaText(kind->name) << "\n";
  return StandardOutputWritten(streams.out, streams.err) ? 0 : kFailed;
}

}  // namespace vyk

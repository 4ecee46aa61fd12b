/*
 * Prints the JSON Schema text held for the call's kind, or fails naming the kind when there is
 * none.
 */
#include "cli/commands/schema_command.h"

#include <ostream>

#include "cli/json/json_schema.h"

namespace vyk {

Status RunSchemaCommand(CommandCall& call) {
  const std::optional<std::string> text = JsonSchemaText(call.kind->name);
  if (!text) return Failure{"no schema for " + std::string(call.kind->name)};
  call.streams.out << *text << "\n";
  return Succeeded();
}

}  // namespace vyk

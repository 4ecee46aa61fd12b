#pragma once

#include <span>
#include <string>

#include "cli/command_table.h"

namespace vyk {

// `vyk export KIND [--lines] [--game DIR]`: the game's data as JSON on
// standard output, written as it is read.
int RunExportCommand(std::span<const std::string> arguments, CommandStreams& streams);

// `vyk import KIND FILE|- [--dry-run] [-q] [--no-backup] [--game DIR]`: a
// JSON file read as a stream and applied to the game's files in one write,
// or not at all.
int RunImportCommand(std::span<const std::string> arguments, CommandStreams& streams);

// Every command line but the editor's own: the commands of the table, help,
// version. Errors go to `err`; the exit status is 0 on success, 1 on an error
// of the work, 2 on an error in the command line. Anything thrown, running
// out of memory included, ends in a message and status 1.
int RunCommandLine(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vyk

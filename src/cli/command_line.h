#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace vyk {

struct Command;
struct CommandStreams;

// Every command line but the editor's own: the commands of the table, help,
// version. Errors go to `err`; the exit status is 0 on success, 1 on an error
// of the work, 2 on an error in the command line. Anything thrown, running
// out of memory included, ends in a message and status 1. With
// `keepBackups` (the program's own run), a command that has --no-backup
// copies a game file to BACKUP/ before its first write unless --no-backup is
// given, and every save is appended to VYK.LOG.
int RunCommandLine(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err,
                   bool keepBackups = false);

// One command of the table (or any row made as one) run on its arguments:
// options and operands checked, --help answered, every failure said.
int RunCommand(const Command& command, std::span<const std::string> arguments, CommandStreams& streams,
               bool keepBackups = false);

}  // namespace vyk

#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyk {

// A kind of the game's data that the command line exports, imports or
// describes.
struct DataKind {
  std::string_view name;       // "players"
  std::string_view gameFiles;  // the game files it is read from and written to
  bool exports;
  bool imports;
  bool schema;
};

std::span<const DataKind> DataKinds();
const DataKind* FindDataKind(std::string_view name);

// The streams a command works on; `in` is read only by an import of "-".
struct CommandStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// A command of the command line: its name, what follows it, a line on what
// it does, its options in words, and the function that runs it with its
// arguments (the command's name not among them). The usage text, each
// command's --help and the dispatch are made from this list.
struct Command {
  std::string_view name;
  std::string (*synopsis)();
  std::string_view summary;
  std::string_view options;
  int (*run)(std::span<const std::string> arguments, CommandStreams& streams);
  // The exit statuses in words, where they are not the usual ones.
  std::string_view exitStatus = {};
};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

// "players|monsters|texts": the kinds that can be exported, imported or
// described.
std::string KindNames(bool DataKind::*can);

// "Usage: vyk [--no-backup]", "vyk [--help | --version]" and every
// command's synopsis.
std::string UsageText();
// A command's synopsis, summary and options.
std::string CommandHelp(const Command& command);

// Exit statuses: an error of the work, and an error in the command line
// itself, as POSIX tools have them.
inline constexpr int kFailed = 1;
inline constexpr int kUsageError = 2;

}  // namespace vyk

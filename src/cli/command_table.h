#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_arguments.h"
#include "cli/game_file_opener.h"
#include "platform/result.h"

namespace vyk {

struct CommandCall;
class ByteStream;
class ReadiedGameFiles;

// A kind of the game's data that the command line exports, imports or
// describes; each carries the game files it lives in, which the dispatcher
// opens for its commands, and the functions that work on them (none where
// it cannot).
struct DataKind {
  std::string_view name = {};  // "players"
  std::span<const std::string_view> files = {};
  Status (*exportTo)(CommandCall& call, ReadiedGameFiles& game) = nullptr;
  Status (*importFrom)(CommandCall& call, ReadiedGameFiles& game, ByteStream& input) = nullptr;
  bool schema = false;
};

// What a command does with the kind it names as its first operand.
enum class KindUse { kNone, kExport, kImport, kSchema };

bool KindCan(const DataKind& kind, KindUse use);
std::span<const DataKind> DataKinds();
const DataKind* FindDataKind(std::string_view name);
// "players|monsters|texts": the kinds that can be used so.
std::string KindNames(KindUse use);

// The streams a command works on; `in` is read only by an import of "-".
struct CommandStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// What the dispatcher readies before a command runs, as its row says; the
// command's function then takes the ReadiedGameFiles made ready (see RunOnGame).
enum class GameUse {
  kNone,       // no game: the function is a PlainRun
  kDirectory,  // the game directory (--game or VYK.CFG), no file opened
  kRead,       // the files of the kind it names, opened for reading
  kWrite,      // those files opened for writing (for reading with --dry-run)
  // Read as kRead, unless every operand is given: the last one then names
  // the file to use instead (diff's NEW).
  kReadUnlessNamed,
};

using PlainRun = Status (*)(CommandCall& call);
using RunOnGame = Status (*)(CommandCall& call, ReadiedGameFiles& game);

// A command of the command line. The usage text, each command's --help, the
// manual's synopsis, the shell completion and the dispatch are made from the
// table of these; adding a command is one row and its function.
struct Command {
  std::string_view name = {};
  // What follows the name. "KIND" stands for the kinds `kinds` allows; a
  // word in [ ] may be left out; "..." lets the last word repeat. A word in
  // lower case is itself the operand (the completion offers it); any other
  // names what is given (completed as a file name).
  std::string_view operands = {};
  std::string_view summary = {};  // one sentence, without its full stop
  std::string_view brief = {};    // a few words for vyk --help's list
  std::span<const OptionSpec> options = {};
  // What it needs opened and readied before `run`, which takes it: a
  // PlainRun for kNone, a RunOnGame for any other (checked as the table
  // compiles).
  GameUse game = GameUse::kNone;
  std::variant<PlainRun, RunOnGame> run = PlainRun{nullptr};
  KindUse kinds = KindUse::kNone;
  // What is done to the kind, for its messages: "nothing called \"x\" to export".
  std::string_view kindVerb = {};
  // The status of a run that failed (diff's 2: trouble), and the statuses in
  // words for --help where they are not the usual ones.
  int failureStatus = 1;
  std::string_view exitStatus = {};
};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);
// The words of its operands: {"KIND", "FILE|-"}.
std::vector<std::string> OperandWords(const Command& command);

// A command as run: its row, its arguments (options checked against the
// row, the number of operands too), the kind it names, its streams and the
// opener of its game files. The function reports a failure by returning it;
// the message is said as "vyk: ..." and the status is 1, or 2 for a failure
// made by UsageFailure. A read or write failure of a game file opened with
// `games` (every file of its ReadiedGameFiles) fails the command even where the
// function passes over it.
struct CommandCall {
  const Command& command;
  CommandArguments arguments;
  const DataKind* kind;  // the first operand's, for commands that take one
  CommandStreams& streams;
  GameFileOpener games;
  bool usageError = false;
  // The status of a run that succeeded: 0, or diff's 1 (the files differ).
  int successStatus = 0;
  // The copy a restore's log lines name as where the values came from.
  std::string logFrom = {};

  // A wrong command line: said with "Try 'vyk NAME --help'." behind it.
  Failure UsageFailure(std::string message);
  // A failure whose reason `games` has noted already.
  static Failure Noted() { return Failure{}; }
  const std::string& Operand(std::size_t index) const { return arguments.operands.at(index); }
  bool Has(const OptionSpec& option) const { return arguments.Has(option); }
  bool Quiet() const { return arguments.Has(kQuietOption); }
};

// "Usage: vyk [--no-backup]", "vyk [--help | --version]" and every
// command's synopsis, one a line.
std::string SynopsisText();
// vyk --help: the synopsis, what plain vyk does, and a line per command.
std::string UsageText();
// "export players|monsters|texts [--lines] [--game DIR]".
std::string Synopsis(const Command& command);
// A command's synopsis, summary and options.
std::string CommandHelp(const Command& command);

// Exit statuses: an error of the work, and an error in the command line
// itself, as POSIX tools have them.
inline constexpr int kFailed = 1;
inline constexpr int kUsageError = 2;

}  // namespace vyk

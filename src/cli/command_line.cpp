/*
 * Takes a command line from vyk's own leading options to an exit status. RunCommandLine strips
 * those options, answers help and version itself and hands the rest to RunCommand. That checks
 * options, operands and kind before anything is made ready, then runs the command while backups
 * and the change log are switched on, and reports afterwards. Mistakes in the command line end in
 * UsageError; other failures of a command end in the failure status its own row gives.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/command_messages.h"
#include "cli/command_table.h"
#include "cli/readied_game_files.h"
#include "history/change_log.h"
#include "history/first_write_backup.h"
#include "version.h"

namespace vyk {

namespace {

// The one way a command line is said to be wrong: the message, the way to
// the help, status 2. `command` is empty for vyk's own options.
int UsageError(std::ostream& err, std::string_view command, std::string_view message) {
  SayError(err, message);
  err << "Try 'vyk " << command << (command.empty() ? "" : " ") << "--help'.\n";
  err.flush();
  return kUsageError;
}

// The status of a command that has written all it writes to `out`.
int Written(std::ostream& out, std::ostream& err) {
  const Status written = StandardOutputWritten(out);
  if (written) return 0;
  SayError(err, written.message());
  return kFailed;
}

int Printed(std::ostream& out, std::ostream& err, const std::string& text) {
  out << text;
  return Written(out, err);
}

// The operands' number against the row's words; a message when it is wrong.
std::optional<std::string> OperandMistake(const Command& command, const std::vector<std::string>& operands) {
  const std::vector<std::string> words = OperandWords(command);
  const bool repeats = !words.empty() && words.back() == "...";
  std::size_t required = 0;
  std::size_t allowed = 0;
  // "KIND", "[FILE]" and "..." would give required 1 and allowed 2: the dots count as no word, but
  // as the last one they lift the upper limit.
  for (const std::string& word : words) {
    if (word == "...") continue;
    ++allowed;
    if (!word.starts_with("[")) ++required;
  }
  if (operands.size() < required) {
    std::string missing;
    // Operands fill the words from the left, so the missing ones are those from operands.size()
    // on. This relies on the required words standing before the optional ones.
    for (std::size_t i = operands.size(); i < required; ++i) {
      if (!missing.empty()) missing += " and ";
      missing += words[i] == "KIND" ? "what to " + std::string(command.kindVerb) + " (" +
                                          KindNames(command.kinds) + ")"
                                    : words[i];
    }
    return std::string(command.name) + " needs " + missing;
  }
  if (!repeats && operands.size() > allowed) {
    return "\"" + operands[allowed] + "\" is one operand too many for " + std::string(command.name);
  }
  return std::nullopt;
}

// The command's function, with what its row asks for made ready first.
Status RunWithWhatItNeeds(CommandCall& call) {
  if (const PlainRun* run = std::get_if<PlainRun>(&call.command.run)) return (*run)(call);
  // The readied files live until the command's function has returned, and are destroyed while
  // RunCommand still keeps its records. If they cannot be readied, the function is not called at
  // all.
  Result<ReadiedGameFiles> game = ReadiedGameFiles::ReadyFor(call);
  if (!game) return game.failure();
  return std::get<RunOnGame>(call.command.run)(call, *game);
}

}  // namespace

int RunCommand(const Command& command, std::span<const std::string> arguments, CommandStreams& streams,
               bool keepBackups) {
  Result<CommandArguments> parsed = ParseCommandArguments(arguments, command.options);
  if (!parsed) return UsageError(streams.err, command.name, parsed.message());
  // Help comes before the checks on operands and required options, so "--help" works on an
  // otherwise incomplete command line. An unknown option is still refused first.
  if (parsed->Has(kHelpOption)) return Printed(streams.out, streams.err, CommandHelp(command));
  if (const std::optional<std::string> mistake = OperandMistake(command, parsed->operands)) {
    return UsageError(streams.err, command.name, *mistake);
  }
  for (const OptionSpec& option : command.options) {
    if (option.required && !parsed->Has(option)) {
      return UsageError(streams.err, command.name,
                        std::string(command.name) + " needs --" + std::string(option.name) + " " +
                            std::string(option.value));
    }
  }
  const DataKind* kind = nullptr;
  // A kind that may be left out ("[KIND]") is looked up where given.
  if (command.kinds != KindUse::kNone && !parsed->operands.empty()) {
    const std::string& named = parsed->operands.front();
    kind = FindDataKind(named);
    if (!kind || !KindCan(*kind, command.kinds)) {
      return UsageError(streams.err, command.name,
                        "nothing called \"" + named + "\" to " + std::string(command.kindVerb) + " (" +
                            KindNames(command.kinds) + ")");
    }
  }
  // The arguments move into the call here; `parsed` is not to be read below this line.
  CommandCall call{.command = command, .arguments = std::move(*parsed), .kind = kind, .streams = streams, .games = {}};
  // Copies need all three: the caller wants them, the command's row lists --no-backup, and the
  // option was not given. A command without that option in its row therefore makes none, though
  // its changes are still logged.
  const bool backups = keepBackups && std::ranges::any_of(command.options, [](const OptionSpec& option) {
                         return option.name == kNoBackupOption.name;
                       }) && !call.Has(kNoBackupOption);
  // Backups and the change log are kept for this command alone, also when
  // it throws.
  struct RecordsKept {
    RecordsKept(std::ostream& err, bool backups) : backups_(backups) {
      if (backups_) {
        KeepFirstWriteBackups([&err](const std::string& line, FirstWriteBackups::CopyMade made) {
          SayError(err, made == FirstWriteBackups::CopyMade::kNo ? line + "; writing without a copy" : line);
        });
      }
      KeepChangeLog([&err](const std::string& line) { SayError(err, line); });
    }
    ~RecordsKept() {
      if (backups_) KeepNoFirstWriteBackups();
      KeepNoChangeLog();
    }
    // A copy's destructor would switch the records off while the first object still stood for
    // them.
    RecordsKept(const RecordsKept&) = delete;
    RecordsKept& operator=(const RecordsKept&) = delete;

   private:
    bool backups_;
  };
  std::optional<RecordsKept> kept;
  // With keepBackups false the change log is left out too, not only the copies.
  if (keepBackups) kept.emplace(streams.err, backups);
  const Status status = RunWithWhatItNeeds(call);
  kept.reset();
  // Failures noted along the way are said even when the command itself succeeded, and at the end
  // they cost it its success status.
  const std::vector<std::string> failures = call.games.TakeFailures();
  for (const std::string& failure : failures) SayError(streams.err, failure);
  if (!status) {
    // A command may find only while running that it was called wrongly; it then gets the hint to
    // its help and the usage status instead of its failure status.
    if (call.usageError) return UsageError(streams.err, command.name, status.message());
    // An empty message stands for the opener's notes; with none, the
    // failure is still said.
    if (!status.message().empty()) {
      SayError(streams.err, status.message());
    } else if (failures.empty()) {
      SayError(streams.err, std::string(command.name) + " failed");
    }
    return command.failureStatus;
  }
  // Written has already said what went wrong; only its status is replaced by the command's own.
  if (Written(streams.out, streams.err) != 0) return command.failureStatus;
  return failures.empty() ? call.successStatus : command.failureStatus;
}

int RunCommandLine(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err,
                   bool keepBackups) {
  CommandStreams streams{in, out, err};
  try {
    std::vector<std::string> rest(arguments.begin(), arguments.end());
    // vyk's own options stand before the command; --no-backup is handed on
    // to the command, which says whether it has it.
    bool noBackup = false;
    // A lone "-" ends the loop and is then looked up as a command name.
    while (!rest.empty() && rest.front().starts_with("-") && rest.front() != "-") {
      const std::string option = rest.front();
      if (option == "--help" || option == "-h") {
        // Rewritten as the help command, so that "vyk --help backups" gives the same as "vyk help
        // backups".
        rest.front() = "help";
        break;
      }
      if (option == "--version" || option == "-V") return Printed(out, err, std::string("vyk ") + VYK_VERSION + "\n");
      if (option != "--no-backup") return UsageError(err, "", "unknown option \"" + option + "\"");
      noBackup = true;
      rest.erase(rest.begin());
    }
    if (rest.empty()) return UsageError(err, "", noBackup ? "--no-backup alone starts the editor" : "no command given");
    const std::string first = rest.front();
    if (first == "help") {
      if (rest.size() == 1) return Printed(out, err, UsageText());
      const Command* command = FindCommand(rest[1]);
      if (!command) return UsageError(err, "", "no command called \"" + rest[1] + "\"");
      if (rest.size() > 2) return UsageError(err, "", "\"" + rest[2] + "\" is one operand too many for help");
      return Printed(out, err, CommandHelp(*command));
    }
    const Command* command = FindCommand(first);
    if (!command) return UsageError(err, "", "unknown command \"" + first + "\"");
    rest.erase(rest.begin());
    // Put in front because after a "--" among the arguments it would be read as an operand. A
    // command that lacks the option refuses it as unknown.
    if (noBackup) rest.insert(rest.begin(), "--no-backup");
    return RunCommand(*command, rest, streams, keepBackups);
  } catch (const std::bad_alloc&) {
    SayError(err, "not enough memory");
  } catch (const std::exception& fault) {
    SayError(err, fault.what());
  }
  // Reached only from the two handlers, as each path through the try block returns. Something
  // thrown that is not a std::exception passes on to the caller.
  return kFailed;
}

}  // namespace vyk

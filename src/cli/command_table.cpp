/*
 * Holds the constant tables of data kinds and commands, and makes from them the lookups, the
 * synopses and the help texts. A caller finds a row by name and gets a pointer into the table.
 * Synopsis turns a row into one line, which SynopsisText and CommandHelp both build on, and
 * UsageText builds on SynopsisText, so a change to a row shows in all of them. The rows hold views
 * and spans into literals and arrays with static storage, so nothing here is allocated until a
 * text is made. The only state changed is the flag that UsageFailure sets on its own call.
 */
#include "cli/command_table.h"

#include <algorithm>

#include "cli/commands/backups_command.h"
#include "cli/commands/completion_command.h"
#include "cli/commands/export_command.h"
#include "cli/commands/import_command.h"
#include "cli/commands/diff_command.h"
#include "cli/commands/door_command.h"
#include "cli/kinds/kind_transfers.h"
#include "cli/commands/log_command.h"
#include "cli/commands/rebuild_command.h"
#include "cli/record_options.h"
#include "cli/commands/restore_command.h"
#include "cli/commands/revert_command.h"
#include "cli/commands/sample_command.h"
#include "cli/commands/schema_command.h"
#include "save/game_file_names.h"

namespace vyk {

namespace {

// The kind rows hold spans into these arrays, not copies, so the arrays must live as long as the
// table does.
constexpr std::string_view kPlayerFiles[] = {kPlayerFileName};
constexpr std::string_view kMonsterFiles[] = {kMonsterFileName};
constexpr std::string_view kTextFiles[] = {kProgramFileName, kOverlayFileName};

// The order of the rows is the order in which KindNames gives them, and so the order in the
// synopses and the completion. A kind that lacks one of the uses leaves its function null or its
// flag false, and KindCan then keeps it out of the names for that use.
constexpr DataKind kDataKinds[] = {
    {.name = "players", .files = kPlayerFiles, .exportTo = ExportPlayerData, .importFrom = ImportPlayerData,
     .schema = true},
    {.name = "monsters", .files = kMonsterFiles, .exportTo = ExportMonsterData, .importFrom = ImportMonsterData,
     .schema = true},
    {.name = "texts", .files = kTextFiles, .exportTo = ExportTextData, .importFrom = ImportTextData, .schema = true},
};

// Each array is the full list of options its command declares. Its order is kept in the synopsis,
// the help and the completion, and the command rows refer to the arrays by span.
constexpr OptionSpec kExportOptions[] = {kLinesOption, kGameOption};
constexpr OptionSpec kImportOptions[] = {kDryRunOption, kQuietOption, kNoBackupOption, kGameOption};
constexpr OptionSpec kRestoreOptions[] = {kAccountOption, kRecordOption, kFieldOption, kDryRunOption,
                                          kQuietOption,   kNoBackupOption, kGameOption};
constexpr OptionSpec kLogOptions[] = {kSinceOption, kUntilOption, kAccountOption, kRecordOption,
                                      kFieldOption, kJsonOption,  kGameOption};
constexpr OptionSpec kBackupsOptions[] = {kGameOption};
constexpr OptionSpec kRevertOptions[] = {kLastOption,   kSinceOption,  kUntilOption, kAccountOption,    kRecordOption,
                                         kFieldOption,  kDryRunOption, kRevertForceOption, kQuietOption, kNoBackupOption,
                                         kGameOption};
constexpr OptionSpec kDiffOptions[] = {kAccountOption, kRecordOption, kFieldOption, kJsonOption, kGameOption};
constexpr OptionSpec kRebuildOptions[] = {kReplaceOption, kForceOption, kQuietOption, kNoBackupOption};
constexpr OptionSpec kSampleOptions[] = {kQuietOption};
constexpr OptionSpec kDoorOptions[] = {kStdioOption, kMinLevelOption, kIdleOption};

// To add a command: one row here (name, operands, summary, options, what of
// the game it needs, its function in cli/commands/, kinds) and its function;
// doc/vyk.1 and the README list the commands as a test prints them.
constexpr Command kCommands[] = {
    {.name = "export",
     .operands = "KIND",
     .summary = "Writes the game's accounts, monsters or texts as JSON to standard output",
     .brief = "print the accounts, monsters or texts as JSON",
     .options = kExportOptions,
     .game = GameUse::kRead,
     .run = RunExportCommand,
     .kinds = KindUse::kExport,
     .kindVerb = "export"},
    {.name = "import",
     .operands = "KIND FILE|-",
     .summary = "Reads JSON as export writes it (a list, or one object per line) from FILE or standard input (-) "
                "into the game's files: only the fields it gives change, each by its editor's rule; on any error "
                "nothing at all is written",
     .brief = "take JSON into the game files (only the fields given)",
     .options = kImportOptions,
     .game = GameUse::kWrite,
     .run = RunImportCommand,
     .kinds = KindUse::kImport,
     .kindVerb = "import"},
    {.name = "schema",
     .operands = "KIND",
     .summary = "Prints the JSON Schema of what export writes and import takes",
     .brief = "print the JSON Schema of a kind",
     .run = RunSchemaCommand,
     .kinds = KindUse::kSchema,
     .kindVerb = "describe"},
    {.name = "rebuild",
     .operands = "DATAFILE OUTPUT",
     .summary = "Writes a new area file from DATAFILE to OUTPUT (- for standard output), area N's text from FILE "
                "where given, as the area builder does; the lines above the first area are left out, and their "
                "number is said on standard error",
     .brief = "write a new area file with areas replaced",
     .options = kRebuildOptions,
     .run = RunRebuildCommand},
    {.name = "diff",
     .operands = "KIND OLD [NEW]",
     .summary = "Lists the fields whose values differ between OLD and NEW, copies of the kind's game file (NEW left "
                "out: the game's own file), one line each as import's --dry-run has them",
     .brief = "list the fields that differ between a copy and the game",
     .options = kDiffOptions,
     .game = GameUse::kReadUnlessNamed,
     .run = RunDiffCommand,
     .kinds = KindUse::kExport,
     .kindVerb = "compare",
     .failureStatus = 2,
     .exitStatus = "0 the same values, 1 they differ, 2 trouble"},
    {.name = "restore",
     .operands = "KIND COPY",
     .summary = "Puts the values of COPY, a copy of the kind's game file (a path, or a copy's name in the game's "
                "BACKUP/), back into the game's "
                "file: only the accounts, records and fields named (all that differ when none is), each by its "
                "editor's rule, in one write as import makes it",
     .brief = "put values of a copy back into the game",
     .options = kRestoreOptions,
     .game = GameUse::kWrite,
     .run = RunRestoreCommand,
     .kinds = KindUse::kImport,
     .kindVerb = "restore"},
    {.name = "revert",
     .summary = "Puts back the old value of each change the log holds (--last: of the newest save; --since: made "
                "then or later), newest first, in one write per kind as import makes it; a field the game or a "
                "later save has moved on since is left and named",
     .brief = "put back the old values of changes on record",
     .options = kRevertOptions,
     .game = GameUse::kDirectory,
     .run = RunRevertCommand,
     .failureStatus = 2,
     .exitStatus = "0 all put back, 1 some fields were left, 2 trouble"},
    {.name = "log",
     .summary = "Prints the changes on record in the game's VYK.LOG (and its older generations), oldest first, each "
                "as import's --dry-run has it behind its local time, user and what made it",
     .brief = "print the changes on record, oldest first",
     .options = kLogOptions,
     .game = GameUse::kDirectory,
     .run = RunLogCommand},
    {.name = "backups",
     .operands = "[KIND]",
     .summary = "Lists the copies of the game files in the game's BACKUP/ (of one kind where given), newest first: "
                "the copy, the local time it was made, its size, and the save it was made before",
     .brief = "list the copies of the game files, newest first",
     .options = kBackupsOptions,
     .game = GameUse::kDirectory,
     .run = RunBackupsCommand,
     .kinds = KindUse::kExport,
     .kindVerb = "list the copies of"},
    {.name = "sample",
     .operands = "DIR",
     .summary = "Writes a practice set-up into DIR, a new or empty directory: VYK.CFG, the screen files and the "
                "area builder's practice files, and an invented game in DIR/game/ to try every screen on",
     .brief = "write a practice game into a new directory",
     .options = kSampleOptions,
     .run = RunSampleCommand},
    {.name = "door",
     .operands = "DROPFILE",
     .summary = "Runs the editor here as a door of a board for the caller its drop file names (DOOR32.SYS, "
                "DOOR.SYS or DORINFO1.DEF): over the telnet socket of DOOR32.SYS, or standard input and output, "
                "in ANSI with CP437; a caller below the level is refused, writing nothing; a hang-up, the idle limit "
                "or the end of the caller's time ends it as a hang-up ends the editor",
     .brief = "run the editor as a door of a board for its caller",
     .options = kDoorOptions,
     .run = RunDoorCommand},
    {.name = "completion",
     .operands = "bash",
     .summary = "Prints the bash completion of vyk's commands, kinds, options and files",
     .brief = "print the bash completion",
     .run = RunCompletionCommand},
};

// A row's game use and its function agree, and a use of the game's files
// comes with the kind whose files they are; a row that breaks this stops
// the build here.
consteval bool RowsAreWhole() {
  // Neither throw is ever carried out: the compiler must evaluate a consteval function itself, and
  // reaching a throw there is a compile error at the static_assert below.
  for (const Command& command : kCommands) {
    // The type of the function pointer decides which alternative the variant holds. The row of
    // completion has a PlainRun and leaves game at kNone, so both sides are true; the row of
    // backups has a function taking the game files and kDirectory, so both are false. A mixed row
    // gives one of each and fails.
    const bool plain = std::holds_alternative<PlainRun>(command.run);
    if (plain != (command.game == GameUse::kNone)) throw "a row's game use and its function's kind disagree";
    // A directory use opens no file, which is why log and revert may leave `kinds` unset. The
    // other uses look up the files through the kind, so without one there would be nothing to
    // open.
    const bool files = command.game != GameUse::kNone && command.game != GameUse::kDirectory;
    if (files && command.kinds == KindUse::kNone) throw "a row opens the files of a kind it does not name";
  }
  return true;
}
static_assert(RowsAreWhole());

// The letter is shown alone only where the option asks for it and has one; otherwise the long name
// is. Square brackets mark an option that may be left out, so a required one stands bare, and the
// dots of a repeating option fall inside the brackets.
std::string OptionInSynopsis(const OptionSpec& option) {
  std::string shown = option.letterInSynopsis && option.letter != 0 ? std::string("-") + option.letter
                                                                     : "--" + std::string(option.name);
  if (option.TakesValue()) shown += " " + std::string(option.value);
  if (option.repeats) shown += " ...";
  return option.required ? shown : "[" + shown + "]";
}

std::string OptionInHelp(const OptionSpec& option) {
  // Four blanks take the place of a letter such as "-x, ", which is also four characters, so the
  // long names start in the same column whether or not an option has a letter.
  std::string shown = option.letter != 0 ? std::string("-") + option.letter + ", " : "    ";
  shown += "--" + std::string(option.name);
  if (option.TakesValue()) shown += " " + std::string(option.value);
  return shown;
}

// The summary as lines of at most 78 columns, broken between words.
std::string Wrapped(std::string_view text) {
  constexpr std::size_t kWidth = 78;
  std::string lines;
  // `lineStart` is the offset in `lines` where the current line begins, so the size less
  // `lineStart` is that line's length so far. Lengths are counted in bytes, which equal columns
  // for plain ASCII text.
  std::size_t lineStart = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    // The line so far, one blank and the next word must fit in the width. On a line of 70, a word
    // of 7 makes 70 + 1 + 7 = 78 and stays, while a word of 8 makes 79 and starts a new line. An
    // empty line takes any word, so a word longer than 78 stands unbroken on its own line.
    if (lines.size() > lineStart && lines.size() - lineStart + 1 + (end - start) > kWidth) {
      lines += '\n';
      lineStart = lines.size();
    } else if (lines.size() > lineStart) {
      lines += ' ';
    }
    lines += text.substr(start, end - start);
    // After the last word this steps one past the end of the text, which the loop condition takes
    // as done.
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool KindCan(const DataKind& kind, KindUse use) {
  // Export and import are judged by whether the kind has the function, schema by its flag. With
  // kNone the answer is false for every kind, so KindNames(KindUse::kNone) is empty.
  switch (use) {
    case KindUse::kExport: return kind.exportTo != nullptr;
    case KindUse::kImport: return kind.importFrom != nullptr;
    case KindUse::kSchema: return kind.schema;
    case KindUse::kNone: break;
  }
  return false;
}

std::span<const DataKind> DataKinds() { return kDataKinds; }

// The match is exact, with no prefixes and no folding of case. The pointer is to a row of the
// static table, so it stays valid and must not be freed; null means there is no such kind.
const DataKind* FindDataKind(std::string_view name) {
  for (const DataKind& kind : kDataKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::string KindNames(KindUse use) {
  std::string names;
  for (const DataKind& kind : kDataKinds) {
    if (!KindCan(kind, use)) continue;
    // The bar goes before every name but the first one taken, not the first row, so a kind that is
    // passed over leaves no stray bar. The completion relies on this separator and turns it into
    // blanks.
    if (!names.empty()) names += '|';
    names += kind.name;
  }
  return names;
}

std::span<const Command> Commands() { return kCommands; }

// Exact match as for the kinds, null when the table has no such row. "help" is not a row, so it is
// not found here.
const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::vector<std::string> OperandWords(const Command& command) {
  std::vector<std::string> words;
  const std::string_view text = command.operands;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further blank find gives npos, the largest value, and min brings it down to the
    // end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    // Blanks in a row would give empty words, which are dropped. Brackets stay on the words: "KIND
    // OLD [NEW]" gives "KIND", "OLD" and "[NEW]", so a caller can tell which may be left out.
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string Synopsis(const Command& command) {
  std::string text(command.name);
  std::string operands(command.operands);
  // Only the first "KIND" is replaced, and only where the row says how the kind is used; otherwise
  // KindNames would put an empty text in its place. For import, "KIND FILE|-" becomes
  // "players|monsters|texts FILE|-". The 4 is the length of "KIND".
  if (const std::size_t kind = operands.find("KIND"); kind != std::string::npos && command.kinds != KindUse::kNone) {
    operands.replace(kind, 4, KindNames(command.kinds));
  }
  if (!operands.empty()) text += " " + operands;
  for (const OptionSpec& option : command.options) text += " " + OptionInSynopsis(option);
  return text;
}

std::string SynopsisText() {
  // The lines after the first are indented by seven blanks, the length of "Usage: ", so that each
  // "vyk" stands under the one above.
  std::string text = "Usage: vyk [--no-backup]\n       vyk [--help | --version]\n";
  for (const Command& command : kCommands) text += "       vyk " + Synopsis(command) + "\n";
  text += "       vyk COMMAND --help\n";
  return text;
}

std::string UsageText() {
  std::size_t width = 0;
  // The longest name has to be known before the first line is written, as it sets the column of
  // all the descriptions.
  for (const Command& command : kCommands) width = std::max(width, command.name.size());
  std::string text = SynopsisText() +
                     "\nPlain vyk starts the editor in the current directory, on the game that\n"
                     "VYK.CFG there names (asked for on the first start).\n\nCommands:\n";
  for (const Command& command : kCommands) {
    // The count of blanks cannot go below two, because `width` is at least as long as each name.
    // With "completion" the longest at 10, "export" is followed by 10 + 2 - 6 = 6 blanks. A name
    // longer than `width` would wrap this unsigned subtraction to a huge count.
    text += "  " + std::string(command.name) + std::string(width + 2 - command.name.size(), ' ') +
            std::string(command.brief) + "\n";
  }
  return text + "\nvyk COMMAND --help says more of each.\n";
}

std::string CommandHelp(const Command& command) {
  // The rows leave out the full stop of the summary. It is added before the wrapping, not after,
  // so that it counts towards the width of the last line.
  std::string text = "Usage: vyk " + Synopsis(command) + "\n\n" + Wrapped(std::string(command.summary) + ".") + "\n";
  if (!command.options.empty()) {
    std::size_t width = 0;
    // Measured on the same text that is printed below, letter and value included, so the padding
    // there cannot go below two blanks.
    for (const OptionSpec& option : command.options) width = std::max(width, OptionInHelp(option).size());
    text += "\n";
    for (const OptionSpec& option : command.options) {
      const std::string shown = OptionInHelp(option);
      text += "  " + shown + std::string(width + 2 - shown.size(), ' ') + std::string(option.help) + "\n";
    }
  }
  // A row with its own statuses, such as diff, where 1 means that the files differ, replaces the
  // usual sentence entirely. Its text is written without a full stop, like the summaries.
  text += "\nExit status: " +
          std::string(command.exitStatus.empty() ? "0 on success, 1 on any error, 2 for a wrong command line"
                                                 : command.exitStatus) +
          ".\n";
  return text;
}

Failure CommandCall::UsageFailure(std::string message) {
  // The flag on the call is what tells a wrong command line from an error of the work, so a
  // command must return the failure made here: calling this and then succeeding would leave the
  // flag set.
  usageError = true;
  return Failure{std::move(message)};
}

}  // namespace vyk

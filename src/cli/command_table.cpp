#include "cli/command_table.h"

#include <array>

#include "cli/backups_command.h"
#include "cli/data_command.h"
#include "cli/diff_command.h"
#include "cli/rebuild_command.h"
#include "cli/schema_command.h"

namespace vyk {

namespace {

constexpr std::array<DataKind, 3> kDataKinds = {{
    {"players", "PLAYER.DAT", true, true, true},
    {"monsters", "VENEMY.DAT", true, true, true},
    {"texts", "VORN.EXE and VORN.OVR", true, true, true},
}};

std::string ExportSynopsis() { return "export " + KindNames(&DataKind::exports) + " [--lines] [--game DIR]"; }
std::string ImportSynopsis() {
  return "import " + KindNames(&DataKind::imports) + " FILE|- [--dry-run] [-q] [--no-backup] [--game DIR]";
}
std::string SchemaSynopsis() { return "schema " + KindNames(&DataKind::schema); }
std::string DiffSynopsis() { return "diff " + KindNames(&DataKind::exports) + " OLD [NEW] [--json] [--game DIR]"; }
std::string RebuildSynopsis() { return "rebuild DATAFILE OUTPUT [--replace N=FILE ...] [--force]"; }

const std::array<Command, 6> kCommands = {{
    {"export", ExportSynopsis, "Writes the game's accounts, monsters or texts as JSON to standard output",
     "  --lines     one object per line (JSON Lines) instead of one list\n"
     "  --game DIR  the game directory (else the one VYK.CFG here names)\n",
     RunExportCommand},
    {"import", ImportSynopsis,
     "Applies such JSON (a list, or one object per line) from FILE or standard input (-): only the fields it "
     "gives change, each by its editor's rule; any error, and nothing at all is written",
     "  --dry-run   list the changes on standard output and write nothing\n"
     "  -q          say nothing on success (else the number of changes, on standard error)\n"
     "  --no-backup no backup copy of a game file before its first write\n"
     "  --game DIR  the game directory (else the one VYK.CFG here names)\n",
     RunImportCommand},
    {"schema", SchemaSynopsis, "Prints the JSON Schema of what export writes and import takes", "", RunSchemaCommand},
    {"rebuild", RebuildSynopsis,
     "Writes a new area file from DATAFILE, area N's text from FILE where given, as the area builder does",
     "  --replace N=FILE  area N (1-100) gets the lines of FILE; may be given for several areas\n"
     "  --force           overwrite an OUTPUT that holds something\n",
     RunRebuildCommand},
    {"diff", DiffSynopsis,
     "Lists the fields whose values differ between OLD and NEW, copies of the kind's game file (NEW left out: the "
     "game's own file), one line each as import's --dry-run has them",
     "  --json      one JSON object per changed field (JSON Lines)\n"
     "  --game DIR  the game directory (else the one VYK.CFG here names)\n",
     RunDiffCommand, "0 when the files hold the same values, 1 when they differ, 2 on trouble"},
    {"backups", [] { return std::string("backups"); },
     "Lists the copies of the game files in BACKUP/ here, newest first: the copy, the time it was made, its size",
     "", RunBackupsCommand},
}};

}  // namespace

std::span<const DataKind> DataKinds() { return kDataKinds; }

const DataKind* FindDataKind(std::string_view name) {
  for (const DataKind& kind : kDataKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::span<const Command> Commands() { return kCommands; }

const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string KindNames(bool DataKind::*can) {
  std::string names;
  for (const DataKind& kind : kDataKinds) {
    if (!(kind.*can)) continue;
    if (!names.empty()) names += '|';
    names += kind.name;
  }
  return names;
}

std::string UsageText() {
  std::string text = "Usage: vyk [--no-backup]\n       vyk [--help | --version]\n";
  for (const Command& command : kCommands) text += "       vyk " + command.synopsis() + "\n";
  text += "       vyk COMMAND --help\n";
  return text;
}

std::string CommandHelp(const Command& command) {
  std::string text = "Usage: vyk " + command.synopsis() + "\n\n" + std::string(command.summary) + ".\n";
  if (!command.options.empty()) text += "\n" + std::string(command.options);
  text += "\nExit status: " +
          std::string(command.exitStatus.empty() ? "0 on success, 1 on any error, 2 for a wrong command line"
                                                 : command.exitStatus) +
          ".\n";
  return text;
}

}  // namespace vyk

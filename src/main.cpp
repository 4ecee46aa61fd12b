#include <cstdio>
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/data_command.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/terminal/terminal.h"
#include "console/terminal/terminal_check.h"
#include "fields/failure_message.h"
#include "fields/first_write_backup.h"
#include "shell/startup.h"
#include "version.h"

namespace {

constexpr const char* kUsage =
    "Usage: vyk [--no-backup]\n"
    "       vyk export players|monsters|texts [--game DIR]\n"
    "       vyk import players|monsters|texts FILE|- [--dry-run] [--game DIR] [--no-backup]\n"
    "       vyk --help | --version\n"
    "\n"
    "VYK edits the data files of the door game VORN 3.26a in an 80x25 terminal.\n"
    "Run it without arguments in a directory of its own: VYK.CFG there names\n"
    "the game directory (asked for on the first run), and the .ANS screen files\n"
    "there decorate the menu and the editors. Esc in the main menu ends it.\n"
    "\n"
    "export writes the game's accounts, monsters or texts as JSON to standard\n"
    "output; import applies such a file (only the fields it gives change, and\n"
    "nothing at all when any value is wrong); --dry-run lists the changes and\n"
    "writes nothing. The game directory is the one VYK.CFG names, or DIR.\n"
    "\n"
    "Before a run first writes a game file, a copy of it goes to BACKUP/ in the\n"
    "current directory (the newest 5 of each file are kept); --no-backup makes\n"
    "none.\n"
    "See vyk(1) for the keys of every screen.\n";

// --no-backup stands alone (the editor) or among the arguments of import;
// true when it was given (and it is taken out of `arguments`).
bool TakeNoBackupOption(std::vector<std::string>& arguments) {
  const auto option = std::find(arguments.begin(), arguments.end(), "--no-backup");
  if (option == arguments.end()) return false;
  if (arguments.size() != 1 && arguments.front() != "import") return false;
  arguments.erase(option);
  return true;
}

int RunEditor(bool backups) {
  // Refused before anything is written: escape codes into a file or a pipe
  // help nobody, and a keyboard in line mode cannot drive the editor.
  if (const std::optional<std::string> refusal = vyk::TerminalRefusal()) {
    std::fprintf(stderr, "vyk: %s\n", refusal->c_str());
    return 1;
  }
  vyk::Screen screen;
  int status = 0;
  try {
    // The terminal is given back as it goes at the end of this block, before
    // the status is returned.
    vyk::Terminal terminal(screen);
    vyk::Console console{screen, terminal};
    if (backups) {
      vyk::KeepFirstWriteBackups(vyk::kBackupDirectory, [&console](const std::string& line) {
        vyk::ShowFailureMessage(console, line, "The save goes on without a copy. Press a key.");
      });
    }
    status = vyk::RunProgram(console, &terminal);
    vyk::KeepNoFirstWriteBackups();
  } catch (const std::exception& fault) {
    vyk::Terminal::Restore();
    std::fprintf(stderr, "vyk: %s\n", fault.what());
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool backups = !TakeNoBackupOption(arguments);
  if (arguments.empty()) return RunEditor(backups);
  if (vyk::IsDataCommand(arguments.front())) {
    if (backups) {
      vyk::KeepFirstWriteBackups(vyk::kBackupDirectory, [](const std::string& line) {
        std::fprintf(stderr, "vyk: %s; writing without a copy\n", line.c_str());
      });
    }
    return vyk::RunDataCommand(arguments, std::cin, std::cout, std::cerr);
  }
  if (arguments.size() == 1 && arguments.front() == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (arguments.size() == 1 && arguments.front() == "--version") {
    std::printf("vyk %s\n", VYK_VERSION);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}

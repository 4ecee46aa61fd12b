#include <cstdio>
#include <cstring>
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
#include "shell/startup.h"
#include "version.h"

namespace {

constexpr const char* kUsage =
    "Usage: vyk [--help | --version]\n"
    "       vyk export players|monsters|texts [--game DIR]\n"
    "       vyk import players|monsters|texts FILE|- [--dry-run] [--game DIR]\n"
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
    "See vyk(1) for the keys of every screen.\n";

int RunEditor() {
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
    status = vyk::RunProgram(console, &terminal);
  } catch (const std::exception& fault) {
    vyk::Terminal::Restore();
    std::fprintf(stderr, "vyk: %s\n", fault.what());
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return RunEditor();
  if (vyk::IsDataCommand(argv[1])) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return vyk::RunDataCommand(arguments, std::cin, std::cout, std::cerr);
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("vyk %s\n", VYK_VERSION);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}

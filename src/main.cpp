#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_messages.h"
#include "cli/command_line.h"
#include "console/end_of_run.h"
#include "console/screen.h"
#include "console/terminal/terminal.h"
#include "console/terminal/terminal_check.h"
#include "application/ctrl_c_at_startup.h"
#include "application/editor_run.h"

namespace {

// A standard stream that is closed gets /dev/null in its place, so that no
// file the program opens can take its number and receive what is meant for
// the stream; writing to a closed standard output still fails.
void HoldStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
    if (fd == 1) {
      std::cout.setstate(std::ios::badbit);
      vyk::NoteStandardOutputClosed();
    }
    if (fd == 2) std::cerr.setstate(std::ios::badbit);
  }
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
    // Tests hold the frame writer and curses' painting to the same cells.
    const char* frames = std::getenv("VYK_FRAMES");
    const bool cursesPaints = frames != nullptr && std::string(frames) == "curses";
    // The terminal is given back as it goes at the end of this block, before
    // the status is returned.
    vyk::Terminal terminal(screen, cursesPaints ? vyk::Terminal::Frames::kCursesPainter
                                                : vyk::Terminal::Frames::kWriterWhereItCan);
    vyk::Console console{screen, terminal};
    status = vyk::RunEditorSession(console, &terminal, backups);
  } catch (const vyk::EndOfRun& end) {
    // The terminal has been given back (unless it hung up); the program now
    // ends as the signal would have ended it.
    if (const std::optional<vyk::Failure> notKept = vyk::UnsavedChangesNotKept()) {
      std::fprintf(stderr, "vyk: the unsaved changes were not kept: %s\n", notKept->message.c_str());
    }
    // Left by Esc or Ctrl-C where the run could not go on: the status a
    // Ctrl-C at start-up gives, without dying of a signal the shell did not
    // send.
    if (end.signal == SIGINT) return vyk::kExitStatusAfterCtrlC;
    vyk::EndAsTheSignal(end.signal);
  } catch (const std::exception& fault) {
    vyk::Terminal::Restore();
    std::fprintf(stderr, "vyk: %s\n", fault.what());
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The editor: alone, or with --no-backup alone.
  if (arguments.empty() || (arguments.size() == 1 && arguments[0] == "--no-backup")) {
    HoldStandardStreams();
    return RunEditor(arguments.empty());
  }
  // The streams carry large exports and imports: no per-character
  // synchronisation with C's stdio.
  std::ios::sync_with_stdio(false);
  // A reader that closes the pipe early (`vyk export players | head -1`)
  // ends the export as it ends cat and jq, whatever the caller left the
  // signal at: nothing further is wanted, so no message and no status 1.
  std::signal(SIGPIPE, SIG_DFL);
  HoldStandardStreams();
  return vyk::RunCommandLine(arguments, std::cin, std::cout, std::cerr, true);
}

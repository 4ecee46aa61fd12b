#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ext/stdio_filebuf.h>
#include <istream>
#include <optional>
#include <ostream>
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

#if defined(__SANITIZE_ADDRESS__)
// Curses keeps what it began for a terminal type it could not take (a
// newterm that failed): in a build with the leak check, every refusal of the
// type would end in its report.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

// Which of the standard output and error were closed when the program
// started.
struct ClosedStreams {
  bool output = false;
  bool error = false;
};

// A standard stream that is closed gets /dev/null in its place, so that no
// file the program opens can take its number and receive what is meant for
// the stream; writing to a closed standard output still fails.
ClosedStreams HoldStandardStreams() {
  ClosedStreams closed;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
    if (fd == 1) {
      closed.output = true;
      vyk::NoteStandardOutputClosed();
    }
    if (fd == 2) closed.error = true;
  }
  return closed;
}

// The command line's standard streams, made as std::cin, std::cout and
// std::cerr are without synchronisation with C's stdio: the streams carry
// large exports and imports. Made here and not by <iostream>, which would
// have every start of the editor build its eight streams and the C++ locale
// for nothing. Kept to the end of the run, so that what is left in them goes
// out at exit() too.
int RunCommandLineOnStandardStreams(const std::vector<std::string>& arguments, ClosedStreams closed) {
  static __gnu_cxx::stdio_filebuf<char> inputBuffer(stdin, std::ios_base::in);
  static __gnu_cxx::stdio_filebuf<char> outputBuffer(stdout, std::ios_base::out);
  static __gnu_cxx::stdio_filebuf<char> errorBuffer(stderr, std::ios_base::out);
  static std::istream input(&inputBuffer);
  static std::ostream output(&outputBuffer);
  static std::ostream error(&errorBuffer);
  // As std::cerr: unbuffered, and what is asked for or said comes after
  // what was written before it.
  error.setf(std::ios_base::unitbuf);
  input.tie(&output);
  error.tie(&output);
  if (closed.output) output.setstate(std::ios::badbit);
  if (closed.error) error.setstate(std::ios::badbit);
  return vyk::RunCommandLine(arguments, input, output, error, true);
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
  // A reader that closes the pipe early (`vyk export players | head -1`)
  // ends the export as it ends cat and jq, whatever the caller left the
  // signal at: nothing further is wanted, so no message and no status 1.
  std::signal(SIGPIPE, SIG_DFL);
  return RunCommandLineOnStandardStreams(arguments, HoldStandardStreams());
}

/*
 * Runs the editor for a remote caller, from the checks at the door to the exit status. The options
 * and the drop file are turned into limits and a link, the caller's level and terminal are checked
 * over that link, and only then does the editor session start. A session that is cut short arrives
 * here as an EndOfRun exception, whose signal, together with the terminal's own reason for ending,
 * decides between an exit status, a failure message and ending by the signal.
 */
#include "cli/commands/door_command.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <charconv>
#include <csignal>
#include <optional>
#include <string>

#include "application/ctrl_c_at_startup.h"
#include "application/editor_run.h"
#include "console/console.h"
#include "console/end_of_run.h"
#include "console/line_entry.h"
#include "console/screen.h"
#include "door/door_terminal.h"
#include "door/drop_file.h"
#include "history/change_log.h"

namespace vyk {

namespace {

constexpr int kHighestLevel = 65535;
constexpr int kLongestIdle = 24 * 3600;

// The whole text has to be the number: "300" gives 300, while "", "300s", "+5" and a value too
// large for int give nothing. Both bounds are themselves allowed.
std::optional<int> Number(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

// Descriptors 0 to 2 are turned down even when they are sockets, so the standard streams can't be
// taken for the caller's connection by way of the drop file.
bool IsSocket(int fd) {
  struct stat status {};
  return fd > 2 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

// The connection the drop file and --stdio say.
Result<DoorLink> LinkOf(const DropFile& drop, bool stdio) {
  // Tested before the connection type, so --stdio also works with a drop file that names a serial
  // line or the local console.
  if (stdio) return DoorLink{};
  switch (drop.comm) {
    case CommType::kTelnet:
      if (!drop.socket || !IsSocket(*drop.socket)) {
        return Failure{"the drop file's line 2 names no open socket (" +
                       (drop.socket ? std::to_string(*drop.socket) : std::string("none")) + ")"};
      }
      return DoorLink{.in = *drop.socket, .out = *drop.socket, .socket = true};
    case CommType::kSerial:
      return Failure{"the drop file names a serial line; VYK talks over a telnet socket (DOOR32.SYS) or --stdio"};
    case CommType::kLocal:
      break;
  }
  return Failure{"the drop file names the local console; VYK talks over a telnet socket (DOOR32.SYS) or --stdio"};
}

// A refusal: one line on the caller's screen, then said on standard error.
Failure Refused(const DoorLink& link, const std::string& line) {
  // Refusals come before RunDoorCommand ignores SIGPIPE, so the socket send carries MSG_NOSIGNAL;
  // without it a caller who had already hung up would end the program here.
  const std::string shown = "\x1b[0m\r\n" + line + "\r\n";
  if (link.socket) {
    (void)::send(link.out, shown.data(), shown.size(), MSG_NOSIGNAL);
  } else {
    (void)::write(link.out, shown.data(), shown.size());
  }
  return Failure{line};
}

std::string EndMessage(DoorEnd end, const DoorLimits& limits) {
  switch (end) {
    case DoorEnd::kIdle:
      return "no key for " + std::to_string(limits.idle.count()) + " seconds: the door ended";
    case DoorEnd::kTimeUp:
      return "the caller's time on the board ran out: the door ended";
    case DoorEnd::kHungUp:
      return "the caller hung up";
    case DoorEnd::kNone:
      break;
  }
  return {};
}

}  // namespace

Status RunDoorCommand(CommandCall& call) {
  // A missing option becomes empty text, which Number turns down, so the door doesn't open without
  // a stated minimum level.
  const std::optional<int> minimum = Number(call.arguments.Value(kMinLevelOption).value_or(""), 0, kHighestLevel);
  if (!minimum) return call.UsageFailure("--min-level takes a security level, 0 to " + std::to_string(kHighestLevel));
  DoorLimits limits;
  if (const std::optional<std::string> idle = call.arguments.Value(kIdleOption)) {
    const std::optional<int> seconds = Number(*idle, 1, kLongestIdle);
    if (!seconds) return call.UsageFailure("--idle takes seconds, 1 to " + std::to_string(kLongestIdle));
    limits.idle = std::chrono::seconds(*seconds);
  }
  Result<DropFile> drop = ReadDropFile(call.Operand(0));
  if (!drop) return drop.failure();
  // Needed before the level and ANSI checks, because their refusals are written to this link.
  Result<DoorLink> link = LinkOf(*drop, call.Has(kStdioOption));
  if (!link) return link.failure();
  // Before anything is read or written here.
  if (drop->level < *minimum) {
    return Refused(*link, "VYK: your security level (" + std::to_string(drop->level) + ") is below " +
                              std::to_string(*minimum) + ", the least this door lets in.");
  }
  if (!drop->ansi) return Refused(*link, "VYK: this door needs a terminal with ANSI; the board says yours has none.");
  if (drop->minutesLeft) limits.timeLeft = std::chrono::minutes(*drop->minutesLeft);
  // A closed connection is a hang-up, seen at the next key wait, not a
  // signal that ends the program before the unsaved changes are kept.
  std::signal(SIGPIPE, SIG_IGN);
  SetCallerName(drop->alias);
  LimitInclusionsTo(".");
  Screen screen;
  DoorEnd end = DoorEnd::kNone;
  int status = 0;
  int signal = 0;
  // The inner catch runs while the terminal still exists, so it can ask why the run ended and say
  // a last line to the caller. The outer one takes an EndOfRun thrown while the terminal is being
  // set up or while that last line is said.
  try {
    DoorTerminal terminal(screen, *link, limits);
    Console console{screen, terminal};
    try {
      status = RunEditorSession(console, &terminal, true);
    } catch (const EndOfRun& ended) {
      end = terminal.End();
      signal = ended.signal;
      if (end == DoorEnd::kIdle || end == DoorEnd::kTimeUp) terminal.SayLine("VYK: " + EndMessage(end, limits) + ".");
    }
  } catch (const EndOfRun& ended) {
    signal = ended.signal;
  }
  // Still 0 when the session returned by itself; its status then becomes that of the command.
  if (signal == 0) {
    call.successStatus = status;
    return Succeeded();
  }
  if (const std::optional<Failure> notKept = UnsavedChangesNotKept()) {
    call.streams.err << "vyk: the unsaved changes were not kept: " << notKept->message << "\n";
  }
  if (signal == SIGINT) {
    call.successStatus = kExitStatusAfterCtrlC;
    return Succeeded();
  }
  // Running out of time is reported as a failure with its reason, whatever signal number came with
  // it.
  if (end == DoorEnd::kIdle || end == DoorEnd::kTimeUp) return Failure{EndMessage(end, limits)};
  // Flushed first because control must not come back from the next call: no return value follows
  // it.
  call.streams.err.flush();
  EndAsTheSignal(signal);
}

}  // namespace vyk

/*
 * Drives a real tmux server through short-lived command-line calls, so a test can type into a pane
 * and read back what it shows. Input, capture and property calls go through Tmux, which adds the
 * session's own socket name and throws on a nonzero status; RunCommand below it forks the program
 * and bounds the run. The waiting methods poll Capture until a condition holds or their time is
 * up. For colours as a terminal shows them, a second TmuxSession runs a client attached to the
 * first, and ParseStyledCapture turns such a capture into cells.
 */
#include "support/tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace vyk::test {

namespace {

// Bounds one whole command run, not each read: the deadline is set once, before the first poll.
constexpr auto kCommandLimit = std::chrono::seconds(20);

struct CommandResult {
  // Stays -1 when a signal ended the program, as after the kill at the deadline; 127 means that it
  // could not be started.
  int status = -1;
  std::string output;
};

// Runs a program with `arguments` (no shell), collecting its standard output;
// killed when it takes longer than kCommandLimit.
CommandResult RunCommand(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // tmux wants to know the outer terminal even when detached; tests run
    // without one.
    setenv("TERM", "xterm-256color", 1);
    // With TMUX set, as when the tests are started from inside tmux, the child could take itself
    // for a nested client.
    unsetenv("TMUX");
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the test program. The 127 is
    // what makes Available() false where tmux is not installed.
    _exit(127);
  }
  // The parent's copy of the write end has to go, or read would not report the end of output once
  // the child is done.
  close(pipeFds[1]);
  CommandResult result;
  const auto deadline = std::chrono::steady_clock::now() + kCommandLimit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      break;
    }
    pollfd descriptor{pipeFds[0], POLLIN, 0};
    // A timeout and an interrupted poll both come back here; the next turn works out the time left
    // again and kills the child once it is used up.
    if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  // Reaps the child after its output has been drained; waiting first could hang on a child blocked
  // on a full pipe.
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The process id keeps test programs running side by side apart, the counter the sessions within
// one: process 4242 gets vyk-e2e-4242-0, then vyk-e2e-4242-1.
std::string UniqueSocketName() {
  static std::atomic<int> counter{0};
  return "vyk-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// The richest terminal type tmux emulates that this machine has a description of.
std::string PaneTerminalType() {
  // infocmp exits with 0 for a type it can describe. Where infocmp itself is missing, each try
  // gives 127 and the fallback below is used.
  for (const char* type : {"tmux-256color", "screen-256color", "screen"}) {
    if (RunCommand({"infocmp", type}).status == 0) return type;
  }
  return "screen";
}

// How long a client attached to a session may take to show its pane.
constexpr auto kShownLimit = std::chrono::seconds(10);

// Empty lines are kept, so an index still tells the row; the newline at the very end adds no extra
// line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string WithoutTrailingBlanks(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::vector<std::string> SplitRows(const std::string& text) {
  std::vector<std::string> rows = SplitLines(text);
  for (std::string& row : rows) row = WithoutTrailingBlanks(std::move(row));
  return rows;
}

// A captured line's text: without its control sequences and trailing blanks.
std::string TextOf(const std::string& styledLine) {
  std::string text;
  for (std::size_t at = 0; at < styledLine.size(); ++at) {
    // SO and SI switch character sets: no text.
    if (styledLine[at] == '\x0e' || styledLine[at] == '\x0f') continue;
    if (styledLine[at] != '\x1b') {
      text += styledLine[at];
      continue;
    }
    // Skips to the letter that ends the sequence; the loop's own step then moves past it. For ESC
    // [ 1 m H, `at` goes from 0 to 4, the H. The three bytes ESC ( B, which pick a character set,
    // are skipped the same way.
    if (at + 1 < styledLine.size() && styledLine[at + 1] == '[') ++at;
    while (at + 1 < styledLine.size() && !std::isalpha(static_cast<unsigned char>(styledLine[at + 1]))) ++at;
    ++at;
  }
  return WithoutTrailingBlanks(std::move(text));
}

}  // namespace

TmuxSession::TmuxSession(int columns, int rows, const std::vector<std::string>& environment)
    : socket_(UniqueSocketName()), columns_(columns), rows_(rows) {
  // env takes NAME=value words up to the first word without "=", which it runs. The caller's pairs
  // therefore come after the defaults, where they override one of the same name, and before the
  // shell.
  std::vector<std::string> arguments = {"new-session", "-d", "-x", std::to_string(columns), "-y",
                                        std::to_string(rows), "--", "env", "TERM=" + PaneTerminalType(),
                                        "PS1=$ ", "ENV=/dev/null"};
  arguments.insert(arguments.end(), environment.begin(), environment.end());
  // bash runs on after a command that died of SIGINT it did not get itself;
  // other shells end the whole command line.
  if (RunCommand({"bash", "-c", "true"}).status == 0) {
    arguments.insert(arguments.end(), {"bash", "--norc", "--noprofile"});
  } else {
    arguments.push_back("sh");
  }
  Tmux(arguments);
}

void TmuxSession::HangUp() { Tmux({"kill-pane"}); }

TmuxSession::~TmuxSession() {
  // Calls RunCommand directly because a nonzero status must not throw here: after HangUp closed
  // the pane, the server may already be gone. The viewer, if there is one, is destroyed after this
  // body.
  RunCommand({"tmux", "-L", socket_, "-f", "/dev/null", "kill-server"});
  // tmux leaves the socket file of a named server behind.
  const char* base = std::getenv("TMUX_TMPDIR");
  // Follows tmux's own layout, so user 1000 without TMUX_TMPDIR gets /tmp/tmux-1000/ and the
  // socket name. An empty TMUX_TMPDIR counts as unset.
  const std::string directory = std::string(base && *base ? base : "/tmp") + "/tmux-" + std::to_string(::getuid());
  ::unlink((directory + "/" + socket_).c_str());
}

bool TmuxSession::Available() { return RunCommand({"tmux", "-V"}).status == 0; }

std::string TmuxSession::Tmux(std::vector<std::string> arguments) const {
  // Five words go in front, which puts the tmux command, such as "send-keys", at index 5 for the
  // error message; `arguments` must not be empty. "-f /dev/null" keeps the user's tmux
  // configuration out of the tests.
  arguments.insert(arguments.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
  CommandResult result = RunCommand(arguments);
  if (result.status != 0) throw std::runtime_error("tmux " + arguments[5] + " failed");
  return result.output;
}

// "--": a text that starts with "-" is text, not an option.
void TmuxSession::Type(const std::string& text) { Tmux({"send-keys", "-l", "--", text}); }

// Without "-l" tmux looks the word up as a key, so "Enter" is one key press and not five letters.
void TmuxSession::Press(const std::string& keyName) { Tmux({"send-keys", keyName}); }

void TmuxSession::SendBytes(std::initializer_list<int> bytes) {
  std::vector<std::string> arguments = {"send-keys", "-H"};
  for (int byte : bytes) {
    char hex[3];
    // The mask keeps the value to two digits, which with the final null fill `hex`: 0x1B becomes
    // "1b", and -1 becomes "ff".
    std::snprintf(hex, sizeof hex, "%02x", byte & 0xFF);
    arguments.emplace_back(hex);
  }
  Tmux(arguments);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  // Reached when tmux accepted the size, since Tmux throws otherwise. A viewer started later takes
  // its size from these fields; one already running is resized below, again with a row more for
  // the status line.
  columns_ = columns;
  rows_ = rows;
  if (viewer_ != nullptr) viewer_->Resize(columns, rows + 1);
}

void TmuxSession::WriteToPane(const std::string& bytes) {
  // O_NOCTTY keeps the pane's terminal from becoming the controlling terminal of the test program.
  const int terminal = ::open(Property("pane_tty").c_str(), O_WRONLY | O_NOCTTY);
  if (terminal < 0) throw std::runtime_error("the pane's terminal cannot be opened");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(terminal, bytes.data() + written, bytes.size() - written);
    // A failed write ends the loop early, so that the terminal is closed before the count check
    // throws.
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::close(terminal);
  if (written != bytes.size()) throw std::runtime_error("the pane's terminal took not all bytes");
}

std::vector<std::string> TmuxSession::Capture() const { return SplitRows(Tmux({"capture-pane", "-p"})); }

// "-N": the blanks at a row's end too, whose background shows.
std::string TmuxSession::CaptureWithColours() const { return Tmux({"capture-pane", "-p", "-e", "-N"}); }

// Returns without waiting for the client to attach; CaptureAsShown does that waiting. `viewer_` is
// mutable so that the const captures can start it on first use.
TmuxSession& TmuxSession::Viewer() const {
  if (viewer_ == nullptr) {
    // One row more for the client's status line.
    viewer_ = std::make_unique<TmuxSession>(columns_, rows_ + 1, std::vector<std::string>{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    // -u: the client draws in UTF-8, whatever it makes of the locale.
    viewer_->Type("env -u TMUX tmux -u -L " + socket_ + " attach");
    viewer_->Press("Enter");
  }
  return *viewer_;
}

std::string TmuxSession::CaptureAsShown() const {
  TmuxSession& viewer = Viewer();
  const auto deadline = std::chrono::steady_clock::now() + kShownLimit;
  std::vector<std::string> shown;
  for (;;) {
    const std::vector<std::string> before = Capture();
    shown = SplitLines(viewer.CaptureWithColours());
    // Cuts off the client's status line: with a pane of 24 rows the viewer has 25, and the first
    // 24 are kept.
    shown.resize(std::min(shown.size(), before.size()));
    std::vector<std::string> text;
    for (const std::string& line : shown) text.push_back(TextOf(line));
    // The second Capture proves that the pane's text did not change while the viewer was being
    // read, so both looks belong to the same moment. Colours are not compared.
    if (text == before && Capture() == before) break;
    // At the deadline the last look is returned as it is, without an error, and the caller's own
    // checks have to notice a difference.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string capture;
  for (const std::string& line : shown) capture += line + "\n";
  return capture;
}

std::string TmuxSession::Property(const std::string& name) const {
  // tmux expands "#{pane_tty}" to the value and ends it with a newline, which must go before
  // WriteToPane can use it as a path.
  std::string value = Tmux({"display-message", "-p", "#{" + name + "}"});
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

bool TmuxSession::WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                          std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The look comes before the time check, so even a limit of zero gets one capture. It is stored
    // before `done` judges it, which lets LastCapture show exactly what was judged.
    lastCapture_ = Capture();
    if (done(lastCapture_)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::WaitForRow(int row, const std::string& text, std::chrono::milliseconds limit) {
  return WaitFor(
      [&](const std::vector<std::string>& rows) {
        // A row number outside the capture counts as no match, and the wait runs on to its limit.
        // Capture strips trailing blanks, so `text` must have none: a prompt "$ " reads as "$".
        return row >= 1 && static_cast<std::size_t>(row) <= rows.size() && rows[row - 1] == text;
      },
      limit);
}

bool TmuxSession::WaitForAnyRow(const std::string& text, std::chrono::milliseconds limit) {
  return WaitFor(
      [&](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
          if (row == text) return true;
        }
        return false;
      },
      limit);
}

std::string TmuxSession::LastCapture() const {
  std::string text;
  for (const std::string& row : lastCapture_) text += row + "\n";
  return text;
}

namespace {

// Applies the codes from left to right, so a 0 clears what came before it and not what follows.
// Codes not listed leave the look alone. Bright colours follow the first eight: 91 gives
// foreground 9.
void ApplySgr(const std::vector<int>& parameters, CapturedLook& look) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int p = parameters[i];
    if (p == 0) {
      look = {};
    } else if (p == 1) {
      look.bold = true;
    } else if (p == 5) {
      look.blink = true;
    } else if (p == 22) {
      look.bold = false;
    } else if (p == 25) {
      look.blink = false;
    } else if (p >= 30 && p <= 37) {
      look.foreground = p - 30;
    } else if (p == 39) {
      look.foreground = -1;
    } else if (p >= 40 && p <= 47) {
      look.background = p - 40;
    } else if (p == 49) {
      look.background = -1;
    } else if (p >= 90 && p <= 97) {
      look.foreground = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      look.background = p - 100 + 8;
    } else if ((p == 38 || p == 48) && i + 2 < parameters.size() && parameters[i + 1] == 5) {
      (p == 38 ? look.foreground : look.background) = parameters[i + 2];
      // Steps over the two values already used: in 38;5;208 the 5 would otherwise be read as
      // blink.
      i += 2;
    }
  }
}

// The code point of the UTF-8 sequence at `at`, moving `at` past it.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at++]);
  int following = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  // The mask keeps the lead byte's payload bits. E2 94 80 has two bytes following, so the mask is
  // 0F and the value goes 2, 148, 9472 (U+2500). A sequence cut off by the end of the text gives
  // what was read so far.
  char32_t codePoint = following == 0 ? byte : byte & (0x3F >> following);
  while (following-- > 0 && at < text.size()) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return codePoint;
}

}  // namespace

std::vector<std::vector<CapturedCell>> ParseStyledCapture(const std::string& capture) {
  std::vector<std::vector<CapturedCell>> rows(1);
  CapturedLook look;
  std::size_t at = 0;
  while (at < capture.size()) {
    if (capture[at] == '\n') {
      rows.emplace_back();
      ++at;
    } else if (capture[at] == '\x1b' && at + 1 < capture.size() && capture[at + 1] == '[') {
      at += 2;
      // Starts with one 0, so that a sequence without numbers, ESC [ m, works as a reset. A ";"
      // opens the next number: "1;31" becomes 1 and 31.
      std::vector<int> parameters(1, 0);
      while (at < capture.size() && (std::isdigit(static_cast<unsigned char>(capture[at])) || capture[at] == ';')) {
        if (capture[at] == ';') {
          parameters.push_back(0);
        } else {
          parameters.back() = parameters.back() * 10 + (capture[at] - '0');
        }
        ++at;
      }
      // The final byte is consumed whatever it is; sequences that end in another letter than "m"
      // change nothing and make no cell.
      if (at < capture.size() && capture[at++] == 'm') ApplySgr(parameters, look);
    } else {
      rows.back().push_back({NextCodePoint(capture, at), look});
    }
  }
  // The newline after the last line has opened a row that holds nothing. An empty capture gives no
  // rows at all.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

std::function<bool(const std::vector<std::string>&)> Showing(const std::string& text) {
  // The text is copied into the predicate, which may outlive the argument. It matches part of a
  // row, where WaitForAnyRow wants the whole row.
  return [text](const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  };
}

}  // namespace vyk::test

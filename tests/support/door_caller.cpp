/*
 * Runs a door program as a child process and plays the caller at the other end of its connection.
 * The constructor sets up a socket pair or two pipes, forks, and gives the child its descriptors
 * and a small environment. There is no reader thread: output reaches the emulator and the byte log
 * only while a wait is running, because each wait loops over one short bounded read. Hanging up
 * sets both descriptors to -1, which the reading, sending and destroying code all allow for, while
 * the process can still be waited for.
 */
#include "support/door_caller.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "console/cp437.h"

namespace vyk::test {

std::string Utf8OfCp437(std::string_view bytes) {
  // Each byte is converted alone, so the input may be cut anywhere. Control bytes pass through,
  // which keeps escape sequences whole for the emulator; 0xC4 becomes the horizontal line U+2500.
  std::string text;
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without this
    // cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      AppendUtf8(text, UnicodeOfCp437(byte));
    }
  }
  return text;
}

DoorCaller::DoorCaller(const std::string& program, Line line, const std::string& directory,
                       const std::vector<std::string>& arguments, bool answersSizeQuery)
    : terminal_(80, 25, true), answersSizeQuery_(answersSizeQuery) {
  int ours = -1;
  int theirs = -1;
  int stdinPipe[2] = {-1, -1};
  int stdoutPipe[2] = {-1, -1};
  // Both ends close on exec; only the copies made in the child survive. Otherwise the door would
  // hold our end open too and would not see the connection close at a hang-up.
  if (line == Line::kSocket) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) throw std::runtime_error("socketpair");
    ours = pair[0];
    theirs = pair[1];
    toDoor_ = fromDoor_ = ours;
  } else {
    if (::pipe2(stdinPipe, O_CLOEXEC) != 0 || ::pipe2(stdoutPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    toDoor_ = stdinPipe[1];
    fromDoor_ = stdoutPipe[0];
  }
  std::vector<std::string> argv = {program, "door"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const std::string errors = directory + "/door-stderr";
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setsid();
    // A relative program path is resolved from the new directory. The child leaves through _exit,
    // so the parent's exit handlers and buffered output do not run a second time.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_RDWR);
    // This runs after the change of directory, so `directory` has to be absolute: a relative one
    // would be looked up inside itself.
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The standard streams first, then the socket: any of the descriptors
    // opened here may have the socket's number.
    ::dup2(err, 2);
    if (line == Line::kSocket) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      // Copying a descriptor onto itself does nothing and would leave close-on-exec set, so a
      // socket that already is number 7 has the flag cleared by hand. A real copy starts without
      // it.
      if (theirs == kSocketInTheDoor) {
        ::fcntl(theirs, F_SETFD, 0);
      } else {
        ::dup2(theirs, kSocketInTheDoor);
      }
    } else {
      ::dup2(stdinPipe[0], 0);
      ::dup2(stdoutPipe[1], 1);
    }
    std::vector<char*> pointers;
    for (std::string& word : argv) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    const std::string home = "HOME=" + directory;
    const std::string asan = "ASAN_OPTIONS=log_path=" + directory + "/asan";
    // The door sees these four variables and nothing of the test's own environment.
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin", home, asan, "LANG=C.UTF-8"};
    std::vector<char*> env;
    for (std::string& entry : environment) env.push_back(entry.data());
    env.push_back(nullptr);
    ::execve(argv[0].c_str(), pointers.data(), env.data());
    ::_exit(127);
  }
  // The parent must drop the child's ends, or its reads would never reach end of file once the
  // door has ended.
  if (line == Line::kSocket) {
    ::close(theirs);
  } else {
    ::close(stdinPipe[0]);
    ::close(stdoutPipe[1]);
  }
  ::fcntl(fromDoor_, F_SETFL, ::fcntl(fromDoor_, F_GETFL) | O_NONBLOCK);
}

DoorCaller::~DoorCaller() {
  // Both conditions matter: kill with -1, left by a failed fork, would signal every process it
  // may, and the number of a door already reaped may belong to another process.
  if (pid_ > 0 && !ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (toDoor_ >= 0) ::close(toDoor_);
  if (fromDoor_ >= 0 && fromDoor_ != toDoor_) ::close(fromDoor_);
}

void DoorCaller::Send(std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(toDoor_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    // send refuses a pipe with ENOTSOCK, and write takes over. Any other failure, such as a
    // descriptor of -1 after a hang-up, drops the rest silently.
    const ssize_t written = n < 0 && errno == ENOTSOCK ? ::write(toDoor_, bytes.data() + sent, bytes.size() - sent) : n;
    if (written <= 0) return;
    sent += static_cast<std::size_t>(written);
  }
}

void DoorCaller::ReadSome(int milliseconds) {
  if (fromDoor_ < 0) {
    // With no connection the time is slept away, so that the waiting loops do not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  pollfd input{fromDoor_, POLLIN, 0};
  if (::poll(&input, 1, milliseconds) <= 0) return;
  char buffer[8192];
  const ssize_t n = ::read(fromDoor_, buffer, sizeof buffer);
  if (n <= 0) {
    // At end of file poll returns at once each time, so the pause is made here.
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  const std::string bytes(buffer, static_cast<std::size_t>(n));
  // The query is 4 bytes long, so at most 3 of them can have come earlier. With 10 bytes already
  // there the search starts at 7; a query at 6 to 9 was complete before and is not answered again.
  const std::size_t before = received_.size();
  received_ += bytes;
  terminal_.Feed(Utf8OfCp437(bytes));
  // A size query split across reads is seen whole in what came so far.
  if (answersSizeQuery_ && received_.find("\x1b[6n", before >= 3 ? before - 3 : 0) != std::string::npos) {
    // The cursor is read after the new bytes were fed, so moves sent ahead of the query count. At
    // the bottom right corner the answer names 25;80.
    Send("\x1b[" + std::to_string(terminal_.CursorRow()) + ";" + std::to_string(terminal_.CursorColumn()) + "R");
  }
}

bool DoorCaller::WaitFor(const std::function<bool(const DoorCaller&)>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so a screen that already fits succeeds even with a
  // limit of zero.
  while (!done(*this)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    ReadSome(20);
  }
  return true;
}

bool DoorCaller::WaitForText(const std::string& text, std::chrono::milliseconds limit) {
  return WaitFor([&text](const DoorCaller& caller) { return caller.Showing(text); }, limit);
}

std::vector<std::string> DoorCaller::Rows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= terminal_.Rows(); ++row) {
    std::string text;
    for (int column = 1; column <= terminal_.Columns(); ++column) {
      const char32_t character = terminal_.CellAt(row, column).character;
      // An empty cell counts as a blank, which keeps later characters in their columns.
      AppendUtf8(text, character == 0 ? U' ' : character);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  return rows;
}

bool DoorCaller::Showing(const std::string& text) const {
  // The text must lie within one row; one that wraps onto the next is not found.
  for (const std::string& row : Rows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string DoorCaller::Screen() const {
  std::string all;
  for (const std::string& row : Rows()) all += row + "\n";
  return all;
}

void DoorCaller::HangUp() {
  if (toDoor_ >= 0) ::close(toDoor_);
  if (fromDoor_ >= 0 && fromDoor_ != toDoor_) ::close(fromDoor_);
  toDoor_ = -1;
  fromDoor_ = -1;
}

std::optional<int> DoorCaller::WaitForExit(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ended_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      // A door killed by signal 9 gives 137. The status is kept, so a later call returns it
      // without waiting for the process again.
      status_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    // Reading goes on while waiting, since a door blocked on a full pipe or socket could not end.
    ReadSome(20);
  }
  // Picks up, without waiting, output sent between the last read and the end.
  ReadSome(0);
  return status_;
}

}  // namespace vyk::test

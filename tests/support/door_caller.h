#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/emulated_terminal.h"

namespace vyk::test {

// Bytes as a CP437 terminal shows them, in UTF-8: the control bytes and
// ASCII as they are, every byte above as its glyph.
std::string Utf8OfCp437(std::string_view bytes);

// A caller at a board, as a BBS terminal: `vyk door` runs in `directory`
// with the connection a board gives it (a socket named by DOOR32.SYS, or
// standard input and output as pipes), and what it sends is shown by an
// emulator that is no part of VYK, fed as a CP437 terminal decodes it, with
// the wrap of such terminals (the last column moves the cursor on at once).
// Every wait is bounded; the program goes with the object.
class DoorCaller {
 public:
  enum class Line { kSocket, kPipes };
  // The descriptor the socket has in the door, for DOOR32.SYS line 2.
  static constexpr int kSocketInTheDoor = 7;

  // `arguments` follow "`program` door"; standard error goes to
  // `directory`/door-stderr. Without `answersSizeQuery` the size query gets
  // no answer.
  DoorCaller(const std::string& program, Line line, const std::string& directory,
             const std::vector<std::string>& arguments, bool answersSizeQuery = true);
  ~DoorCaller();
  DoorCaller(const DoorCaller&) = delete;
  DoorCaller& operator=(const DoorCaller&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Send(std::string_view bytes);
  // Reads what comes until `done` holds for the screen or `limit` passes.
  bool WaitFor(const std::function<bool(const DoorCaller&)>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));
  bool WaitForText(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(20));
  // The screen's rows as UTF-8, trailing blanks removed, index 0 = row 1.
  std::vector<std::string> Rows() const;
  bool Showing(const std::string& text) const;
  std::string Screen() const;
  const EmulatedTerminal& Terminal() const { return terminal_; }
  // Every byte the door sent, as sent.
  const std::string& Received() const { return received_; }
  // The connection goes away, as when the caller hangs up.
  void HangUp();
  // The door's exit status (128 + N for signal N), once it has ended within
  // `limit`; what it sent meanwhile is read.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));

 private:
  void ReadSome(int milliseconds);

  EmulatedTerminal terminal_;
  int toDoor_ = -1;
  int fromDoor_ = -1;
  pid_t pid_ = -1;
  bool answersSizeQuery_;
  bool ended_ = false;
  int status_ = 0;
  std::string received_;
};

}  // namespace vyk::test

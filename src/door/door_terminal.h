#pragma once

#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "console/noticed_keyboard.h"
#include "console/screen.h"
#include "door/door_keys.h"
#include "door/telnet_input.h"
#include "platform/terminal_handover.h"

namespace vyk {

class FrameWriter;

// The connection to the caller: a socket (read and written, telnet on it),
// or standard input and output.
struct DoorLink {
  int in = 0;
  int out = 1;
  bool socket = false;
};

// How long the caller may stay.
struct DoorLimits {
  // Without a key.
  std::chrono::seconds idle{300};
  // In all, from the start, where the drop file says.
  std::optional<std::chrono::seconds> timeLeft;
};

// Why the door ended the run.
enum class DoorEnd { kNone, kHungUp, kIdle, kTimeUp };

// The caller's BBS terminal at the other end of the board, as the editor's
// keyboard: frames go out through the frame writer with the fixed ANSI
// description of such terminals (CP437 bytes), keys come in as they send
// them. Its size is asked at the start (the cursor sent to the far corner,
// its place reported within a second; 80x25 without an answer), and told
// again by telnet's window size; while it is smaller than the Screen a
// notice shows, and Esc or Ctrl-C there end the run. A hang-up (the
// connection closed, SIGHUP), SIGTERM, the idle limit and the end of the
// caller's time end the run at a key wait by EndTheRun; a minute before
// either limit (half the limit where it is shorter), row 25 says so.
class DoorTerminal : public NoticedKeyboard, public TerminalHandover {
 public:
  DoorTerminal(const Screen& screen, DoorLink link, DoorLimits limits);
  ~DoorTerminal() override;
  DoorTerminal(const DoorTerminal&) = delete;
  DoorTerminal& operator=(const DoorTerminal&) = delete;

  void Release() override;
  void Reclaim() override;
  std::optional<std::string> WhyNoLending() const override;

  DoorEnd End() const { return end_; }
  // A line on the caller's screen, at once (the run's last words).
  void SayLine(const std::string& line);

 private:
  // The terminal's size, by its cursor report or telnet.
  void AskSize();
  bool Present() override;
  std::optional<Key> ReadKey(int milliseconds) override;
  // What came from the caller, waiting up to `milliseconds`; false when
  // nothing came.
  bool Receive(int milliseconds);
  void Send(const std::string& bytes);
  // The modes of a pseudo-terminal given as standard input: raw for the
  // run, the board's own for a program and at the end.
  void TakeRawModes();
  void GiveLineModesBack();
  // Ends the run when a signal, a hang-up or a limit says so.
  void EndIfDue() override;
  [[noreturn]] void EndFor(DoorEnd end, int signal);
  // The warning of a limit near, or empty.
  std::string Warning() const;
  int MillisecondsToNextEvent() const;

  const Screen& screen_;
  DoorLink link_;
  DoorLimits limits_;
  std::unique_ptr<FrameWriter> writer_;
  TelnetInput telnet_;
  DoorKeys keys_;
  int columns_ = kScreenColumns;
  int rows_ = kScreenRows;
  bool whole_ = true;
  // Something to show before the next key.
  bool changed_ = false;
  bool noticeShown_ = false;
  int cursorShown_ = -1;
  bool gone_ = false;
  bool released_ = false;
  termios lineModes_{};
  bool haveLineModes_ = false;
  DoorEnd end_ = DoorEnd::kNone;
  std::string warningShown_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastKey_;
};

}  // namespace vyk

#pragma once

#include <cwchar>
#include <memory>
#include <optional>

#include "console/noticed_keyboard.h"
#include "console/screen.h"
#include "platform/terminal_handover.h"

namespace vyk {

class FramePainter;
class FrameWriter;

// The real terminal (ncursesw). It shows the Screen each time the program
// waits for a key, one diffed frame per wait, and decodes keys: Enter 13,
// Backspace and DEL 8, Esc 27, the cursor keys, Home, End and Delete as the
// keys of those names, any other key sequence kKeyExtended. Resizes, Ctrl-L
// (the whole screen again) and Ctrl-Z (a stop, where a shell with job control
// waits) are handled here and never reach the program. While the terminal is
// smaller than the Screen a notice shows in its place, and Esc or Ctrl-C
// there end the run as SIGINT would; a full redraw and the end also put the
// character sets back to plain. The terminal is given
// back as it was on destruction, on SIGTERM, SIGHUP and SIGINT, on a stop
// (SIGTSTP) until the program goes on, and on a fatal error. SIGTERM and
// SIGHUP, and input that has ended, end the run at the next key wait by
// EndTheRun, so that what the editors hold can be kept first.
class Terminal : public NoticedKeyboard, public TerminalHandover {
 public:
  // How frames go out: through the frame writer where the terminal can take
  // it, or always painted by curses (for tests, which hold both to the same
  // cells).
  enum class Frames { kWriterWhereItCan, kCursesPainter };
  explicit Terminal(const Screen& screen, Frames frames = Frames::kWriterWhereItCan);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Release() override;
  void Reclaim() override;

  // Gives the terminal back at once; safe to call more than once.
  static void Restore();

 private:
  bool Present() override;
  // Shown once for each size (a resize shows it again); the first asks the
  // terminal to grow.
  void ShowSizeNotice();
  // Sends the frame through the writer.
  void WriteFrame();
  std::optional<Key> ReadKey(int timeoutMilliseconds) override;
  void EndIfDue() override { EndIfTold(); }
  // One read of curses that sleeps until input, a resize or a signal comes;
  // no timer wakes it.
  int ReadWithoutTimeLimit(wint_t& character);
  // After an ESC: the key of the sequence that follows (swallowed whole), or
  // nothing for an Esc alone.
  std::optional<Key> SwallowKeySequence();
  // After a read that gave nothing: true when no key can come any more (the
  // input has ended or broken), so that a key wait never spins for ever.
  bool InputHasEnded();
  // When SIGHUP or SIGTERM came: the run ends (EndTheRun) with it.
  static void EndIfTold();
  // The run ends as told by `signal`; the terminal is given back by the
  // destructor, unless it hung up.
  [[noreturn]] static void EndForSignal(int signal);
  void OnResize();
  // The terminal may hold anything: the next frame clears it for real and
  // goes out whole.
  void RedrawWhole();
  void ArmGuard();
  // Shows or hides the cursor; `whatever` when the terminal may have it
  // otherwise than curses believes.
  void SetCursorVisibility(int visibility, bool whatever);

  const Screen& screen_;
  // Frames go out through the writer; curses paints them (and the painter
  // is made) only on a terminal that lacks what the writer needs.
  std::unique_ptr<FrameWriter> writer_;
  std::unique_ptr<FramePainter> painter_;
  Screen shown_;
  bool repaintAll_ = true;
  // Whether anything went out past curses yet.
  bool firstFrameWritten_ = false;
  int cursorVisibility_ = -1;
  bool noticeShown_ = false;
  bool sizeAsked_ = false;
  int emptyReads_ = 0;
};

}  // namespace vyk

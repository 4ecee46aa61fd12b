/*
 * Drives the caller's terminal over a socket or a pair of descriptors. Present draws the Screen
 * and ReadKey waits for keys; they share the flags that say what must be drawn again, and ReadKey
 * returns without a key when Present has something to show. Input comes in through Receive, which
 * passes it through telnet on a socket and then to the key decoder. A failed write or a closed
 * input only sets `gone_`; EndIfDue turns that, a signal or a limit reached into the end of the
 * run.
 */
#include "door/door_terminal.h"

#include <poll.h>
#include <termios.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/end_of_run.h"
#include "console/size_notice.h"
#include "console/terminal/frame_writer.h"
#include "console/terminal/terminal_guard.h"
#include "door/bbs_ansi.h"

namespace vyk {

namespace {

using Clock = std::chrono::steady_clock;

// How long the rest of a key sequence may take over a network.
constexpr int kEscapeDelayMilliseconds = 150;
constexpr int kSizeAnswerMilliseconds = 1000;
constexpr std::chrono::seconds kWarningAhead{60};
constexpr std::size_t kReadSize = 4096;

// The run's end leaves the caller's screen plain for the board.
constexpr const char* kPlainScreen = "\x1b[0m\x1b[2J\x1b[H\x1b[?25h";

// A limit under two minutes is warned of at its half: 300 seconds gives 60 ahead, 40 gives 20.
std::chrono::seconds WarningAheadOf(std::chrono::seconds limit) { return std::min(kWarningAhead, limit / 2); }

// A time already past gives 0 and a distant one a day at most, so that even
// `Clock::time_point::max()` fits an int.
int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

}  // namespace

DoorTerminal::DoorTerminal(const Screen& screen, DoorLink link, DoorLimits limits)
    : screen_(screen),
      link_(link),
      limits_(limits),
      writer_(std::make_unique<FrameWriter>(BbsAnsiStrings(), ColourDepth::kEight)),
      start_(Clock::now()),
      lastKey_(start_) {
  // SIGHUP and SIGTERM are seen at the next key wait, which ends the run.
  InstallTerminalGuard(nullptr);
  DeferEndingSignals(true);
  // A board may give standard input and output as a pseudo-terminal: its
  // line editing and echo would hold the caller's keys back and show them.
  haveLineModes_ = !link_.socket && ::tcgetattr(link_.in, &lineModes_) == 0;
  // Raw modes come before the question, since the answer ends without a newline and a terminal in
  // line mode would hold it back.
  TakeRawModes();
  AskSize();
}

DoorTerminal::~DoorTerminal() {
  DeferEndingSignals(false);
  if (!gone_) Send(kPlainScreen);
  GiveLineModesBack();
}

void DoorTerminal::TakeRawModes() {
  // On a socket or a pipe there are no modes to change, and no guard is armed.
  if (!haveLineModes_) return;
  termios raw = lineModes_;
  // CR and LF must reach DoorKeys untranslated. With IXON and ISIG off, Ctrl-S, Ctrl-Q and Ctrl-C
  // arrive as bytes, and with OPOST off the frames go out as written.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  // A read returns as soon as one byte is there; the time limits are kept by the ppoll in Receive.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(link_.in, TCSADRAIN, &raw);
  // A fatal signal gives the modes back too.
  ArmTerminalGuard(link_.out, lineModes_, true, kPlainScreen);
}

void DoorTerminal::GiveLineModesBack() {
  if (!haveLineModes_) return;
  DisarmTerminalGuard();
  ::tcsetattr(link_.in, TCSADRAIN, &lineModes_);
}

void DoorTerminal::Send(const std::string& bytes) {
  if (gone_ || bytes.empty()) return;
  std::size_t written = 0;
  while (written < bytes.size()) {
    // MSG_NOSIGNAL makes a closed socket show as an error here instead of raising SIGPIPE. Either
    // call may take only a part, and the loop sends the rest.
    const ssize_t n = link_.socket ? ::send(link_.out, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL)
                                   : ::write(link_.out, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // The link is non-blocking and its buffer full: wait up to a second for room, then try the
    // same bytes again.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{link_.out, POLLOUT, 0};
      ::poll(&output, 1, 1000);
      continue;
    }
    if (n <= 0) {
      // The caller is gone: nothing more goes out, and the next key wait ends the run.
      gone_ = true;
      return;
    }
    written += static_cast<std::size_t>(n);
  }
}

void DoorTerminal::SayLine(const std::string& line) { Send("\x1b[0m\r\n" + line + "\r\n"); }

bool DoorTerminal::Receive(int milliseconds) {
  if (gone_) return false;
  sigset_t ending;
  sigset_t previous;
  sigemptyset(&ending);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGTERM);
  // The two signals stay blocked from the look at PendingEndingSignal until ppoll puts the
  // previous mask back as it starts to wait. One that arrives in between then interrupts the wait,
  // instead of going unnoticed until it ends.
  sigprocmask(SIG_BLOCK, &ending, &previous);
  pollfd input{link_.in, POLLIN, 0};
  int ready = 0;
  if (PendingEndingSignal() == 0) {
    // 1500 milliseconds become 1 second and 500,000,000 nanoseconds. A negative time passes no
    // limit at all.
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ready = ::ppoll(&input, 1, milliseconds < 0 ? nullptr : &wait, &previous);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (ready <= 0) return false;
  // A hang-up or an error goes on to the read as well, whose result sets `gone_`.
  if ((input.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return false;
  char buffer[kReadSize];
  const ssize_t n = ::read(link_.in, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (n <= 0) {
    gone_ = true;
    return false;
  }
  std::string data(buffer, static_cast<std::size_t>(n));
  if (link_.socket) {
    std::string answers;
    data = telnet_.Feed(data, answers);
    Send(answers);
    if (const std::optional<WindowSize> size = telnet_.TakeWindowSize()) {
      // A size told again unchanged costs no redraw. Clearing `noticeShown_` lets Present send the
      // notice anew with the new numbers.
      if (size->columns != columns_ || size->rows != rows_) {
        columns_ = size->columns;
        rows_ = size->rows;
        whole_ = true;
        changed_ = true;
        noticeShown_ = false;
      }
    }
  }
  keys_.Feed(data);
  // True for whatever was read, even if no key came of it: ReadKey flushes a pending ESC only
  // after a wait that brought nothing.
  return true;
}

void DoorTerminal::AskSize() {
  Send("\x1b[255;255H\x1b[6n");
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(kSizeAnswerMilliseconds);
  for (;;) {
    // Only the cursor report or the end of the wait stops the loop, not a telnet size. Keys typed
    // meanwhile stay queued for ReadKey.
    if (const std::optional<WindowSize> report = keys_.TakePositionReport()) {
      columns_ = report->columns;
      rows_ = report->rows;
      return;
    }
    const int left = MillisecondsUntil(until);
    if (left <= 0 || gone_ || PendingEndingSignal() != 0) return;
    Receive(left);
  }
}

std::string DoorTerminal::Warning() const {
  const Clock::time_point now = Clock::now();
  // The end of the caller's time goes before the idle warning. The latter holds its seconds in the
  // text, so it differs from `warningShown_` as they pass and ReadKey asks for a new frame.
  if (limits_.timeLeft && now >= start_ + *limits_.timeLeft - WarningAheadOf(*limits_.timeLeft)) {
    return "Your time on the board is nearly up: VYK ends soon. Save what you want kept.";
  }
  if (now >= lastKey_ + limits_.idle - WarningAheadOf(limits_.idle)) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(lastKey_ + limits_.idle - now).count();
    return "No key for a while: VYK ends in " + std::to_string(std::max<long long>(left, 0)) +
           " seconds unless a key comes.";
  }
  return {};
}

int DoorTerminal::MillisecondsToNextEvent() const {
  Clock::time_point next = lastKey_ + limits_.idle;
  const Clock::time_point idleWarning = lastKey_ + limits_.idle - WarningAheadOf(limits_.idle);
  // A warning time already past is left out, or the wait would be cut to nothing until the limit
  // itself.
  if (idleWarning > Clock::now()) next = std::min(next, idleWarning);
  if (limits_.timeLeft) {
    const Clock::time_point end = start_ + *limits_.timeLeft;
    const Clock::time_point warning = end - WarningAheadOf(*limits_.timeLeft);
    next = std::min(next, end);
    if (warning > Clock::now()) next = std::min(next, warning);
  }
  // The seconds of the idle warning count down.
  if (!warningShown_.empty()) next = std::min(next, Clock::now() + std::chrono::seconds(1));
  // The remainder is rounded down, so under a millisecond left would give 0; at least 1 keeps
  // ReadKey from spinning.
  return std::max(MillisecondsUntil(next), 1);
}

void DoorTerminal::EndFor(DoorEnd end, int signal) {
  end_ = end;
  // Nothing more is sent from here on, the destructor's plain screen included.
  if (end == DoorEnd::kHungUp) gone_ = true;
  EndTheRun(signal);
}

void DoorTerminal::EndIfDue() {
  // The order decides which reason `end_` keeps: a signal, then a lost connection, the caller's
  // time and the idle limit. EndFor does not return, so the first that holds is the one that
  // counts.
  if (const int signal = PendingEndingSignal()) EndFor(signal == SIGHUP ? DoorEnd::kHungUp : DoorEnd::kNone, signal);
  if (gone_) EndFor(DoorEnd::kHungUp, SIGHUP);
  const Clock::time_point now = Clock::now();
  if (limits_.timeLeft && now >= start_ + *limits_.timeLeft) EndFor(DoorEnd::kTimeUp, SIGHUP);
  if (now >= lastKey_ + limits_.idle) EndFor(DoorEnd::kIdle, SIGHUP);
}

bool DoorTerminal::Present() {
  // While this is set ReadKey returns before it waits, so it has to be cleared with each drawing.
  changed_ = false;
  if (keys_.TakeRedraw()) whole_ = true;
  if (columns_ < kScreenColumns || rows_ < kScreenRows) {
    // Sent once for a size. The notice overwrites the picture, hence `whole_` for the next frame
    // that fits.
    if (!noticeShown_) {
      Send(std::string(kPlainScreen) + SizeNotice(columns_, rows_) + "\r\n" + SizeNoticeWayOn());
      noticeShown_ = true;
      whole_ = true;
      cursorShown_ = -1;
    }
    return false;
  }
  std::string out;
  const std::string warning = Warning();
  if (whole_) {
    out += writer_->ClearScreen();
    whole_ = false;
    cursorShown_ = -1;
  }
  // The warning goes onto a copy, so that the Screen's own last row comes back once the warning
  // ends.
  Screen shown = screen_;
  if (!warning.empty()) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::size_t at = static_cast<std::size_t>(column - 1);
      const char glyph = at < warning.size() ? warning[at] : ' ';
      shown.PutCell(kScreenRows, column, static_cast<std::uint8_t>(glyph), MakeAttribute(kWhite, kRed, false));
    }
  }
  warningShown_ = warning;
  const int visible = shown.CursorVisible() ? 1 : 0;
  // Hidden before the frame and shown after it, so that the cursor is not seen running about. A
  // `cursorShown_` of -1 means unknown and makes either state be sent.
  if (visible == 0 && cursorShown_ != 0) out += kBbsHideCursor;
  out += writer_->Frame(shown);
  if (visible == 1 && cursorShown_ != 1) out += kBbsShowCursor;
  cursorShown_ = visible;
  Send(out);
  return true;
}

std::optional<Key> DoorTerminal::ReadKey(int milliseconds) {
  const Clock::time_point until =
      milliseconds == kNoTimeLimit ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    // Queued keys go out before the limits are looked at, and each one restarts the idle time.
    if (const std::optional<Key> key = keys_.Take()) {
      lastKey_ = Clock::now();
      return key;
    }
    EndIfDue();
    if (keys_.TakeRedraw()) {
      whole_ = true;
      changed_ = true;
    }
    // Shown before the next key: the whole screen again (Ctrl-L, a new
    // size), a warning that comes, goes or counts down.
    if (changed_) return std::nullopt;
    const bool fits = columns_ >= kScreenColumns && rows_ >= kScreenRows;
    // Present does not update `warningShown_` while the notice is up, so without `fits` a due
    // warning would differ on every call and no wait would begin.
    if (fits && Warning() != warningShown_) return std::nullopt;
    if (milliseconds >= 0 && Clock::now() >= until) return std::nullopt;
    int wait = MillisecondsToNextEvent();
    if (milliseconds >= 0) wait = std::min(wait, MillisecondsUntil(until));
    if (keys_.Pending()) wait = std::min(wait, kEscapeDelayMilliseconds);
    // One empty wait settles an open sequence; the next turn of the loop takes the key that Flush
    // made of it.
    if (!Receive(wait) && keys_.Pending()) keys_.Flush();
  }
}

void DoorTerminal::Release() {
  if (released_) return;
  released_ = true;
  Send(kPlainScreen);
  GiveLineModesBack();
}

void DoorTerminal::Reclaim() {
  if (!released_) return;
  released_ = false;
  TakeRawModes();
  // Whatever ran in between may have drawn on the terminal, so the next frame starts from a
  // cleared screen.
  whole_ = true;
  // The program's keys were its own; the idle time starts again.
  lastKey_ = Clock::now();
  Present();
}

std::optional<std::string> DoorTerminal::WhyNoLending() const {
  if (link_.socket) return "the door talks to the caller over a socket; run it with --stdio to run programs";
  return std::nullopt;
}

}  // namespace vyk

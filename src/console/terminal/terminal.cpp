#include "console/terminal/terminal.h"

#include <curses.h>
#include <term.h>
#include <poll.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/end_of_run.h"
#include "console/size_notice.h"
#include "console/terminal/colour_pairs.h"
#include "console/terminal/escape_sequence_tail.h"
#include "console/terminal/frame_painter.h"
#include "console/terminal/frame_writer.h"
#include "console/terminal/key_decoding.h"
#include "console/terminal/terminal_check.h"
#include "console/terminal/terminal_guard.h"
#include "console/terminal/terminfo_text.h"
#include "platform/files/descriptor_writes.h"
#include "system_calls.h"

namespace vyk {

namespace {

// Long enough for the rest of a key sequence to arrive, short enough that a
// lone Esc feels immediate; ESCDELAY in the environment overrides it, as in
// every curses program.
constexpr int kEscapeDelayMilliseconds = 25;
// Once input is there, it is read with a time limit: a read without one never
// comes back once curses has been handed a byte that is no character of the
// locale.
constexpr int kReadSliceMilliseconds = 100;
// No key sequence is longer; anything beyond is cut off and read as keys.
constexpr int kLongestKeySequence = 64;
// Reads that found input waiting but gave no key: after this many in a row
// the input has ended.
constexpr int kEmptyReadsAtEnd = 3;

// The one curses screen of the run and whether it is in full-screen mode.
SCREEN* cursesScreen = nullptr;
bool inFullScreenMode = false;
// The terminal hung up: nothing more is sent to it.
bool terminalGone = false;
termios userModes{};
bool haveUserModes = false;

// A terminal that cannot take the bytes has nothing to be told about it.
void WriteOut(const std::string& bytes) { (void)WriteAllTo(STDOUT_FILENO, bytes.data(), bytes.size()); }

// Plain colours and the last row empty, the cursor at its start: the shell's
// prompt comes there on a terminal without an alternate screen, and no text
// of the program is left beside it.
std::string LastRowLeftEmpty() {
  return PlainPenText() + TerminfoWithParameters(TerminfoText("cup"), LINES - 1, 0) + TerminfoText("el");
}

// Plain colours and the cursor shown, once more after the alternate screen is
// left: leaving it brings back the cursor and attributes saved on entering
// it, which may be those another program left set.
// The character sets go back to plain too: a program run from the menu, or
// noise on the line, may have left them switched, and the shell's text
// would come out as line drawing.
std::string PlainAfterwards() { return PlainPenText() + PlainCharacterSetsText() + TerminfoText("cnorm"); }

// A string of the terminal's description emptied where curses keeps it, so
// that curses sends nothing for it: curses has no other way to be kept from
// sending one.
void Silence(const char* name) {
  char* text = tigetstr(name);
  if (text != nullptr && text != reinterpret_cast<char*>(-1)) text[0] = '\0';
}

// curses turns the meta mode on (xterm's 8-bit input) with meta(), and sends
// the palette reset at every endwin: neither is VYK's to change, since the
// user may have set both. meta() still has curses keep the eighth bit.
void KeepTheUsersMetaModeAndPalette() {
  Silence("smm");
  Silence("rmm");
  Silence("oc");
}

// Asks a terminal that can change its own size (xterm, where its window
// operations allow it) for the rows and columns VYK needs; the others ignore
// it. The resize, if it comes, arrives as one.
std::string SizeRequest(int height, int width) {
  return "\x1b[8;" + std::to_string(std::max(height, kScreenRows)) + ";" +
         std::to_string(std::max(width, kScreenColumns)) + "t";
}

// What leaves the full-screen mode, for the signal handlers.
std::string ExitSequence() {
  return LastRowLeftEmpty() + TerminfoText("rmkx") + TerminfoText("rmcup") + PlainAfterwards();
}

// What takes it again after a stop.
std::string EnterSequence() { return TerminfoText("smcup") + TerminfoText("smkx"); }

// Curses has taken a terminal that VYK cannot use, and sent it nothing yet:
// what curses holds for it is never sent (the screen is not given back,
// which would send it), and the modes and signal handlers it set go back to
// what they were (it takes only signals left at their default).
void LeaveUntouched() {
  if (cursesScreen == nullptr) return;
  cursesScreen = nullptr;
  if (haveUserModes) tcsetattr(STDOUT_FILENO, TCSADRAIN, &userModes);
  for (const int signal : {SIGINT, SIGTERM, SIGTSTP, SIGWINCH}) {
    struct sigaction taken {};
    if (sigaction(signal, nullptr, &taken) == 0 && taken.sa_handler != SIG_DFL && taken.sa_handler != SIG_IGN) {
      std::signal(signal, SIG_DFL);
    }
  }
}

}  // namespace

Terminal::Terminal(const Screen& screen, Frames frames) : screen_(screen) {
  // The user's characters (UTF-8 or not, for curses too) and the language
  // of the system's messages. The other categories stay "C": numbers are
  // read and written the same way in every locale, and nothing the editor
  // shows depends on the rest, whose loading was a fifth of a start's
  // system calls.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  // curses sets the modes of the terminal it writes to.
  haveUserModes = tcgetattr(STDOUT_FILENO, &userModes) == 0;
  cursesScreen = newterm(nullptr, stdout, stdin);
  if (cursesScreen != nullptr) set_term(cursesScreen);
  if (const std::optional<std::string> refusal = TakenTerminalRefusal(cursesScreen != nullptr, std::getenv("TERM"))) {
    LeaveUntouched();
    throw std::runtime_error(*refusal);
  }
  KeepTheUsersMetaModeAndPalette();
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMilliseconds);
  if (has_colors()) {
    start_color();
    // Pair 0 becomes light grey on black, the most common cell, so that a
    // terminal with 64 pairs has one for each of the 64 colour combinations.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  if (frames == Frames::kWriterWhereItCan && FrameWriter::TerminalCanTakeIt()) {
    writer_ = std::make_unique<FrameWriter>(LocaleIsUtf8(), TerminalColourDepth());
  } else {
    painter_ = std::make_unique<FramePainter>(LocaleIsUtf8());
  }
  inFullScreenMode = true;
  InstallTerminalGuard(&Terminal::Restore);
  DeferEndingSignals(true);
  // In place of curses' own handler, which repaints only what curses drew.
  InstallSuspension();
  ArmGuard();
}

Terminal::~Terminal() {
  DeferEndingSignals(false);
  Restore();
  writer_.reset();
  painter_.reset();
  if (cursesScreen != nullptr) {
    delscreen(cursesScreen);
    cursesScreen = nullptr;
  }
}

void Terminal::Restore() {
  if (!inFullScreenMode) return;
  inFullScreenMode = false;
  DisarmTerminalGuard();
  if (terminalGone) return;
  // curses takes the cursor from where it believes it is to the last row
  // and erases from there. It is sent there first (by its belief, which the
  // frame writer leaves wrong), then for real, so that both agree.
  clearok(curscr, FALSE);
  wmove(stdscr, LINES - 1, 0);
  wnoutrefresh(stdscr);
  doupdate();
  WriteOut(LastRowLeftEmpty());
  curs_set(1);
  endwin();
  std::fflush(stdout);
  WriteOut(PlainAfterwards());
}

void Terminal::ArmGuard() {
  ArmTerminalGuard(STDOUT_FILENO, userModes, haveUserModes, ExitSequence());
  termios programModes{};
  if (tcgetattr(STDOUT_FILENO, &programModes) == 0) ArmSuspension(programModes, EnterSequence());
}

void Terminal::Release() {
  if (!inFullScreenMode) return;
  def_prog_mode();
  Restore();
}

void Terminal::Reclaim() {
  if (inFullScreenMode) return;
  reset_prog_mode();
  inFullScreenMode = true;
  ArmGuard();
  RedrawWhole();
  Present();
}

bool Terminal::Present() {
  if (TakeResumed()) RedrawWhole();
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    ShowSizeNotice();
    return false;
  }
  const bool beep = screen_.Beeps() != shown_.Beeps();
  if (writer_) {
    WriteFrame();
    if (beep) ::beep();
    return true;
  }
  const bool whole = repaintAll_;
  if (whole) {
    // curses clears the terminal for real (clearok), with the pen plain: it
    // believes it knows the pen and sends nothing where it believes it so.
    WriteOut(PlainPenText() + PlainCharacterSetsText());
    clearok(curscr, TRUE);
    werase(stdscr);
  }
  if (whole || !(shown_ == screen_)) {
    painter_->Paint(stdscr, screen_);
    shown_ = screen_;
  }
  repaintAll_ = false;
  const int visibility = screen_.CursorVisible() ? 1 : 0;
  SetCursorVisibility(visibility, whole);
  if (visibility != 0) wmove(stdscr, screen_.CursorRow() - 1, screen_.CursorColumn() - 1);
  wnoutrefresh(stdscr);
  doupdate();
  if (beep) ::beep();
  return true;
}

void Terminal::SetCursorVisibility(int visibility, bool whatever) {
  if (visibility == cursorVisibility_ && !whatever) return;
  curs_set(visibility);
  // curses sends nothing where it believes the cursor is so already.
  if (whatever) WriteOut(TerminfoText(visibility != 0 ? "cnorm" : "civis"));
  cursorVisibility_ = visibility;
}

void Terminal::WriteFrame() {
  const bool whole = repaintAll_;
  // The first clear of curses is a real one: it knows nothing of the screen
  // yet. After that it is not enough: it sends none where it believes the
  // screen blank, and curses' idea of the cursor may be wrong.
  const bool clearedByUs = whole && firstFrameWritten_;
  if (whole) {
    // curses takes the terminal over again after a handover; from then on it
    // is left untouched, so that it never paints over the frames. Where the
    // writer clears, curses does not clear before it: on a terminal whose
    // erase takes no colour, its clear is a screen of blanks.
    werase(stdscr);
    if (clearedByUs) clearok(curscr, FALSE);
    wnoutrefresh(stdscr);
    doupdate();
    WriteOut(writer_->PlainCharacterSets());
    if (clearedByUs) {
      WriteOut(writer_->ClearScreen());
    } else {
      writer_->ScreenCleared();
    }
    repaintAll_ = false;
    firstFrameWritten_ = true;
  }
  const int visibility = screen_.CursorVisible() ? 1 : 0;
  // The cursor is hidden before the cells change under it and shown once
  // it is in its place.
  if (visibility == 0) SetCursorVisibility(0, clearedByUs);
  if (whole || !(shown_ == screen_) || visibility != 0) {
    WriteOut(writer_->Frame(screen_));
    shown_ = screen_;
  }
  if (visibility != 0) SetCursorVisibility(1, clearedByUs);
}

void Terminal::ShowSizeNotice() {
  if (noticeShown_) return;
  // At the start curses is brought up to date first, so that its first
  // refresh (a clear of the whole terminal) is behind the notice and not
  // over it.
  if (!firstFrameWritten_) {
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
  }
  std::string out;
  if (!sizeAsked_) out += SizeRequest(LINES, COLS);
  sizeAsked_ = true;
  // Written whole, past curses: after a resize its idea of the screen may be
  // anything, and its clear of a terminal that does not erase in colour is
  // blanks written everywhere. It is kept from painting over the notice when
  // it next reads a key.
  out += PlainClearText() + PlainCharacterSetsText() + SizeNotice(COLS, LINES) +
         TerminfoWithParameters(TerminfoText("cup"), 1, 0) + SizeNoticeWayOn();
  WriteOut(out);
  clearok(curscr, FALSE);
  repaintAll_ = true;
  firstFrameWritten_ = true;
  noticeShown_ = true;
}

namespace {

// Sleeps until standard input has something or a signal comes, with the
// signal mask `during` for the sleep alone (so that a signal held back till
// now is let in without a race).
void SleepUntilInputOrSignal(const sigset_t& during) {
#if VYK_HAVE_PPOLL
  pollfd input{STDIN_FILENO, POLLIN, 0};
  ppoll(&input, 1, nullptr, &during);
#else
  fd_set input;
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
  pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, &during);
#endif
}

}  // namespace

int Terminal::ReadWithoutTimeLimit(wint_t& character) {
  // What curses holds already (keys read ahead, a resize) comes first. A
  // resize signal that comes after that look must still end the sleep, so it
  // is held back until the sleep lets it in.
  sigset_t resize;
  sigset_t previous;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  // So is a stop, after which the screen is drawn again.
  sigaddset(&resize, SIGTSTP);
  sigaddset(&resize, SIGCONT);
  // And SIGHUP and SIGTERM: one that came before the sleep is seen here, one
  // during it wakes it.
  sigaddset(&resize, SIGHUP);
  sigaddset(&resize, SIGTERM);
  sigprocmask(SIG_BLOCK, &resize, &previous);
  wtimeout(stdscr, 0);
  int status = wget_wch(stdscr, &character);
  if (status == ERR && !ResumePending() && PendingEndingSignal() == 0) SleepUntilInputOrSignal(previous);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (status != ERR || ResumePending()) return status;
  wtimeout(stdscr, kReadSliceMilliseconds);
  return wget_wch(stdscr, &character);
}

std::optional<Key> Terminal::ReadKey(int timeoutMilliseconds) {
  wint_t character = 0;
  int status = ERR;
  if (timeoutMilliseconds == kNoTimeLimit) {
    status = ReadWithoutTimeLimit(character);
  } else {
    wtimeout(stdscr, timeoutMilliseconds);
    status = wget_wch(stdscr, &character);
  }
  if (status == ERR) {
    EndIfTold();
    if (InputHasEnded()) EndForSignal(SIGHUP);
    return std::nullopt;
  }
  emptyReads_ = 0;
  const DecodedInput input =
      status == KEY_CODE_YES ? DecodeKeyCode(static_cast<int>(character)) : DecodeCharacter(character);
  switch (input.kind) {
    case DecodedInput::Kind::kKey:
      return input.key;
    case DecodedInput::Kind::kEscape:
      return SwallowKeySequence().value_or(kKeyEscape);
    case DecodedInput::Kind::kResize:
      OnResize();
      return std::nullopt;
    case DecodedInput::Kind::kRedraw:
      RedrawWhole();
      return std::nullopt;
    case DecodedInput::Kind::kSuspend:
      // As the terminal's own suspend character would: the whole group
      // stops, so that the shell sees the job stopped.
      if (JobControlIsThere()) kill(0, SIGTSTP);
      return std::nullopt;
    case DecodedInput::Kind::kIgnored:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Key> Terminal::SwallowKeySequence() {
  // curses has already waited the escape delay: what follows is there now.
  wtimeout(stdscr, 0);
  wint_t character = 0;
  int status = wget_wch(stdscr, &character);
  if (status == ERR) return std::nullopt;
  EscapeSequenceTail tail;
  wtimeout(stdscr, get_escdelay());
  for (int read = 1; read < kLongestKeySequence; ++read) {
    if (status == KEY_CODE_YES) {
      if (character == KEY_RESIZE) OnResize();
      return kKeyExtended;
    }
    if (tail.Feed(static_cast<char32_t>(character))) return tail.KeyOfSequence();
    status = wget_wch(stdscr, &character);
    if (status == ERR) return kKeyExtended;
  }
  return kKeyExtended;
}

bool Terminal::InputHasEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) < 0) return errno != EINTR && errno != EAGAIN;
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  if ((input.revents & POLLIN) == 0) {
    emptyReads_ = 0;
    return false;
  }
  return ++emptyReads_ >= kEmptyReadsAtEnd;
}

void Terminal::EndIfTold() {
  if (const int signal = PendingEndingSignal()) EndForSignal(signal);
}

void Terminal::EndForSignal(int signal) {
  // A terminal that hung up gets no more bytes, and no write may end the
  // program before what it must keep is kept.
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (signal == SIGHUP && poll(&input, 1, 0) >= 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    terminalGone = true;
  }
  std::signal(SIGPIPE, SIG_IGN);
  EndTheRun(signal);
}

void Terminal::OnResize() {
  // The exit sequence names the last row.
  ArmGuard();
  RedrawWhole();
}

void Terminal::RedrawWhole() {
  noticeShown_ = false;
  clearok(curscr, TRUE);
  repaintAll_ = true;
  cursorVisibility_ = -1;
}

}  // namespace vyk

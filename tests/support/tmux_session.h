#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vyk::test {

// A detached tmux session of its own (own server socket) that runs a shell
// (bash where there is one) in one pane, for end-to-end tests of the real terminal front end.
// Every tmux call and every wait is bounded; the server goes with the object.
class TmuxSession {
 public:
  // `environment` holds NAME=value pairs for the shell (TERM is set to a
  // terminal type tmux emulates).
  TmuxSession(int columns, int rows, const std::vector<std::string>& environment);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Whether tmux can be run here at all.
  static bool Available();

  // The characters as typed.
  void Type(const std::string& text);
  // Keys by tmux name: "Enter", "Escape", "Up", "F1", "q", ...
  void Press(const std::string& keyName);
  // Raw bytes, as a terminal would send them.
  void SendBytes(std::initializer_list<int> bytes);
  void Resize(int columns, int rows);
  // Bytes written to the pane's terminal from outside, as another program
  // writing to it would: they show as output.
  void WriteToPane(const std::string& bytes);

  // The pane's rows as UTF-8 text, trailing blanks removed, index 0 = row 1.
  std::vector<std::string> Capture() const;
  // Every cell of the pane's rows with the SGR sequences of the cells'
  // colours and attributes, the blanks at a row's end included, but for what
  // an erase left behind a row's last written cell: tmux leaves that out.
  std::string CaptureWithColours() const;
  // The same as a terminal attached to the session shows it, the cells an
  // erase left at a row's end with their colours: what runs in the pane
  // erases in colour where it may. The client runs in a session of its own,
  // whose capture holds all it was sent; this waits (bounded) until it shows
  // the pane's text.
  std::string CaptureAsShown() const;
  // A pane or session property such as "cursor_flag".
  std::string Property(const std::string& name) const;

  // Captures until `done` holds for the rows or `limit` has passed; true when
  // it held. LastCapture() is the last look, for failure messages.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Waits until row `row` (from 1) reads `text` exactly.
  bool WaitForRow(int row, const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Waits until any row reads `text` exactly.
  bool WaitForAnyRow(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(30));
  std::string LastCapture() const;

  // The terminal goes away as on a lost connection: the pane is closed, and
  // what runs in it gets SIGHUP and a terminal that reads as hung up.
  void HangUp();

 private:
  std::string Tmux(std::vector<std::string> arguments) const;
  // The session that shows this one through an attached client, started at
  // its first use.
  TmuxSession& Viewer() const;

  std::string socket_;
  int columns_;
  int rows_;
  std::vector<std::string> lastCapture_;
  mutable std::unique_ptr<TmuxSession> viewer_;
};

// For WaitFor: true when some row holds `text`.
std::function<bool(const std::vector<std::string>&)> Showing(const std::string& text);

// How a cell looks in a tmux capture: ANSI colour indexes (-1 = the
// terminal's default), bold and blink.
struct CapturedLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool operator==(const CapturedLook&) const = default;
};

struct CapturedCell {
  char32_t character = U' ';
  CapturedLook look;
};

// Reads a CaptureWithColours() text into rows of cells (index 0 = row 1);
// the attributes carry over from one row to the next, as tmux writes them.
std::vector<std::vector<CapturedCell>> ParseStyledCapture(const std::string& capture);

}  // namespace vyk::test

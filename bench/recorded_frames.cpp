/*
 * Plays a key script against the program inside this process and turns what it drew into frames
 * that can be compared cell by cell. RecordFrames gives the program a Console whose Screen the
 * scripted keyboard also refers to, so each request for a key can copy what has been drawn by
 * then. VisibleFramesOf and VisiblyChangedCells work on those copies afterwards and need no
 * running program.
 */
#include "bench/recorded_frames.h"

#include <filesystem>
#include <stdexcept>

#include "application/startup.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "console/terminal/colour_mapping.h"
#include "console/terminal/key_decoding.h"
#include "console/terminal/sent_cells.h"

namespace vyk::bench {

namespace {

// Plays the script's keys as the terminal front end decodes them and keeps
// the Screen at each wait.
class RecordingKeyboard : public Keyboard {
 public:
  RecordingKeyboard(const Screen& screen, const std::vector<ScriptKey>& script) : screen_(screen), script_(script) {}

  Key WaitKey() override {
    // Copied before the key is taken, so frame i is the screen that key i answers.
    frames_.push_back(screen_);
    if (next_ == script_.size()) throw std::runtime_error("the program waited for a key after the script ran out");
    const ScriptKey& key = script_[next_++];
    // Only one byte is decoded below, so an empty key or an escape sequence is refused here.
    if (key.bytes.size() != 1) throw std::runtime_error("a script key of more than one byte");
    return DecodeCharacter(static_cast<unsigned char>(key.bytes[0])).key;
  }
  // A poll uses up a script key and adds a frame just as a wait does, and never reports that no
  // key is there.
  std::optional<Key> PollKey() override { return WaitKey(); }

  std::vector<Screen> TakeFrames() { return std::move(frames_); }

 private:
  const Screen& screen_;
  const std::vector<ScriptKey>& script_;
  std::size_t next_ = 0;
  std::vector<Screen> frames_;
};

class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& directory) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace

std::vector<Screen> RecordFrames(const std::string& directory, const std::vector<ScriptKey>& script) {
  // Declared first and so destroyed last: the old directory comes back even when the keyboard
  // throws.
  const WorkingDirectory inGame(directory);
  Screen screen;
  RecordingKeyboard keyboard(screen, script);
  Console console{screen, keyboard};
  RunProgram(console, nullptr);
  std::vector<Screen> frames = keyboard.TakeFrames();
  // With 5 keys there must be 5 frames, so the last key has to end the program.
  if (frames.size() != script.size()) throw std::runtime_error("the program ended before the script did");
  return frames;
}

namespace {

VisibleCell PlainCellOf(const Cell& cell) {
  VisibleCell seen = VisibleCellOf(cell, true);
  // Background and blink stay, as they show on a blank too: yellow on blue becomes 7 on blue.
  if (IsBlankGlyph(seen.glyph)) seen.attribute = MakeAttribute(7, BackgroundOf(cell.attribute), BlinkOf(cell.attribute));
  return seen;
}

}  // namespace

std::vector<VisibleFrame> VisibleFramesOf(const std::vector<Screen>& screens, BlankForeground blanks) {
  std::vector<VisibleFrame> frames;
  // One object serves all screens, updated in their order before its cells are read.
  SentCells sent(true);
  for (const Screen& screen : screens) {
    sent.Update(screen);
    VisibleFrame& frame = frames.emplace_back();
    // Counted from 1 as in VisibleFrame::Index: row 2, column 1 is stored at (2 - 1) * 80 + 1 - 1
    // = 80.
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const VisibleCell seen =
            blanks == BlankForeground::kAsSent ? sent.At(row, column) : PlainCellOf(screen.CellAt(row, column));
        const TerminalLook look = LookOf(seen.attribute, ColourDepth::kSixteen, screen.IceColours());
        frame.Set(row, column, {seen.glyph, static_cast<std::int8_t>(look.foreground),
                                static_cast<std::int8_t>(look.background), look.bold, look.blink});
      }
    }
    frame.cursorVisible = screen.CursorVisible();
    frame.cursorRow = screen.CursorRow();
    frame.cursorColumn = screen.CursorColumn();
  }
  return frames;
}

int VisiblyChangedCells(const Screen& before, const Screen& after) {
  int changed = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Cursor moves do not count.
      if (!LooksAlike(VisibleCellOf(before.CellAt(row, column), true), VisibleCellOf(after.CellAt(row, column), true))) {
        ++changed;
      }
    }
  }
  return changed;
}

}  // namespace vyk::bench

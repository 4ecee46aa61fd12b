/*
 * Repeats question, key wait and write until the write succeeds or the user declines; the overload
 * with a file only puts a name check in front of each write.
 */
#include "editing/save_question.h"

#include <string>

#include "console/colour_text.h"
#include "save/file_at_its_name.h"

namespace vyk {

bool AskToSave(Console& console, const SaveQuestion& question, const std::function<bool()>& write) {
  Screen& screen = console.screen;
  for (bool again = false;; again = true) {
    if (question.row > 0) {
      screen.MoveTo(question.row, question.column);
    } else if (again) {
      screen.LineEnd();
    }
    screen.SetColour(question.colour);
    RenderColourText(screen, question.text);
    if (UpperKey(console.keyboard.WaitKey()) == 'N') return false;
    if (write()) return true;
  }
}

bool AskToSave(Console& console, const SaveQuestion& question, FileSlot& file, const std::function<bool()>& write) {
  // A failed check skips `write` and counts as a failed try, so the question comes again.
  return AskToSave(console, question, [&] { return FollowFileToItsName(console, file) && write(); });
}

}  // namespace vyk

/*
 * Draws the question, waits for a key and runs the write, again and again until N is pressed or a
 * write succeeds; without a row, each repeat begins after a LineEnd.
 */
#include "fields/save_question.h"

#include <string>

#include "console/colour_text.h"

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

}  // namespace vyk
